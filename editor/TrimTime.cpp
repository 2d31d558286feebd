/*
 * Converts trim times between integer microseconds, the four clock fields and their texts, leaving
 * the splitting and formatting to ClockText's helpers.
 */
#include "editor/TrimTime.h"

#include "foundation/ClockText.h"

#include <algorithm>
#include <cmath>

namespace trimtime {

qint64 fromFields(qint64 hours, qint64 minutes, qint64 seconds, qint64 hundredths)
{
    // 1 h, 2 min, 3 s and 45 hundredths give 372345 hundredths, or 3723450000 microseconds.
    return ((hours * 3600 + minutes * 60 + seconds) * 100 + hundredths) * kMicrosecondsPerHundredth;
}

QStringList fieldTexts(qint64 us)
{
    const ClockFields f = clockFields(us);
    return {clockField(f.hours), clockField(f.minutes), clockField(f.seconds), clockField(f.hundredths)};
}

QString text(qint64 us)
{
    const ClockFields f = clockFields(us);
    return clockText(f.hours, f.minutes, f.seconds, f.hundredths);
}

QString zeroText() { return QString::asprintf("%2i:%2i:%2i.%2i", 0, 0, 0, 0); }

qint64 fromSeconds(double seconds)
{
    // NaN or infinity gives 0 instead of being rounded.
    if (!std::isfinite(seconds))
        return 0;
    return std::llround(seconds * double(kMicrosecondsPerSecond));
}

}  // namespace trimtime
