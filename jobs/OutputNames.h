#pragma once
// Where a conversion writes: names in the output folder that exist nowhere
// yet, built by plain concatenation (a file name is never used as a format,
// so "a%2b" stays "a%2b"), numbered and shortened to fit the file system by
// the rule the engine follows too (OutputNameRule.h).
#include "model/SimpleData.h"

#include <QSet>
#include <QString>

namespace conversion {

// True when anything is at `path` by that name: a file, a folder, or a link,
// also one that leads nowhere (the engine refuses each of them as an
// output).
bool nameTaken(const QString& path);

// "<folder>/<base>.<ext>", else "<folder>/<base>(n).<ext>" for n = 2, 3, ...
// while that name is taken (nameTaken) or is in `taken` (promised to a job
// that has not written it yet); every name fitted to the file system
// (outputname::numbered).
QString uniqueOutputPath(const QString& folder, const QString& base, const QString& extension,
                         const QSet<QString>& taken = {});

// The entry's name without its extension (outputname::splitName).
QString baseName(const SimpleData& entry);

// A cut-out's three files: its output and the parts before and behind the
// cut (which the engine writes as part files named after these).
struct CutOutPaths {
    QString output;
    QString before;
    QString behind;
};
CutOutPaths cutOutPaths(const QString& folder, const QString& base, const QString& extension,
                        const QSet<QString>& taken = {});

// The merged file: named by `stamp` (the moment the merge starts, taken
// once by the caller), numbered like any output while the name is taken.
QString mergedOutputPath(const QString& folder, const QString& extension, const QString& stamp);

// True when a new file can be made in `folder`: tried with a file that is
// removed again, since permission bits do not tell (root, read-only mounts).
bool folderAcceptsNewFiles(const QString& folder);

}  // namespace conversion
