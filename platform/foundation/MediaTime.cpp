/*
 * Converts MediaTime counts to and from seconds and microseconds. An invalid time (timescale 0)
 * reads as 0, and bad input gives an invalid time.
 */
#include "foundation/MediaTime.h"

#include <cmath>

qint64 MediaTime::microseconds() const
{
    if (!isValid())
        return 0;
    // 128-bit intermediate so that large values at a fine timescale do not overflow.
    const __int128 us = static_cast<__int128>(value) * 1000000 / timescale;
    return static_cast<qint64>(us);
}

MediaTime MediaTime::fromSeconds(double seconds, qint32 timescale)
{
    // A timescale of zero or less, or a NaN or infinite time, gives the invalid {0, 0}.
    if (timescale <= 0 || !std::isfinite(seconds))
        return {};
    return {static_cast<qint64>(std::llround(seconds * timescale)), timescale};
}

MediaTime MediaTime::fromMicroseconds(qint64 us)
{
    return {static_cast<qint64>(static_cast<__int128>(us) * kSeekTimescale / 1000000), kSeekTimescale};
}

qint64 frameMicroseconds(double fps)
{
    constexpr double kUnknownRateFps = 25;
    // 29.97 fps gives round(33366.7) = 33367; zero or a negative rate gives 40000.
    return std::llround(1e6 / (fps > 0 ? fps : kUnknownRateFps));
}
