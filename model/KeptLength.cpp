#include "model/KeptLength.h"

#include "MediaCore.h"

double keptSeconds(const SimpleData& entry)
{
    const double duration = entry.targetData.duration;
    if (entry.cutTimeRange_stop == 0)
        return duration;
    const double range = double(entry.cutTimeRange_stop - entry.cutTimeRange_start) / 1000000;
    return keptLength(duration, range, entry.isTrimFanxuan);
}

bool outputHoldsPicture(const SimpleData& entry)
{
    if (entry.sourceData.exist == 0)
        return false;
    const QString& extension =
        entry.targetData.extension.isEmpty() ? entry.sourceData.extension : entry.targetData.extension;
    // The engine knows which formats carry a picture; one it does not write
    // at all counts as one that does (its conversion is refused anyway).
    return MediaOutputHoldsVideo(extension.toUtf8().constData()) != 0;
}

double estimatedSize(const SimpleData& entry)
{
    // The target keeps the video rate of the last video preset also where
    // there is no picture to spend it on.
    const double video = outputHoldsPicture(entry) ? double(entry.targetData.bitrate) : 0;
    const double audio = entry.sourceData.a_exist > 0 ? double(entry.targetData.a_bitrate) : 0;
    return keptSeconds(entry) * (video + audio) * 0.125;
}
