#pragma once
// Two sets of files whose times are unusual. Honest ones, whose times are
// their content: a time-lapse's long steps, a screen recording whose
// pictures stop while nothing moves, sound that starts late, one picture
// over an hour of sound, headers that say too little or too much, a file
// still being written. Damaged ones: small files of every kind of container
// with bits flipped at random, the same bytes on every machine. A rule that
// mends times must keep the first whole and end the second with what they
// hold.
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace fixtures {

// ---- Honest timings ----

struct HonestFile {
    QString path;       // what is converted
    QString reference;  // the same content with an honest header (path itself, mostly)
    bool sound = false;
};

// A time-lapse, 160x120: one picture every `stepSeconds` (6 pictures at 20
// s: 101 s; 5 at 60 s: 241 s), sound all along when `sound`, x264 with or
// without B-frames, in `extension` (mp4, mov, mkv).
HonestFile timeLapse(int stepSeconds, const QString& extension, bool sound, bool bFrames);

// A screen recording, 160x120 at 10 fps, 200 pictures whose last 100 come
// 30 s late: pictures from 0 to 9.9 s and from 40 to 49.9 s, 50 s in all,
// the same picture shown from 9.9 to 40 s; sound all along when `sound`.
HonestFile stillScreen(const QString& extension, bool sound, bool bFrames);
// The same with sound, as a recorder writes it while recording: Matroska
// without length or index ("mkv"), or an MP4 of fragments ("mp4").
HonestFile stillScreenBeingWritten(const QString& extension);

// 10 s of pictures whose sound starts at 5 s.
HonestFile lateSound(const QString& extension);

// One picture over an hour of 8 kHz sound (MP2, cheap to make and convert).
HonestFile pictureOverAnHour();

// 20 s of pictures and sound whose header says 1 s (Matroska or MP4) or
// ten hours (Matroska); the reference is the file as written.
HonestFile headerSaying(const QString& extension, bool longer);

// Whether `output` shows every picture of `source` at its time, within
// `tolerance` seconds: the first output picture that looks like each source
// picture (32x24 grey thumbnails, nearest wins) comes that close to the
// time the source shows it (pictureTimes, FlashAndBeep.h). With `from`, the output holds the source from
// that time on: it starts with the picture shown there. Empty when so; else
// what was out of place.
QString picturesOutOfPlace(const QString& source, const QString& output, double tolerance, double from = 0);

// ---- Damaged timings ----

enum class DamagedContainer { Flv, FragmentedMp4, Mp4, Matroska, MpegTs, MpegPs };
inline constexpr DamagedContainer kDamagedContainers[] = {
    DamagedContainer::Flv,      DamagedContainer::FragmentedMp4, DamagedContainer::Mp4,
    DamagedContainer::Matroska, DamagedContainer::MpegTs,        DamagedContainer::MpegPs};
const char* containerLabel(DamagedContainer container);

struct DamagedFile {
    QString clean;    // 3 s, 160x120 at 25 fps with a tone, as the ffmpeg command wrote it
    QString damaged;  // the same with bits flipped by `seed`; empty when it could not be made
};
// The pictures `path` shows, a picture repeated unchanged counted once
// (the ffmpeg command's mpdecimate, its times passed through); -1 when it
// cannot be decoded.
int distinctPictures(const QString& path);

// FLV (FLV1 and MP3), a fragmented MP4, an MP4 and a Matroska file (H.264
// and AAC), MPEG-TS and MPEG-PS (MPEG-2 and MP2).
DamagedFile damagedTimings(DamagedContainer container, unsigned seed);

}  // namespace fixtures
