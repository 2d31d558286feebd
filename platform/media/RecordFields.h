#pragma once
// The fixed text fields of the engine's records (MediaRecords.h): NUL-terminated
// UTF-8 within their width. One home for reading, checking and filling them,
// shared by the engine's setters and the player's.
#include "MediaRecords.h"

#include <cstddef>
#include <string>

namespace media {

// Whether the field holds its NUL within its width; a longer text was cut by
// someone and would name something else.
bool fieldFits(const char* field, size_t size);

template <size_t N>
bool fieldFits(const char (&field)[N])
{
    return fieldFits(field, N);
}

// Whether every text field of the record fits its width.
bool fieldsFit(const IMAGE_WATERMARK_PARAM& record);
bool fieldsFit(const TEXT_WATERMARK_PARAM& record);
bool fieldsFit(const SUBTITLE_PARAM& record);

// The text up to the field's NUL, or its whole width when it has none.
std::string fieldText(const char* field, size_t size);

template <size_t N>
std::string fieldText(const char (&field)[N])
{
    return fieldText(field, N);
}

// Copies `text` into a field of `size` bytes, NUL-terminated, cut at a UTF-8
// character boundary (Utf8Prefix.h) when it does not fit.
void copyText(char* field, size_t size, const std::string& text);

template <size_t N>
void copyText(char (&field)[N], const std::string& text)
{
    copyText(field, N, text);
}

}  // namespace media
