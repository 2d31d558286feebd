#pragma once
// Files whose timestamps jump, as a flipped bit on a disk or in a transfer
// leaves them: a small FLV, MPEG-TS or MPEG-PS made by the ffmpeg command
// (160x120 25 fps with a tone), then one video packet's timestamp pushed
// hours ahead by patching its bytes where the container keeps it. The same
// bytes every time; the clean file stays in the fixture cache.
#include <QString>

namespace fixtures {

enum class JumpedContainer { Flv, MpegTs, MpegPs };

struct JumpedFile {
    QString clean;    // the file as the ffmpeg command wrote it
    QString damaged;  // the same with one timestamp jumped; empty when it could not be made
};

// Writes the damaged file into `folder`: an FLV of 3 s (the tag's extended
// timestamp byte set: about 4,278,000 s ahead), a TS of 5 s or an MPEG-PS of
// 2 s (bit 32 of a PES header's PTS and DTS set: about 47,700 s ahead), each
// jumped at a video packet near its middle.
JumpedFile jumpedTimestampFile(JumpedContainer container, const QString& folder);

// The latest packet time of `path` in seconds, as ffprobe reads it.
double latestPacketSeconds(const QString& path);

}  // namespace fixtures
