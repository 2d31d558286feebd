/*
 * Builds many-channel and layout-tagged sound fixtures through mediaFixture, each described as a
 * name, an extension and ffmpeg arguments. The maskless WAVs take two runs: a mono tone is written
 * as raw s16le samples, then read back with a channel count, so its samples are dealt out across
 * the channels. frontsAndCentre only fills a tone list for placedTones.
 */
#include "common/ChannelFixtures.h"

#include "common/MediaFixtures.h"

#include <QRegularExpression>

namespace fixtures {

QString unplacedChannelsWav(int channels)
{
    // A tone as bare samples, read again as `channels` interleaved channels:
    // the raw reader gives them no layout, so the WAV gets no mask.
    const QString seconds = QString::number(0.5 * channels);
    const QString raw = mediaFixture({QStringLiteral("tone-samples"),
                                      QStringLiteral("s16le"),
                                      {"-f", "lavfi", "-i", "sine=frequency=100:sample_rate=48000:duration=" + seconds,
                                       "-f", "s16le", "-c:a", "pcm_s16le"}});
    // When the raw tone could not be made, the second run is not tried.
    if (raw.isEmpty())
        return {};
    return mediaFixture(
        {QStringLiteral("unplaced-%1-channels").arg(channels),
         QStringLiteral("wav"),
         {"-f", "s16le", "-ar", "48000", "-ac", QString::number(channels), "-i", raw, "-c:a", "pcm_s16le"}});
}

QString shortChannelsWav(int channels, ChannelMask mask)
{
    // A tone as bare samples, read again as `channels` interleaved channels.
    const QString raw = mediaFixture(
        {QStringLiteral("short-tone-samples"),
         QStringLiteral("s16le"),
         {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=100:sample_rate=8000:duration=%1").arg(0.2 * channels),
          "-f", "s16le", "-c:a", "pcm_s16le"}});
    if (raw.isEmpty())
        return {};
    QStringList read{"-f", "s16le", "-ar", "8000"};
    if (mask == ChannelMask::lowestBits) {
        // The lowest `channels` bits set: for 10 channels, (1<<10)-1 = 0x3ff. 64 is special-cased
        // because shifting a 64-bit value by 64 is undefined in C++.
        const quint64 bits = channels == 64 ? ~quint64(0) : (quint64(1) << channels) - 1;
        // arg(bits, 0, 16) writes hexadecimal with no padding, giving "0x3ff" for 10 channels.
        read << "-ch_layout" << QStringLiteral("0x%1").arg(bits, 0, 16);
    } else {
        read << "-ac" << QString::number(channels);
    }
    // The name carries both the count and the mask kind, so each combination is a fixture of its
    // own.
    return mediaFixture({QStringLiteral("short-%1-channels-%2")
                             .arg(channels)
                             .arg(mask == ChannelMask::none ? "unmasked" : "lowest-bits"),
                         QStringLiteral("wav"), read + QStringList{"-i", raw, "-c:a", "pcm_s16le"}});
}

QString oneChannelSounding(int channels, int channel)
{
    QStringList expressions;
    for (int i = 0; i < channels; ++i)
        expressions << (i == channel ? QStringLiteral("0.25*sin(2*PI*%1*t)").arg(kCentreTone) : QStringLiteral("0"));
    // A source of bare expressions names no places, so the WAV gets no mask.
    return mediaFixture(
        {QStringLiteral("unplaced-%1-channels-sounding-%2").arg(channels).arg(channel),
         QStringLiteral("wav"),
         {"-f", "lavfi", "-i",
          QStringLiteral("aevalsrc=exprs=%1:sample_rate=8000:duration=1").arg(expressions.join(QLatin1Char('|'))),
          "-c:a", "pcm_s16le"}});
}

QString placedTones(const QString& layout, const QList<ChannelTone>& tones, const QString& extension,
                    const QStringList& codec)
{
    QStringList channels;
    // A tone of frequency 0 becomes the constant "0", a silent channel.
    for (const ChannelTone& tone : tones)
        channels << (tone.frequency > 0 ? QStringLiteral("%1*sin(2*PI*%2*t)").arg(tone.amplitude).arg(tone.frequency)
                                        : QStringLiteral("0"));
    const QString source = QStringLiteral("aevalsrc=exprs=%1:channel_layout=%2:sample_rate=48000:duration=1")
                               .arg(channels.join(QLatin1Char('|')), layout);
    QString name = QStringLiteral("tones-%1-%2").arg(layout, codec.join(QLatin1Char('-')));
    // Characters other than letters, digits, '.', '_' and '-' become '_': layout "5.1(side)" with
    // codec {"-c:a", "ac3"} gives "tones-5.1_side_--c_a-ac3".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return mediaFixture({name, extension, QStringList{"-f", "lavfi", "-i", source} + codec});
}

QString frontsAndCentre(const QString& layout, int channels, const QString& extension, const QStringList& codec)
{
    // Every tone starts silent (frequency 0); the three writes below need `channels` to be at
    // least 3.
    QList<ChannelTone> tones(channels);
    tones[0] = {kLeftTone, 0.125};
    tones[1] = {kRightTone, 0.125};
    tones[2] = {kCentreTone, 0.25};
    return placedTones(layout, tones, extension, codec);
}

}  // namespace fixtures
