#include "EngineLogging.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <string>

// Only warnings by default: FFmpeg's informational lines (encoders report
// their statistics there) would flood the app's log.
Q_LOGGING_CATEGORY(lcEngine, "brisvale.engine", QtWarningMsg)

namespace mediacore {

namespace {

// FFmpeg calls this on whichever thread logs (decoder and encoder threads
// among them); Qt's logging may be called from any thread. A message may
// come in pieces, so each thread gathers its own until the line ends.
void forward(void* context, int level, const char* format, va_list arguments)
{
    if (level > av_log_get_level())
        return;
    thread_local std::string pending;
    thread_local int printPrefix = 1;
    char piece[1024];
    av_log_format_line2(context, level, format, arguments, piece, sizeof piece, &printPrefix);
    pending += piece;
    if (pending.empty() || pending.back() != '\n')
        return;
    pending.pop_back();
    if (level <= AV_LOG_WARNING)
        qCWarning(lcEngine, "%s", pending.c_str());
    else if (level <= AV_LOG_INFO)
        qCInfo(lcEngine, "%s", pending.c_str());
    else
        qCDebug(lcEngine, "%s", pending.c_str());
    pending.clear();
}

}  // namespace

void sendFfmpegLogToEngineCategory()
{
    const QLoggingCategory& category = lcEngine();
    int level = AV_LOG_WARNING;
    if (category.isDebugEnabled())
        level = AV_LOG_VERBOSE;
    else if (category.isInfoEnabled())
        level = AV_LOG_INFO;
    av_log_set_level(level);
    av_log_set_callback(forward);
}

}  // namespace mediacore
