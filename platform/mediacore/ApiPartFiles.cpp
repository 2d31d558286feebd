// The call that clears away what killed processes left in an output folder.
#include "MediaCore.h"
#include "PartFiles.h"

extern "C" {

int32_t MediaRemoveStalePartFiles(const char* folder)
{
    if (!folder || folder[0] == '\0')
        return MEDIACORE_FAILED;
    const int removed = mediacore::removeStalePartFiles(folder);
    return removed < 0 ? MEDIACORE_FAILED : removed;
}

}  // extern "C"
