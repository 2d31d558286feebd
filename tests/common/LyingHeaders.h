#pragma once
// Files whose header says they are shorter than they are, as a muxer that
// was stopped before it wrote the length, or a tool that copied a header
// from another file, leaves them: made by the ffmpeg command, then the
// length in the header patched, every packet left as it was.
#include <QByteArray>
#include <QString>

namespace fixtures {

enum class LyingContainer {
    Matroska,  // H.264 and AAC, 20 s; the segment's duration says 1 s
    Mp4,       // H.264 and AAC, 20 s; mvhd, every tkhd and every mdhd say 1 s
    Flac,      // 5 s of a tone at 44.1 kHz; STREAMINFO says 44100 samples
};

struct LyingFile {
    QString clean;  // the file as the ffmpeg command wrote it
    QString lying;  // the same with the header's length patched; empty when it could not be made
    double declaredSeconds = 1;
};

// 160x120 25 fps pictures (a key picture each second) and a 440 Hz tone.
LyingFile lyingHeaderFile(LyingContainer container);

// The bytes of a Matroska file as the ffmpeg command writes it, its
// segment's length patched to say `seconds`; empty when the length is not
// where that command puts it.
QByteArray matroskaSaying(QByteArray bytes, double seconds);

}  // namespace fixtures
