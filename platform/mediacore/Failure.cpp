/*
 * Maps an FFmpeg error, together with the current state of the input and output paths on disk, to
 * a MEDIACORE_REASON_* that the app can show its user. Error codes that name their own cause are
 * answered first. Otherwise stat, lstat and access look at the files as they are at the moment of
 * the call, so the answer reflects the disk now rather than when the error was met.
 */
#include "Failure.h"

#include "MediaCore.h"
#include "OutputFile.h"
#include "media/FFmpeg.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace mediacore {

namespace {

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A path the system refuses to look up for its length: a name past NAME_MAX
// bytes, or the whole past PATH_MAX.
bool tooLong(const std::string& path)
{
    struct stat info {};
    // Only ENAMETOOLONG counts; a missing file (ENOENT) or a successful lookup gives false.
    return !path.empty() && ::lstat(path.c_str(), &info) != 0 && errno == ENAMETOOLONG;
}

}  // namespace

int32_t failureReason(int error, const std::string& input, const std::string& output)
{
    switch (error) {
    case AVERROR(ENOSPC):
    case AVERROR(EDQUOT):
    case AVERROR(EFBIG):
        return MEDIACORE_REASON_DISK_FULL;
    case AVERROR(ENAMETOOLONG):
        return MEDIACORE_REASON_PATH_TOO_LONG;
    default:
        break;
    }
    // Checked before the permission codes below, so a vanished output folder is reported as such
    // even when the error was EACCES or ENOENT.
    if (!output.empty() && !isFolder(folderOf(output)))
        return MEDIACORE_REASON_OUTPUT_FOLDER;
    if (!input.empty() && !exists(input))
        return MEDIACORE_REASON_INPUT_MISSING;
    switch (error) {
    case AVERROR(EACCES):
    case AVERROR(EPERM):
    case AVERROR(EROFS):
        // Permission errors blame the input only if it is unreadable now; otherwise the output
        // side is assumed, so EROFS with a readable input gives OUTPUT_FOLDER.
        return !input.empty() && ::access(input.c_str(), R_OK) != 0 ? MEDIACORE_REASON_INPUT_UNREADABLE
                                                                     : MEDIACORE_REASON_OUTPUT_FOLDER;
    case AVERROR(EIO):
        return MEDIACORE_REASON_INPUT_UNREADABLE;
    case AVERROR_INVALIDDATA:
    case AVERROR_DEMUXER_NOT_FOUND:
    case AVERROR_DECODER_NOT_FOUND:
    case AVERROR_STREAM_NOT_FOUND:
    case AVERROR_PATCHWELCOME:
        return MEDIACORE_REASON_INPUT_DAMAGED;
    default:
        return MEDIACORE_REASON_OTHER;
    }
}

int32_t inputReason(int error, const std::string& input)
{
    // Length comes first, since stat fails on an overlong path and the exists check below would
    // then call it missing.
    if (error == AVERROR(ENAMETOOLONG) || tooLong(input))
        return MEDIACORE_REASON_PATH_TOO_LONG;
    if (error == AVERROR(ENOENT) || (!input.empty() && !exists(input)))
        return MEDIACORE_REASON_INPUT_MISSING;
    if (error == AVERROR(EACCES) || error == AVERROR(EPERM) || error == AVERROR(EIO))
        return MEDIACORE_REASON_INPUT_UNREADABLE;
    return MEDIACORE_REASON_INPUT_DAMAGED;  // whatever else keeps it from opening as media
}

int32_t outputPathReason(const std::string& output)
{
    if (tooLong(output))
        return MEDIACORE_REASON_PATH_TOO_LONG;
    if (output.empty() || !isFolder(folderOf(output)))
        return MEDIACORE_REASON_OUTPUT_FOLDER;
    struct stat info {};
    if (::lstat(output.c_str(), &info) == 0)
        return MEDIACORE_REASON_OUTPUT_TAKEN;  // by a file, a folder or a link, dangling or not
    return MEDIACORE_REASON_TARGET_SETTINGS;   // an extension that names no container
}

}  // namespace mediacore
