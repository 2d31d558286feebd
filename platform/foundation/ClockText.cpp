/*
 * Formats times as zero-padded clock fields. clockFields splits a count of microseconds into
 * hours, minutes, seconds and hundredths, and the clockText overloads join the fields with ':' and
 * '.'. clockTextOfSeconds clamps and floors a length in seconds before splitting it.
 */
#include "foundation/ClockText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kMicrosecondsPerSecond = 1000000;
constexpr double kLongestSeconds = 3.6e9;  // a million hours
}  // namespace

QString clockField(qint64 value)
{
    // Negative values print as "00"; 7 gives "07", and 123 keeps all its digits.
    return QString::asprintf("%02lld", static_cast<long long>(std::max<qint64>(value, 0)));
}

ClockFields clockFields(qint64 us)
{
    const qint64 t = std::max<qint64>(us, 0);
    const qint64 whole = t / kMicrosecondsPerSecond;
    // 3,723,450,000 µs is 3723 whole seconds, which gives 1 h, 2 min and 3 s; the remaining
    // 450,000 µs divided by 10,000 gives 45 hundredths.
    return {whole / 3600, (whole % 3600) / 60, whole % 60, (t % kMicrosecondsPerSecond) / 10000};
}

QString clockText(qint64 hours, qint64 minutes, qint64 seconds)
{
    return QStringLiteral("%1:%2:%3").arg(clockField(hours), clockField(minutes), clockField(seconds));
}

QString clockText(qint64 hours, qint64 minutes, qint64 seconds, qint64 hundredths)
{
    return QStringLiteral("%1.%2").arg(clockText(hours, minutes, seconds), clockField(hundredths));
}

QString clockTextOfSeconds(double seconds)
{
    // Capping at 3.6e9 s keeps the conversion to microseconds (3.6e15) well inside qint64; NaN and
    // infinity become 0.
    const double t = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongestSeconds) : 0.0;
    const ClockFields f = clockFields(static_cast<qint64>(std::floor(t)) * kMicrosecondsPerSecond);
    return clockText(f.hours, f.minutes, f.seconds);
}
