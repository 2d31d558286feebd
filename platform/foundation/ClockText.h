#pragma once
// Clock texts, written one way everywhere a time is shown: fields "%02i"
// (a value below 1 as 00, hours above 99 keep their digits), joined as
// "hh:mm:ss", or "hh:mm:ss.cc" with hundredths. Nothing carries between the
// fields a caller gives.
#include <QString>
#include <QtGlobal>

struct ClockFields {
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    qint64 hundredths = 0;  // truncated
};

// A time below 0 splits as 0.
ClockFields clockFields(qint64 us);

// One field: "%02i", below 1 as "00".
QString clockField(qint64 value);
QString clockText(qint64 hours, qint64 minutes, qint64 seconds);
QString clockText(qint64 hours, qint64 minutes, qint64 seconds, qint64 hundredths);
// "hh:mm:ss" of a length in seconds, floored to whole seconds; not finite or
// below 0 reads as 0, and lengths a damaged file may claim stay in range.
QString clockTextOfSeconds(double seconds);
