/*
 * Defines the lcPlayer logging category that PlayerLogging.h declares.
 */
#include "playback/PlayerLogging.h"

Q_LOGGING_CATEGORY(lcPlayer, "brisvale.player")
