#include "common/ChannelFixtures.h"

#include "common/MediaFixtures.h"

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
    if (raw.isEmpty())
        return {};
    return mediaFixture(
        {QStringLiteral("unplaced-%1-channels").arg(channels),
         QStringLiteral("wav"),
         {"-f", "s16le", "-ar", "48000", "-ac", QString::number(channels), "-i", raw, "-c:a", "pcm_s16le"}});
}

}  // namespace fixtures
