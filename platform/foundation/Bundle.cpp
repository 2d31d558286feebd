#include "foundation/Bundle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
}  // namespace

QString resourcesFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setResourcesFolder(const QString& folder) { overrideFolder() = folder; }

QString bundleRoot() { return resourcesFolder() + QStringLiteral("/Brisvale.bundle"); }

QString pathForResource(const QString& relative, const QString& type)
{
    if (relative.isEmpty())
        return {};
    QString path = resourcesFolder() + QLatin1Char('/') + relative;
    if (!type.isEmpty())
        path += QLatin1Char('.') + type;
    const QFileInfo info(path);
    return info.exists() ? info.absoluteFilePath() : QString();
}

QImage bundleImage(const QString& relative, const QString& type)
{
    const QString path = pathForResource(relative, type);
    return path.isEmpty() ? QImage() : QImage(path);
}
