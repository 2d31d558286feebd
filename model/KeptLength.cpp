#include "model/KeptLength.h"

double keptSeconds(const SimpleData& entry)
{
    const double duration = entry.sourceData.duration;
    if (entry.cutTimeRange_stop == 0)
        return duration;
    const double range = double(entry.cutTimeRange_stop - entry.cutTimeRange_start) / 1000000;
    return keptLength(duration, range, entry.isTrimFanxuan);
}
