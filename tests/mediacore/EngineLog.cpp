/*
 * Sends FFmpeg's log, which is global to the process, into a mutex-guarded list that an
 * EngineErrorLog clears and installs on construction and reads while it lives.
 */
#include "EngineLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QMutex>
#include <cstdio>

namespace {

QMutex g_mutex;
QStringList g_lines;

// Runs on whichever thread logs; FFmpeg's levels grow with verbosity, so only error, fatal and
// panic pass, and vsnprintf cuts a message past 1023 bytes.
void collect(void* context, int level, const char* format, va_list args)
{
    if (level > AV_LOG_ERROR)
        return;
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    QMutexLocker lock(&g_mutex);
    g_lines.append(QString::fromUtf8(line).trimmed());
}

}  // namespace

EngineErrorLog::EngineErrorLog()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    av_log_set_callback(collect);
}

EngineErrorLog::~EngineErrorLog() { av_log_set_callback(av_log_default_callback); }

QStringList EngineErrorLog::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

bool EngineErrorLog::mentions(const QString& text) const
{
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(), [&](const QString& line) { return line.contains(text); });
}
