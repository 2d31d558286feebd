#include "controls/ControlsLogging.h"

// Defines the category under which the controls' qCDebug calls log.
Q_LOGGING_CATEGORY(lcControls, "brisvale.controls")
