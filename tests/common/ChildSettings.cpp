/*
 * Writes and clears the QSettings that a child application process reads, calling sync after each
 * change so that the child finds them on disk when it starts.
 */
#include "common/ChildSettings.h"

#include "foundation/UserDefaults.h"

#include <QDir>
#include <QSettings>

void settingsForChild(const QString& folder)
{
    QSettings().clear();
    QDir().mkpath(folder);
    UserDefaults::setStringList(QStringLiteral("OutputDirArray"), {folder});
    UserDefaults::setInteger(QStringLiteral("OutputDirIndex"), 2);
    QSettings().sync();
}

void clearSettingsForChild()
{
    QSettings().clear();
    QSettings().sync();
}
