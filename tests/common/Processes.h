#pragma once
// Processes as the engine names them in its part files: a pid and the
// process's start time.
#include <QString>

// The start time /proc gives for `pid` (field 22 of its stat line, clock
// ticks after boot); empty when there is no such process.
QString processStartTime(qint64 pid);

// A pid that no process has any more: that of a child that has ended.
qint64 endedPid();
