/*
 * Catches Qt's log messages: construction clears the shared lines and installs a handler that
 * appends each message under a mutex and then passes it on to the handler installed before.
 * Destruction puts that handler back. The lines are global, so two live instances would share
 * them.
 */
#include "common/AppLog.h"

#include <QMutex>
#include <QtGlobal>

namespace {
QMutex g_mutex;
QStringList g_lines;  // guarded by g_mutex
QtMessageHandler g_previous = nullptr;

void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&g_mutex);
        g_lines << message;
    }
    if (g_previous)
        g_previous(type, context, message);
}
}  // namespace

AppLog::AppLog()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    // qInstallMessageHandler returns the previous handler, which keep chains to.
    g_previous = qInstallMessageHandler(keep);
}

AppLog::~AppLog() { qInstallMessageHandler(g_previous); }

QStringList AppLog::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

QStringList AppLog::linesWith(const QStringList& parts) const
{
    QStringList found;
    for (const QString& line : lines()) {
        if (std::all_of(parts.begin(), parts.end(), [&](const QString& part) { return line.contains(part); }))
            found << line;
    }
    return found;
}
