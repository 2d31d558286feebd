#pragma once
// A name for a file made now: the local date and time as
// "yyyy-MM-dd_HH-mm-ss" (a merged output, a snapshot).
#include <QString>

QString timeStampName();
