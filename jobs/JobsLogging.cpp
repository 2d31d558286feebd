/*
 * Defines the lcJobs log category under the name "brisvale.jobs" that the header declares.
 */
#include "jobs/JobsLogging.h"

Q_LOGGING_CATEGORY(lcJobs, "brisvale.jobs")
