#include "media/FFmpeg.h"

#include <cstring>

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

void copyText(char* field, size_t size, const std::string& text)
{
    if (size == 0)
        return;
    size_t length = std::min(text.size(), size - 1);
    // Step back over continuation bytes so that no character is cut in half.
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

}  // namespace media
