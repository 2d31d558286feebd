#include "media/FontNames.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace media {

namespace {

constexpr size_t kHeadBytes = 64u << 10;
// Naming tables are a few kilobytes; a larger one is a damaged file.
constexpr uint32_t kMaxNameTable = 4u << 20;
constexpr uint16_t kFamilyNameId = 1;

// Reads big-endian numbers at an offset, answering false past the end.
class Bytes {
public:
    Bytes(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    bool u16(size_t at, uint16_t& out) const
    {
        if (at > size_ || size_ - at < 2)
            return false;
        out = uint16_t(data_[at] << 8 | data_[at + 1]);
        return true;
    }
    bool u32(size_t at, uint32_t& out) const
    {
        if (at > size_ || size_ - at < 4)
            return false;
        out = uint32_t(data_[at]) << 24 | uint32_t(data_[at + 1]) << 16 | uint32_t(data_[at + 2]) << 8 | data_[at + 3];
        return true;
    }
    bool range(size_t at, size_t length) const { return at <= size_ && size_ - at >= length; }
    const unsigned char* at(size_t offset) const { return data_ + offset; }

private:
    const unsigned char* data_;
    size_t size_;
};

void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string fromUtf16(const unsigned char* p, size_t length)
{
    std::string out;
    for (size_t i = 0; i + 1 < length; i += 2) {
        uint32_t c = uint32_t(p[i] << 8 | p[i + 1]);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
            const uint32_t low = uint32_t(p[i + 2] << 8 | p[i + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c == 0 || (c >= 0xD800 && c < 0xE000))
            continue;  // a lone surrogate is no character
        appendUtf8(out, c);
    }
    return out;
}

// Names of platform 1 are 8-bit text: plain ASCII is all we take of them.
std::string fromEightBit(const unsigned char* p, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        if (p[i] >= 0x20 && p[i] < 0x80)
            out += char(p[i]);
    }
    return out;
}

// How much a naming record is worth as the family name; 0 when not at all.
int score(uint16_t platform, uint16_t encoding, uint16_t language)
{
    if (platform == 3 && (encoding == 1 || encoding == 10))
        return language == 0x409 ? 4 : 3;  // platform 3, UTF-16, US English first
    if (platform == 0)
        return 2;  // platform 0, UTF-16
    if (platform == 1 && encoding == 0)
        return 1;  // platform 1, 8-bit text
    return 0;
}

}  // namespace

namespace {

// Where the naming table lies: false when the font directory does not say.
bool locateNameTable(const Bytes& bytes, uint32_t& offset, uint32_t& length)
{
    uint32_t tag = 0;
    if (!bytes.u32(0, tag))
        return false;
    size_t font = 0;
    if (tag == 0x74746366) {  // 'ttcf': a collection; its first font
        uint32_t first = 0;
        if (!bytes.u32(12, first))
            return false;
        font = first;
    }
    uint16_t tables = 0;
    if (!bytes.u16(font + 4, tables))
        return false;
    for (uint16_t i = 0; i < tables; ++i) {
        const size_t record = font + 12 + size_t(i) * 16;
        uint32_t recordTag = 0;
        if (!bytes.u32(record, recordTag))
            return false;
        if (recordTag == 0x6E616D65)  // 'name'
            return bytes.u32(record + 8, offset) && bytes.u32(record + 12, length) && length > 0;
    }
    return false;
}

std::string familyFromNameTable(const Bytes& table)
{
    uint16_t count = 0;
    uint16_t stringsAt = 0;
    if (!table.u16(2, count) || !table.u16(4, stringsAt))
        return {};
    std::string best;
    int bestScore = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t record = 6 + size_t(i) * 12;
        uint16_t platform = 0, encoding = 0, language = 0, nameId = 0, length = 0, offset = 0;
        if (!table.u16(record, platform) || !table.u16(record + 2, encoding) || !table.u16(record + 4, language)
            || !table.u16(record + 6, nameId) || !table.u16(record + 8, length) || !table.u16(record + 10, offset))
            break;
        const int worth = nameId == kFamilyNameId ? score(platform, encoding, language) : 0;
        const size_t start = size_t(stringsAt) + offset;
        if (worth <= bestScore || !table.range(start, length))
            continue;
        std::string name = platform == 1 ? fromEightBit(table.at(start), length) : fromUtf16(table.at(start), length);
        if (!name.empty()) {
            best = std::move(name);
            bestScore = worth;
        }
    }
    return best;
}

// Reads up to `length` bytes at `offset`; fewer at the end of the file.
std::vector<unsigned char> readAt(std::ifstream& in, uint64_t offset, size_t length)
{
    std::vector<unsigned char> bytes(length);
    in.clear();
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(length));
    bytes.resize(in ? length : size_t(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

}  // namespace

std::string fontFamilyNameFromBytes(const unsigned char* data, size_t size)
{
    const Bytes bytes(data, size);
    uint32_t offset = 0;
    uint32_t length = 0;
    if (!locateNameTable(bytes, offset, length) || !bytes.range(offset, length))
        return {};
    return familyFromNameTable(Bytes(bytes.at(offset), length));
}

std::string fontFamilyName(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // The directory of a font (or of a collection's first font) lies near
    // the start; the naming table wherever the directory says.
    const std::vector<unsigned char> head = readAt(in, 0, kHeadBytes);
    uint32_t offset = 0;
    uint32_t length = 0;
    if (!locateNameTable(Bytes(head.data(), head.size()), offset, length) || length > kMaxNameTable)
        return {};
    const std::vector<unsigned char> table = readAt(in, offset, length);
    if (table.size() != length)
        return {};
    return familyFromNameTable(Bytes(table.data(), table.size()));
}

}  // namespace media
