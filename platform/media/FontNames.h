#pragma once
// The family name inside a font file (TrueType, OpenType or a collection, of
// which the first font counts), read from its naming table. The subtitle
// renderer picks fonts by family, while the user picks a font file.
#include <string>

namespace media {

// UTF-8; empty when the file cannot be read or names no family.
std::string fontFamilyName(const std::string& path);

// The same, from the file's bytes (exposed for damaged-file tests).
std::string fontFamilyNameFromBytes(const unsigned char* bytes, size_t size);

}  // namespace media
