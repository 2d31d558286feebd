#include "editor/TrimTime.h"

#include "controls/HelpClass.h"

#include <algorithm>
#include <cmath>

namespace trimtime {

Split split(qint64 us)
{
    const qint64 t = std::max<qint64>(us, 0);
    const qint64 whole = t / kMicrosecondsPerSecond;
    Split s;
    s.hours = whole / 3600;
    s.minutes = (whole % 3600) / 60;
    s.seconds = whole % 60;
    s.hundredths = (t % kMicrosecondsPerSecond) / kMicrosecondsPerHundredth;
    return s;
}

qint64 fromFields(qint64 hours, qint64 minutes, qint64 seconds, qint64 hundredths)
{
    return ((hours * 3600 + minutes * 60 + seconds) * 100 + hundredths) * kMicrosecondsPerHundredth;
}

QStringList fieldTexts(qint64 us)
{
    const Split s = split(us);
    const auto field = [](qint64 v) { return QString::asprintf("%02lld", static_cast<long long>(v)); };
    return {field(s.hours), field(s.minutes), field(s.seconds), field(s.hundredths)};
}

QString text(qint64 us)
{
    const Split s = split(us);
    return HelpClass::retrnTimeToStr(int32_t(s.hours), int32_t(s.minutes), int32_t(s.seconds), int32_t(s.hundredths));
}

QString zeroText() { return QString::asprintf("%2i:%2i:%2i.%2i", 0, 0, 0, 0); }

qint64 fromSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    return std::llround(seconds * double(kMicrosecondsPerSecond));
}

}  // namespace trimtime
