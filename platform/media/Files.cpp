#include "media/Files.h"

#include "media/FFmpeg.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

int regularFile(const std::string& given, std::string& absolute)
{
    if (given.empty())
        return AVERROR(EINVAL);
    std::error_code error;
    std::string path = std::filesystem::absolute(given, error).string();
    if (error)
        return AVERROR(EINVAL);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return AVERROR(ENOENT);
    if (!S_ISREG(info.st_mode))
        return AVERROR(EINVAL);
    absolute = std::move(path);
    return 0;
}

bool readableRegularFile(const std::string& path)
{
    std::string absolute;
    return regularFile(path, absolute) == 0 && ::access(absolute.c_str(), R_OK) == 0;
}

}  // namespace media
