#include "jobs/OutputNames.h"

#include "OutputNameRule.h"

#include <QFile>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace conversion {

bool nameTaken(const QString& path)
{
    // Only what is there counts: a folder that cannot be searched or a path
    // too long would make every number "taken"; the engine names those.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString uniqueOutputPath(const QString& folder, const QString& base, const QString& extension,
                         const QSet<QString>& taken)
{
    const std::string base8 = base.toStdString();  // UTF-8, as names are on disk
    const std::string dotExtension = '.' + extension.toStdString();
    const auto nth = [&](qint64 n) {
        return folder + QLatin1Char('/') + QString::fromStdString(outputname::numbered(base8, dotExtension, n));
    };
    QString path = nth(1);
    for (qint64 n = 2; taken.contains(path) || nameTaken(path); ++n)
        path = nth(n);
    return path;
}

QString baseName(const SimpleData& entry)
{
    const std::string name = entry.name.toStdString();
    return QString::fromStdString(std::string(outputname::splitName(name).base));
}

CutOutPaths cutOutPaths(const QString& folder, const QString& base, const QString& extension,
                        const QSet<QString>& taken)
{
    return {uniqueOutputPath(folder, base, extension, taken),
            uniqueOutputPath(folder, QStringLiteral("befor_") + base, extension, taken),
            uniqueOutputPath(folder, QStringLiteral("behand_") + base, extension, taken)};
}

QString mergedOutputPath(const QString& folder, const QString& extension, const QString& stamp)
{
    return uniqueOutputPath(folder, stamp, extension);
}

bool folderAcceptsNewFiles(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.write-check-XXXXXX"));
    return probe.open();  // removed again when `probe` goes
}

}  // namespace conversion
