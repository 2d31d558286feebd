/*
 * Turns AVERROR codes into text through av_strerror and logs them, handing the code back to
 * callers.
 */
#include "media/FFmpeg.h"

namespace media {

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int logError(int code, const char* what)
{
    av_log(nullptr, AV_LOG_ERROR, "%s: %s\n", what, errorText(code).c_str());
    return code;
}

}  // namespace media
