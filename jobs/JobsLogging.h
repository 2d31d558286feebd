#pragma once
// "brisvale.jobs": the log category of the conversion, cut-out and merge jobs;
// the README says how to switch it off.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcJobs)
