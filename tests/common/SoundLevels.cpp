/*
 * Runs the ffmpeg command on a file's first sound stream and reads back what it gives: for
 * toneLevels the RMS figures astats logs after band-passing and trimming, for soundPeaks the raw
 * 16-bit little-endian samples piped to standard output.
 */
#include "common/SoundLevels.h"

#include "common/MediaFixtures.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fixtures {

QList<double> toneLevels(const QString& path, int frequency, double from, double to)
{
    // Chained three times below, so the tone's neighbours fall by three times one band-pass's
    // attenuation.
    const QString band = QStringLiteral("bandpass=f=%1:t=q:w=4").arg(frequency);
    const QString filter = QStringList{band, band, band, QStringLiteral("atrim=start=%1:end=%2").arg(from).arg(to),
                                       QStringLiteral("astats=measure_perchannel=RMS_level:measure_overall=none")}
                               .join(QLatin1Char(','));
    // astats tells its figures at the info level.
    QString said;
    if (!runFfmpeg({"-v", "info", "-i", path, "-map", "0:a:0", "-af", filter, "-f", "null", "-"}, &said))
        return {};
    // One "RMS level dB: x" for each channel, in order.
    QList<double> levels;
    const QRegularExpression rms(QStringLiteral("RMS level dB: (-?[0-9.]+|-inf)"));
    for (QRegularExpressionMatchIterator it = rms.globalMatch(said); it.hasNext();) {
        bool ok = false;
        const double level = it.next().captured(1).toDouble(&ok);
        levels << (ok && std::isfinite(level) ? level : -1000);
    }
    return levels;
}

SoundPeaks soundPeaks(const QString& path)
{
    QByteArray samples;
    SoundPeaks peaks;
    if (!runFfmpeg({"-i", path, "-map", "0:a:0", "-f", "s16le", "-c:a", "pcm_s16le", "-"}, nullptr, &samples))
        return peaks;
    // Two bytes per sample with all channels interleaved; a trailing odd byte is dropped.
    peaks.samples = samples.size() / 2;
    peaks.ok = peaks.samples > 0;
    int largest = 0;
    for (qint64 i = 0; i < peaks.samples; ++i) {
        int16_t sample = 0;
        std::memcpy(&sample, samples.constData() + 2 * i, 2);
        largest = std::max(largest, std::abs(int(sample)));
        if (sample == INT16_MAX || sample == INT16_MIN)
            ++peaks.atFullScale;
    }
    if (largest > 0)
        peaks.peakDb = 20 * std::log10(largest / 32768.0);
    return peaks;
}

}  // namespace fixtures
