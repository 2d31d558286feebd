#include "common/Processes.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

QString processStartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QString line = QString::fromUtf8(stat.readAll());
    // The fields after the name, which is in parentheses: state is field 3.
    return line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' ')).value(19);
}

qint64 endedPid()
{
    QProcess child;
    child.start(QStringLiteral("true"), {});
    child.waitForFinished();
    return child.processId() > 0 ? child.processId() : 999999;
}
