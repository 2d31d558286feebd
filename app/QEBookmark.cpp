/*
 * Stores and checks bookmarks of user-chosen files as small JSON records of canonical path, device
 * and inode. Saves can be held in a mutex-guarded pending list and written to the user defaults in
 * one batch by writePending. Reads look at the pending list first, then the user defaults. resolve
 * compares the file now at the bookmarked path with the recorded identity, and the start and stop
 * queries are answered from that result.
 */
#include "app/QEBookmark.h"

#include "foundation/UserDefaults.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/stat.h>

namespace {
// A file's identity as stat reports it: the device number and the inode together tell whether the
// same file still sits at a path.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
};

// Fills `identity` only when stat succeeds, so a missing or unreachable path returns false and
// leaves `identity` as it was.
bool identityOf(const QString& path, FileIdentity& identity)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    identity.device = static_cast<quint64>(status.st_dev);
    identity.inode = static_cast<quint64>(status.st_ino);
    return true;
}
}  // namespace

QEBookmark& QEBookmark::defaultShareBookmark()
{
    static QEBookmark shared;
    return shared;
}

quint64 QEBookmark::pathHash(const QString& path)
{
    // XOR before multiply is the FNV-1a order; the result depends only on the bytes, so keys stay
    // the same across runs, unlike Qt's seeded qHash.
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : path.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

QString QEBookmark::keyForPath(const QString& path) { return QStringLiteral("Access:%1").arg(pathHash(path)); }

bool QEBookmark::saveOpenFileToBookmarkWithFilePath(const QString& path, bool writeOut)
{
    // canonicalFilePath resolves links and is empty for a path that does not exist, so nothing is
    // bookmarked for it.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    FileIdentity identity;
    if (canonical.isEmpty() || !identityOf(canonical, identity))
        return false;
    QJsonObject data;
    data.insert(QStringLiteral("path"), canonical);
    data.insert(QStringLiteral("device"), QString::number(identity.device));
    data.insert(QStringLiteral("inode"), QString::number(identity.inode));
    {
        const QMutexLocker lock(&mutex_);
        // The key is made from `path` as given, not from the canonical path, so a later lookup
        // must spell the path the same way. Saving one path twice appends two entries.
        pending_.append({keyForPath(path), QJsonDocument(data).toJson(QJsonDocument::Compact)});
    }
    if (writeOut)
        writePending();
    return true;
}

void QEBookmark::writePending()
{
    QList<std::pair<QString, QVariant>> pending;
    {
        const QMutexLocker lock(&mutex_);
        // Swapping under the lock and writing outside it means saves on other threads are not held
        // up by the disk write.
        pending.swap(pending_);
    }
    // An empty batch returns early and does not rewrite the defaults file.
    if (pending.isEmpty())
        return;
    UserDefaults::setValues(pending);
    UserDefaults::synchronize();
}

QByteArray QEBookmark::data(const QString& key) const
{
    {
        const QMutexLocker lock(&mutex_);
        // Searched newest first, so a path saved twice before writing yields its latest record.
        for (auto kept = pending_.crbegin(); kept != pending_.crend(); ++kept) {
            if (kept->first == key)
                return kept->second.toByteArray();
        }
    }
    return UserDefaults::value(key).toByteArray();
}

QEBookmark::Resolved QEBookmark::resolve(const QString& path) const
{
    Resolved result;
    const QByteArray bytes = data(keyForPath(path));
    const QJsonObject data = QJsonDocument::fromJson(bytes).object();
    // Data that is absent or is not a JSON object leaves hasData, found and stale all false.
    if (data.isEmpty())
        return result;
    result.hasData = true;
    const QString bookmarked = data.value(QStringLiteral("path")).toString();
    FileIdentity now;
    // A bookmarked path that no longer exists gives hasData true with found and stale both false.
    if (bookmarked.isEmpty() || !identityOf(bookmarked, now))
        return result;
    result.found = QFileInfo(bookmarked).isReadable();
    // Both numbers are compared as the decimal strings written at save time.
    result.stale = QString::number(now.device) != data.value(QStringLiteral("device")).toString()
                   || QString::number(now.inode) != data.value(QStringLiteral("inode")).toString();
    return result;
}

bool QEBookmark::BookmarkStartAccessingSecurityScopedResourceWithFilePath(const QString& path)
{
    const Resolved resolved = resolve(path);
    if (!resolved.hasData)
        return false;
    // True when the bookmark exists and its path is readable, or when another file now sits at
    // that path.
    return resolved.found || resolved.stale;
}

bool QEBookmark::BookmarkStopAccessingSecurityScopedResourceWithFilePath(const QString& path)
{
    return resolve(path).stale;
}

bool QEBookmark::removeFileBookmarkInfoWithFilePath(const QString& path)
{
    const QString key = keyForPath(path);
    bool kept = false;
    {
        const QMutexLocker lock(&mutex_);
        // Pending entries are dropped as well, so a later writePending cannot store this key
        // again.
        kept = pending_.removeIf([&key](const auto& bookmark) { return bookmark.first == key; }) > 0;
    }
    // Returns true when the key was pending, stored, or both.
    if (!UserDefaults::has(key))
        return kept;
    UserDefaults::remove(key);
    return true;
}
