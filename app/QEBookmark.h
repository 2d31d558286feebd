#pragma once
// The store of bookmarks of files and folders the user chose, kept in the
// user defaults under "Access:" and a stable 64-bit hash of the path. Linux
// has no security-scoped bookmarks: a bookmark holds the canonical path with
// the file's device and inode, and "starting access" answers whether that
// path can be reached now.
#include <QByteArray>
#include <QString>

class QEBookmark {
public:
    static QEBookmark& defaultShareBookmark();

    // `writeOut` false leaves the writing to disk to a later
    // UserDefaults::synchronize (many files added at once write once).
    bool saveOpenFileToBookmarkWithFilePath(const QString& path, bool writeOut = true);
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
};
