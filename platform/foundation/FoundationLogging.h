#pragma once
// "brisvale.foundation": the log category of the Foundation stand-ins;
// the README says how to switch it off.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFoundation)
