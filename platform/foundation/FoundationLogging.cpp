/*
 * Defines the foundation log category that other files use through the header.
 */
#include "foundation/FoundationLogging.h"

Q_LOGGING_CATEGORY(lcFoundation, "brisvale.foundation")
