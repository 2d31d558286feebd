#pragma once
// What a converter killed mid-job (SIGKILL, a crash, a power cut) left in its
// output folders: hidden part files that no later run would ever finish.
#include <QStringList>

namespace conversion {

// Removes, off the interface thread, the part files of `folders` whose
// process is no longer running; nothing else is touched (see the engine's
// MediaRemoveStalePartFiles). Folders that do not exist are skipped.
void removeStalePartFiles(const QStringList& folders);

}  // namespace conversion
