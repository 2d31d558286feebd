// The calls that clear away part files: those killed processes left in an
// output folder, and those this process kept between its jobs.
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

int32_t MediaRemovePartFile(const char* path)
{
    if (!path || !mediacore::removeHeldPartFile(path))
        return MEDIACORE_FAILED;
    return 1;
}

}  // extern "C"
