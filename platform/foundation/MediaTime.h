#pragma once
// A media time as a rational count, the player's unit for seeks and
// positions. Seeks use a timescale of 1,000,000,000.
#include <QtGlobal>

struct MediaTime {
    qint64 value = 0;
    qint32 timescale = 0;  // 0 marks an invalid time
    static constexpr qint32 kSeekTimescale = 1000000000;

    bool isValid() const { return timescale > 0; }
    double seconds() const { return isValid() ? double(value) / double(timescale) : 0.0; }
    qint64 microseconds() const;

    static MediaTime fromSeconds(double seconds, qint32 timescale = kSeekTimescale);
    static MediaTime fromMicroseconds(qint64 us);
};

// One frame at `fps`, to the nearest microsecond; 25 frames a second when
// the rate is unknown. The editor steps and judges ranges by it and a
// cut-out leaves out a stretch shorter than it, so both count the same frame.
qint64 frameMicroseconds(double fps);

inline bool operator==(const MediaTime& a, const MediaTime& b)
{
    return a.value == b.value && a.timescale == b.timescale;
}
