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

}  // namespace

int32_t failureReason(int error, const std::string& input, const std::string& output)
{
    switch (error) {
    case AVERROR(ENOSPC):
    case AVERROR(EDQUOT):
    case AVERROR(EFBIG):
        return MEDIACORE_REASON_DISK_FULL;
    default:
        break;
    }
    if (!output.empty() && !isFolder(folderOf(output)))
        return MEDIACORE_REASON_OUTPUT_FOLDER;
    if (!input.empty() && !exists(input))
        return MEDIACORE_REASON_INPUT_MISSING;
    switch (error) {
    case AVERROR(EACCES):
    case AVERROR(EPERM):
    case AVERROR(EROFS):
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
    if (error == AVERROR(ENOENT) || (!input.empty() && !exists(input)))
        return MEDIACORE_REASON_INPUT_MISSING;
    if (error == AVERROR(EACCES) || error == AVERROR(EPERM) || error == AVERROR(EIO))
        return MEDIACORE_REASON_INPUT_UNREADABLE;
    return MEDIACORE_REASON_INPUT_DAMAGED;  // whatever else keeps it from opening as media
}

int32_t outputPathReason(const std::string& output)
{
    if (output.empty() || !isFolder(folderOf(output)))
        return MEDIACORE_REASON_OUTPUT_FOLDER;
    if (exists(output))
        return MEDIACORE_REASON_OTHER;  // the caller chose a name that is taken
    return MEDIACORE_REASON_TARGET_SETTINGS;  // an extension that names no container
}

}  // namespace mediacore
