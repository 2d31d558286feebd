#pragma once
// A fixture whose sound can be checked against its picture, and readers
// that find, with the ffmpeg and ffprobe commands, when its marks are seen
// and heard in a file made from it.
#include <QList>
#include <QString>

namespace fixtures {

// 160x120 25 fps FFV1 with 16-bit PCM mono sound at 44.1 kHz, `seconds`
// long: in every second s the picture at s + 0.48 s is white (all others
// black) and a 1 kHz beep sounds from s + 0.48 s to s + 0.52 s.
QString flashAndBeepMkv(int seconds = 4);
inline constexpr double kMarkInSecond = 0.48;

// The same at another frame rate ("25", "30000/1001") and sample rate: the
// white picture of second s is the first one at or after s + 0.48 s, and its
// beep starts with it and lasts 40 ms.
QString flashAndBeepMkv(int seconds, const QString& frameRate, int sampleRate);
// One second of stereo 16-bit PCM (WAV) at `sampleRate` that starts with a
// 1 kHz beep of 0.1 s (longer than any codec's packet) and is silent after.
QString beepFirstSecond(int sampleRate);
inline constexpr double kFirstBeepSeconds = 0.1;

// When the marks of such a file are due: the white pictures' times, in seconds.
QList<double> markTimes(int seconds, const QString& frameRate);

// The time of every picture of `path`, in the order they are shown, as
// ffprobe reads them, in seconds.
QList<double> pictureTimes(const QString& path);

// One picture's time at `frameRate` ("25", "30000/1001"), in seconds.
double framePeriod(const QString& frameRate);

// Empty when every picture of `pictureTimes` follows the one before by exactly one
// period of `frameRate` (to ffprobe's microsecond); else each gap that does
// not, with the number of the picture it leads to, in milliseconds.
QString picturesOffTheirGrid(const QList<double>& pictureTimes, const QString& frameRate);

// When each white picture of `path` is shown: the picture's own time, as
// ffprobe reads it, in seconds.
QList<double> flashTimes(const QString& path);

// When each beep of `path` starts, in seconds: its first loud sample counted
// from the first sample the ffmpeg command decodes, as a player plays the
// samples one after another.
QList<double> beepTimes(const QString& path);

// The beeps of `path` as the ffmpeg command decodes its first sound stream
// (mixed to mono at 44.1 kHz): when each starts and ends (its first loud
// sample and the one after its last), and how long the sound lasts, in
// seconds. A beep's end is heard where its start may not be: a decoder that
// carries state from one packet to the next (Opus's energies, an MDCT's
// overlap) decodes the first packet of a clip joined by copying from the
// clip before it, its start softened or smeared.
struct BeepsHeard {
    QList<double> starts;
    QList<double> ends;
    double seconds = 0;
};
BeepsHeard beepsHeard(const QString& path);

// All three of the above at once, with fewer runs of the commands.
struct MarksSeen {
    QList<double> pictures;
    QList<double> flashes;
    QList<double> beeps;
};
MarksSeen marksSeen(const QString& path);

// Empty when the decode and presentation times of every packet of every
// stream only increase (sound presentation times included); else the first
// place where they do not.
QString timesThatDoNotIncrease(const QString& path);

// What `ffmpeg -v warning -i <path> -f null -` warns about.
QString decodeWarnings(const QString& path);

}  // namespace fixtures
