/*
 * Finds resources under the resources folder, which defaults to the executable's folder and can be
 * replaced, and loads images through one process-wide cache. pathForResource builds the path and
 * returns it only when the file exists. bundleImage passes that file to BundleImages, which keys
 * entries by absolute path and trusts one only while the file's modification time and size are
 * unchanged. A mutex guards the cache, so calls may come from any thread.
 */
#include "foundation/Bundle.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {
QString& overrideFolder()
{
    // Empty until setResourcesFolder is called; an empty value means the executable's folder is
    // used.
    static QString folder;
    return folder;
}

// The bundle's images read so far, by absolute path, with the file's state
// when it was read.
class BundleImages {
public:
    QImage image(const QFileInfo& file)
    {
        const QString path = file.absoluteFilePath();
        // The file's state is read before taking the lock, so the mutex is not held for these
        // file-system queries.
        const QDateTime modified = file.lastModified();
        const qint64 size = file.size();
        const QMutexLocker lock(&mutex_);
        const auto found = images_.constFind(path);
        // A hit needs both the time and the size to match; a file rewritten on disk fails one of
        // them and is read again.
        if (found != images_.cend() && found->modified == modified && found->size == size)
            return found->image;
        // The read happens with the lock held, so a second thread asking for the same file waits
        // and then finds the new entry.
        const QImage read(path);
        // A failed read drops any old entry, so the next call tries the file again instead of
        // returning stale pixels.
        if (read.isNull())
            images_.remove(path);
        else
            images_.insert(path, Read{read, modified, size});
        return read;
    }

private:
    struct Read {
        QImage image;
        QDateTime modified;
        qint64 size = 0;
    };
    QMutex mutex_;
    QHash<QString, Read> images_;  // guarded by mutex_
};

BundleImages& bundleImages()
{
    static BundleImages images;
    return images;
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
    // A type of "png" turns "a/b" into "a/b.png"; an empty type leaves the name as given.
    if (!type.isEmpty())
        path += QLatin1Char('.') + type;
    const QFileInfo info(path);
    return info.exists() ? info.absoluteFilePath() : QString();
}

QImage bundleImage(const QString& relative, const QString& type)
{
    const QString path = pathForResource(relative, type);
    // A missing file never reaches the cache and gives a null image straight away.
    return path.isEmpty() ? QImage() : bundleImages().image(QFileInfo(path));
}
