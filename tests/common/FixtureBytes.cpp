/*
 * Makes fixture variants from another fixture's bytes. Each variant is written through QSaveFile
 * so that it appears whole, and a variant file that already exists is returned as it is instead of
 * being made again.
 */
#include "common/FixtureBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fixtures {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWhole(const QString& path, const QByteArray& bytes, qint64 zeros)
{
    QSaveFile file(path);
    // resize extends the file past the written bytes with zeros before commit moves the whole file
    // into place.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
           && (zeros == 0 || file.resize(bytes.size() + zeros)) && file.commit();
}

QString changedFixture(const QString& from, const QString& variant, const std::function<QByteArray(QByteArray)>& change,
                       qint64 zeros)
{
    if (from.isEmpty())
        return {};
    const QFileInfo source(from);
    const QString path =
        QStringLiteral("%1/%2-%3.%4").arg(source.absolutePath(), source.completeBaseName(), variant, source.suffix());
    // An existing variant is returned without calling `change`, so it stays as first made until
    // the file is removed.
    if (QFileInfo::exists(path))
        return path;
    const QByteArray changed = change(fileBytes(from));
    return !changed.isEmpty() && writeWhole(path, changed, zeros) ? path : QString();
}

}  // namespace fixtures
