#pragma once
// The store of bookmarks of files and folders the user chose, kept in the
// user defaults under "Access:" and a stable 64-bit hash of the path. Linux
// has no security-scoped bookmarks: a bookmark holds the canonical path with
// the file's device and inode, and "starting access" answers whether that
// path can be reached now.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <utility>

class QEBookmark {
public:
    static QEBookmark& defaultShareBookmark();

    // `writeOut` false keeps the bookmark here, where this store reads it,
    // until writePending: every write of the user defaults rewrites their
    // whole file, so the files of one add are written in one go.
    bool saveOpenFileToBookmarkWithFilePath(const QString& path, bool writeOut = true);
    // The bookmarks kept here go into the user defaults, and to disk.
    void writePending();
    bool BookmarkStartAccessingSecurityScopedResourceWithFilePath(const QString& path);
    bool BookmarkStopAccessingSecurityScopedResourceWithFilePath(const QString& path);
    bool removeFileBookmarkInfoWithFilePath(const QString& path);

    // "Access:" followed by the FNV-1a hash of the path's UTF-8 bytes in decimal.
    static QString keyForPath(const QString& path);
    static quint64 pathHash(const QString& path);

private:
    QEBookmark() = default;
    struct Resolved {
        bool hasData = false;
        bool found = false;  // the bookmarked path exists and can be read
        bool stale = false;  // it exists but is another file than the one bookmarked
    };
    Resolved resolve(const QString& path) const;
    // The bookmark's data under `key`, kept here or in the user defaults.
    QByteArray data(const QString& key) const;

    mutable QMutex mutex_;
    QList<std::pair<QString, QVariant>> pending_;  // guarded by mutex_; in the order saved
};
