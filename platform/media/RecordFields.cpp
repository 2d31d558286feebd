/*
 * Reads, checks and fills fixed-width text fields, always bounded by the field's width, so a field
 * without a NUL is never read past its end.
 */
#include "media/RecordFields.h"

#include "Utf8Prefix.h"

#include <cstring>

namespace media {

bool fieldFits(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

bool fieldsFit(const IMAGE_WATERMARK_PARAM& record) { return fieldFits(record.path); }

bool fieldsFit(const TEXT_WATERMARK_PARAM& record)
{
    return fieldFits(record.text) && fieldFits(record.szFontFile) && fieldFits(record.szFontName);
}

bool fieldsFit(const SUBTITLE_PARAM& record) { return fieldFits(record.subtitle_path) && fieldFits(record.font_path); }

std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void copyText(char* field, size_t size, const std::string& text)
{
    if (size == 0)
        return;
    // size - 1 leaves room for the NUL; the memset clears the rest, so no earlier text survives
    // past the new one.
    const size_t length = utf8Prefix(text, size - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

}  // namespace media
