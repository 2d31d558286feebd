#include "jobs/OutputNames.h"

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

QString fittedName(const QString& base, const QString& tail)
{
    const QByteArray bytes = base.toUtf8();
    const qsizetype room = std::max<qsizetype>(0, kMaxNameBytes - tail.toUtf8().size());
    if (bytes.size() <= room)
        return base + tail;
    qsizetype length = room;
    // Back off to the first byte of the character the cut would split.
    while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80)
        --length;
    return QString::fromUtf8(bytes.left(length)) + tail;
}

QString uniqueOutputPath(const QString& folder, const QString& base, const QString& extension,
                         const QSet<QString>& taken)
{
    const QString dotExtension = QLatin1Char('.') + extension;
    const auto free = [&taken](const QString& path) { return !taken.contains(path) && !nameTaken(path); };
    QString path = folder + QLatin1Char('/') + fittedName(base, dotExtension);
    for (qint64 n = 2; !free(path); ++n) {
        const QString number = QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
        path = folder + QLatin1Char('/') + fittedName(base, number + dotExtension);
    }
    return path;
}

QString baseName(const SimpleData& entry)
{
    const int dot = int(entry.name.lastIndexOf(QLatin1Char('.')));
    return dot > 0 ? entry.name.left(dot) : entry.name;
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
