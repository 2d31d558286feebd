/*
 * Local time to the second, so two calls within one second give the same name.
 */
#include "foundation/TimeStamp.h"

#include <QDateTime>

QString timeStampName() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")); }
