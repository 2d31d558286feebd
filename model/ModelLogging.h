#pragma once
// "brisvale.model": the log category of the data classes and preset files;
// the README says how to switch it off.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcModel)
