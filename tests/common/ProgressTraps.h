#pragma once
// Files that mislead one measure of how far a conversion has come: bytes
// that belong to no stream after the streams' packets, a header that says
// ten hours for three minutes, and a long file of which a short range is
// kept. Made by the ffmpeg command (160x120 pictures with a tone, one
// encoder thread: the same bytes on every machine), then changed where the
// container keeps what is changed; padding is left as a hole in the file,
// so that 50 MB of it cost no time and no disk.
#include <QString>

namespace fixtures {

// 60 s of H.264 and AAC in an MP4, then a 50 MB `free` box after its moov.
QString mp4WithPaddingAfterItsStreams();

// 180 s of H.264 (10 fps) and AAC in a Matroska file whose segment's length
// says 10 hours.
QString matroskaSayingTenHours();

// 60 s of H.264 and AAC in a Matroska file, then a 50 MB attachment
// appended at its end, as a tag editor adds one: the segment grown to hold
// it and the seek head pointing to it.
QString matroskaWithAttachmentAtItsEnd();

// Two hours of silence at 44.1 kHz, one channel, 16 bits, in a WAV.
QString twoHoursOfSilence();

}  // namespace fixtures
