#pragma once
// How loud a file's sound is, as the ffmpeg command measures it: the level
// of one tone in each channel, the peaks.
#include <QList>
#include <QString>

namespace fixtures {

// The level in dB (astats' RMS level) of the tone at `frequency` Hz in each
// channel of the first sound stream of `path`, in the channels' order: three
// band-passes of Q 4 around the tone leave another tone at 2.5 times or 0.4
// times its frequency some 55 dB down, and only `from` to `to` seconds is
// measured, away from the filters' settling and an encoder's delay. Empty
// when it cannot be measured; -1000 for a channel without any sound.
QList<double> toneLevels(const QString& path, int frequency, double from = 0.3, double to = 0.9);

// The peaks of the first sound stream of `path` decoded by the ffmpeg command
// into 16-bit samples, as a player plays them.
struct SoundPeaks {
    bool ok = false;
    double peakDb = -1000;  // the largest sample, dB below full scale
    qint64 samples = 0;
    qint64 atFullScale = 0;  // samples at either end of the scale: clipped
};
SoundPeaks soundPeaks(const QString& path);

}  // namespace fixtures
