#include "jobs/DrawTextToBitmap.h"

#include <QByteArray>
#include <cstring>
#include <gtest/gtest.h>

namespace {
TEXT_WATERMARK_PARAM record(const char* text, uint32_t colour, int transparence, int left, int top, int size = 40)
{
    TEXT_WATERMARK_PARAM param;
    std::memset(&param, 0, sizeof param);
    std::snprintf(param.text, sizeof param.text, "%s", text);
    std::snprintf(param.szFontName, sizeof param.szFontName, "%s", "DejaVu Sans");
    param.fontclr = colour;
    param.transparence = transparence;
    param.fontsize = size;
    param.rect.left = left;
    param.rect.top = top;
    return param;
}

// A frame with guard bytes on both sides, to see that nothing is written outside it.
struct Frame {
    static constexpr int kGuard = 4096;
    int width, height;
    QByteArray bytes;
    Frame(int w, int h, char fill = 0) : width(w), height(h), bytes(kGuard * 2 + w * h * 4, fill)
    {
        std::memset(bytes.data(), 0x5A, kGuard);
        std::memset(bytes.data() + kGuard + w * h * 4, 0x5A, kGuard);
    }
    uint8_t* pixels() { return reinterpret_cast<uint8_t*>(bytes.data() + kGuard); }
    const uint8_t* pixel(int x, int yFromTop) const
    {
        return reinterpret_cast<const uint8_t*>(bytes.constData() + kGuard + (yFromTop * width + x) * 4);
    }
    bool guardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (bytes[i] != 0x5A || bytes[bytes.size() - 1 - i] != 0x5A)
                return false;
        return true;
    }
    int opaquePixels() const
    {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += pixel(x, y)[3] == 255;
        return count;
    }
};
}  // namespace

TEST(DrawTextToBitmap, PureColoursLandInBlueGreenRedAlphaOrder)
{
    struct Case {
        uint32_t word;
        uint8_t bytes[4];
    };
    const Case cases[] = {
        {0xFF000000u, {0, 0, 255, 255}}, {0x0000FF00u, {255, 0, 0, 255}}, {0x00FF0000u, {0, 255, 0, 255}}};
    for (const Case& c : cases) {
        Frame frame(200, 100);
        DrawTextToBitmap(frame.width, frame.height, frame.pixels(), record("IIII", c.word, 0, 10, 20, 60));
        // A fully covered pixel inside the first stem of "I".
        int found = 0;
        for (int y = 0; y < frame.height && !found; ++y)
            for (int x = 0; x < frame.width && !found; ++x)
                if (frame.pixel(x, y)[3] == 255) {
                    EXPECT_EQ(std::memcmp(frame.pixel(x, y), c.bytes, 4), 0) << std::hex << c.word;
                    found = 1;
                }
        EXPECT_TRUE(found);
        EXPECT_TRUE(frame.guardsIntact());
    }
}

TEST(DrawTextToBitmap, TextSitsOnItsBaselineMeasuredFromTheBottom)
{
    Frame frame(300, 200);
    DrawTextToBitmap(frame.width, frame.height, frame.pixels(), record("H", 0xFFFFFF00u, 0, 50, 30, 40));
    // The baseline is 8 pixels above `top`, from the bottom edge: row 200 - 38 = 162 from the top.
    int lowest = -1, leftmost = 1000;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.pixel(x, y)[3] > 128) {
                lowest = std::max(lowest, y);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_NEAR(lowest, 161, 1);
    EXPECT_NEAR(leftmost, 50, 6);  // the glyph's own left bearing
}

TEST(DrawTextToBitmap, NothingDrawnForInvisibleOrEmptyText)
{
    for (const TEXT_WATERMARK_PARAM& param :
         {record("Hello", 0xFF000000u, 100, 10, 10), record("", 0xFF000000u, 0, 10, 10)}) {
        Frame frame(120, 60, 0x11);
        const QByteArray before = frame.bytes;
        DrawTextToBitmap(frame.width, frame.height, frame.pixels(), param);
        EXPECT_EQ(frame.bytes, before);
    }
}

TEST(DrawTextToBitmap, PartialTransparencyAndClipping)
{
    Frame frame(200, 100);
    DrawTextToBitmap(frame.width, frame.height, frame.pixels(), record("IIII", 0xFFFFFF00u, 20, 10, 20, 60));
    int maxAlpha = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            maxAlpha = std::max<int>(maxAlpha, frame.pixel(x, y)[3]);
    EXPECT_NEAR(maxAlpha, 204, 1);  // alpha 0.8

    // Text past every edge is clipped, never written outside the frame.
    for (const auto& [left, top] : {std::pair{-30, -30}, std::pair{150, 95}, std::pair{190, 40}}) {
        Frame edge(200, 100);
        DrawTextToBitmap(edge.width, edge.height, edge.pixels(), record("WWWWWWWW", 0xFF000000u, 0, left, top, 80));
        EXPECT_TRUE(edge.guardsIntact()) << left << "," << top;
    }
    Frame none(0, 0);
    DrawTextToBitmap(0, 0, none.pixels(), record("x", 0xFF000000u, 0, 0, 0));
    DrawTextToBitmap(10, 10, nullptr, record("x", 0xFF000000u, 0, 0, 0));
}

// The text is shaped as one string: characters the named font lacks are drawn
// by a font that has them, never as the font's empty box, so that a Chinese
// text in a Latin font looks the same in the overlay and in the output.
TEST(DrawTextToBitmap, CharactersTheFontLacksComeFromAFallbackFont)
{
    const auto draw = [](const char* text) {
        Frame frame(200, 100);
        DrawTextToBitmap(frame.width, frame.height, frame.pixels(), record(text, 0xFFFFFF00u, 0, 10, 20, 60));
        EXPECT_TRUE(frame.guardsIntact());
        return frame;
    };
    const Frame water = draw("水");
    const Frame seal = draw("印");
    EXPECT_GT(water.opaquePixels(), 50);
    EXPECT_GT(seal.opaquePixels(), 50);
    // Two different characters: two different pictures, not one box twice.
    EXPECT_NE(water.bytes, seal.bytes);
    // A character outside the basic plane (two UTF-16 units) is one glyph.
    const Frame twoUnits = draw("\xF0\x9F\x98\x80");  // U+1F600
    EXPECT_TRUE(twoUnits.guardsIntact());
}

// A face named with its style is drawn in that style: "DejaVu Sans Bold"
// covers more of the frame than "DejaVu Sans" with the same text and size,
// and a name that is a family alone keeps its regular face.
TEST(DrawTextToBitmap, AFaceNamedWithItsStyleIsDrawnInIt)
{
    const auto covered = [](const char* face) {
        Frame frame(400, 80);
        TEXT_WATERMARK_PARAM param = record("IIIIII", 0xFF000000u, 0, 10, 10, 48);
        std::snprintf(param.szFontName, sizeof param.szFontName, "%s", face);
        DrawTextToBitmap(frame.width, frame.height, frame.pixels(), param);
        return frame.opaquePixels();
    };
    const int regular = covered("DejaVu Sans");
    ASSERT_GT(regular, 100);
    EXPECT_GT(covered("DejaVu Sans Bold"), regular * 14 / 10);
    EXPECT_GT(covered("DejaVu Sans Mono Bold"), covered("DejaVu Sans Mono") * 14 / 10);
    EXPECT_EQ(covered("DejaVu Sans Book"), regular);
}
