#pragma once
// Where a UTF-8 text may be cut: the one rule for record fields and file
// names, both of which must end between characters (half a character would
// name another file, or none).
#include <cstddef>
#include <string_view>

// The length of the longest prefix of `text` of at most `bytes` bytes that
// ends at a UTF-8 character boundary.
inline size_t utf8Prefix(std::string_view text, size_t bytes)
{
    if (bytes >= text.size())
        return text.size();
    // Step back over continuation bytes (10xxxxxx) to the character's first byte.
    size_t length = bytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}
