/*
 * Sweeps stale part files from a list of output folders. Empty and repeated names are dropped on
 * the calling thread. A background task then asks the engine to remove each existing folder's
 * stale part files, logging how many it removed.
 */
#include "jobs/PartFileSweep.h"

#include "jobs/EngineJob.h"
#include "jobs/JobsLogging.h"

#include "MediaCore.h"

#include <QFile>
#include <QFileInfo>

namespace conversion {

void removeStalePartFiles(const QStringList& folders)
{
    QStringList existing;
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && !existing.contains(folder))
            existing << folder;
    }
    // A folder on a network mount may answer slowly: never on the window's thread.
    EngineJob::runInBackground([existing] {
        for (const QString& folder : existing) {
            if (!QFileInfo(folder).isDir())
                continue;
            const int32_t removed = MediaRemoveStalePartFiles(QFile::encodeName(folder).constData());
            if (removed > 0)
                qCInfo(lcJobs, "removed %d part files of converters no longer running from %s", removed,
                       qPrintable(folder));
        }
    });
}

}  // namespace conversion
