/*
 * Checks paths named by the user before FFmpeg opens them: regularFile resolves the name and stats
 * it, readableRegularFile adds a read-permission test on that result, and fileExtension only
 * slices the name.
 */
#include "media/Files.h"

#include "media/FFmpeg.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

int regularFile(const std::string& given, std::string& absolute)
{
    if (given.empty())
        return AVERROR(EINVAL);
    std::error_code error;
    // A relative name is joined to the current directory; a failure there is reported as EINVAL,
    // not as the system's error.
    std::string path = std::filesystem::absolute(given, error).string();
    if (error)
        return AVERROR(EINVAL);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return AVERROR(errno);  // ENOENT, or why it cannot be looked up (ENAMETOOLONG, EACCES)
    if (!S_ISREG(info.st_mode))
        return AVERROR(EINVAL);
    absolute = std::move(path);
    return 0;
}

bool readableRegularFile(const std::string& path)
{
    std::string absolute;
    return regularFile(path, absolute) == 0 && ::access(absolute.c_str(), R_OK) == 0;
}

std::string fileExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name, so "a.b/c" gives an empty extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

}  // namespace media
