#pragma once
// "brisvale.player": the log category of the preview player;
// the README says how to switch it off.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
