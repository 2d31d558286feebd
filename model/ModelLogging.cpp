/*
 * Defines the lcModel category that the model's qCDebug calls write to.
 */
#include "model/ModelLogging.h"

Q_LOGGING_CATEGORY(lcModel, "brisvale.model")
