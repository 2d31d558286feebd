#pragma once
// "brisvale.controls": the log category of the self-drawn controls;
// the README says how to switch it off.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcControls)
