#pragma once
// "brisvale.engine": the log category of FFmpeg's messages and the engine's
// own, which FFmpeg would otherwise write to standard error around Qt's
// logging rules; the README says how to switch it.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEngine)

namespace mediacore {

// Sends FFmpeg's log through lcEngine from now on, in whole lines, at
// FFmpeg's warning level unless the category asks for more (info: FFmpeg's
// informational lines; debug: its verbose ones). Called once, by setUpEngine.
void sendFfmpegLogToEngineCategory();

}  // namespace mediacore
