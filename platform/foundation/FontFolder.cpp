/*
 * Lists the font files under the folder in use as paths relative to it, in a fixed order. A test
 * can inject a replacement folder through an optional; while none is set, the system's font folder
 * is used.
 */
#include "foundation/FontFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {
std::optional<QString>& injected()
{
    static std::optional<QString> folder;
    return folder;
}
}  // namespace

QString fontFolder() { return injected() ? *injected() : QStringLiteral("/usr/share/fonts"); }

void setFontFolderForTesting(std::optional<QString> folder) { injected() = std::move(folder); }

QStringList fontFolderNames(const QString& folder)
{
    const QDir root(folder);
    QStringList names;
    // The search goes into nested folders and follows symbolic links; only readable files are
    // listed.
    QDirIterator files(folder, QDir::Files | QDir::Readable,
                       QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (files.hasNext()) {
        const QString path = files.next();
        // The suffix is lowercased, so "Font.TTF" counts as a TTF file.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf") || suffix == QLatin1String("ttc"))
            names << root.relativeFilePath(path);
    }
    // Names that are equal ignoring case fall back to a case-sensitive comparison, so "A.ttf"
    // sorts before "a.ttf" on every run.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QString fontFolderPath(const QString& name) { return fontFolder() + QLatin1Char('/') + name; }
