#pragma once
// "brisvale.app": the log category of the main window, its dialogs and the player window;
// the README says how to switch it off.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
