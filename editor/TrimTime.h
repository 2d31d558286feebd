#pragma once
// Trim times as the edit window shows them: four fields (hours, minutes,
// seconds, hundredths), each written "%02i", and the clock text of a time.
// Everything is integer microseconds, so that a time written into the fields
// and read back without a change is the very same value.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace trimtime {

constexpr qint64 kMicrosecondsPerSecond = 1000000;
constexpr qint64 kMicrosecondsPerHundredth = 10000;

// ((h * 3600 + m * 60 + s) * 100 + c) * 10000: fields are not limited, so
// 75 minutes or 250 hundredths count as they stand.
qint64 fromFields(qint64 hours, qint64 minutes, qint64 seconds, qint64 hundredths);
// The four field texts of `us` (hours above 99 keep their digits); below 0 is 0.
QStringList fieldTexts(qint64 us);
// "hh:mm:ss.cc" of `us`, hundredths truncated.
QString text(qint64 us);
// The text shown while the duration is unknown: four blank-padded zeros.
QString zeroText();
// Seconds to microseconds, rounded to the nearest.
qint64 fromSeconds(double seconds);

}  // namespace trimtime
