#pragma once
// Files named by the user (inputs, watermark pictures, subtitles, fonts)
// before FFmpeg or a filter opens them.
#include <string>

namespace media {

// Gives in `absolute` the absolute form of `given` when it names a regular
// file (not a folder or a device). Absolute, so that FFmpeg takes no part of
// a name for a protocol ("x:y.png"). Returns 0, AVERROR(ENOENT) when nothing
// is there, or AVERROR(EINVAL) for an empty name or something else.
int regularFile(const std::string& given, std::string& absolute);

// Whether `path` names a regular file that this process may read.
bool readableRegularFile(const std::string& path);

// What follows the last dot of the path's last name ("mp4"); empty when that
// name has no dot.
std::string fileExtension(const std::string& path);

}  // namespace media
