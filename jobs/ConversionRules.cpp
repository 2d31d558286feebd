#include "jobs/ConversionRules.h"

#include "foundation/MediaTime.h"
#include "model/PictureShape.h"

#include <algorithm>
#include <limits>

namespace conversion {

QSizeF watermarkFrame(const FileData& record, int32_t userAngle)
{
    return pictureshape::turnedSize(record, userAngle);
}

CutOutPlan cutOutPlan(qint64 cutStart, qint64 cutStop, float durationSeconds, double fps)
{
    if (cutStop == 0)
        return {records::TimeSpan{0, 0}, std::nullopt};
    const qint64 frame = frameMicroseconds(fps);
    // An unknown length: the part behind runs to wherever the file ends.
    const qint64 end =
        durationSeconds > 0 ? static_cast<qint64>(durationSeconds * 1000000.0f) : std::numeric_limits<qint64>::max();
    CutOutPlan plan;
    const qint64 start = std::clamp<qint64>(cutStart, 0, end);
    const qint64 stop = std::clamp<qint64>(cutStop, start, end);
    if (start >= frame)
        plan.before = records::TimeSpan{0, start};
    if (end - stop >= frame)
        plan.behind = records::TimeSpan{stop, end};
    return plan;
}

}  // namespace conversion
