// A frame size of another shape than the picture's: the picture keeps its
// proportions, fitted inside the frame between black bars, never stretched;
// the same for a cropped picture. Judged on the ffmpeg command's decoding of
// a lossless output.
#include "PictureTestSupport.h"

#include <QRect>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

using Colour = std::array<int, 3>;
constexpr Colour kBlack{0, 0, 0};
constexpr int kTolerance = 40;  // 4:2:0 chroma of pure colours
constexpr int kEdge = 2;        // pixels an edge may move by scaling and chroma

// Quadrants of w x h each: red | lime over blue | white, stored losslessly.
QString quadrants(const char* name, int w, int h)
{
    const QString size = QString("s=%1x%2:r=25:d=0.2").arg(w).arg(h);
    return fixtures::mediaFixture(
        {name,
         "mkv",
         {"-f", "lavfi", "-i",
          "color=c=red:" + size + "[a];color=c=lime:" + size + "[b];color=c=blue:" + size + "[c];color=c=white:" + size
              + "[d];[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack",
          "-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

QString portraitQuadrants() { return quadrants("portrait-quadrants", 60, 120); }  // 120x240
QString wideQuadrants() { return quadrants("wide-quadrants", 96, 54); }           // 192x108, 16:9

struct ShapeCase {
    const char* label;
    std::function<QString()> fixture;
    std::optional<RECT> crop;
    int width;  // the frame size asked for
    int height;
    QRect picture;  // where the whole picture must lie in the frame
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }

class FrameShapeTest : public ::testing::TestWithParam<ShapeCase> {};

bool isBlack(const Colour& c) { return colourDistance(c, kBlack) <= kTolerance; }

// The first of `count` positions whose pixel is nearer `to` than `from`.
int crossing(int count, const Colour& from, const Colour& to, const std::function<Colour(int)>& at)
{
    for (int i = 0; i < count; ++i) {
        if (colourDistance(at(i), to) < colourDistance(at(i), from))
            return i;
    }
    return -1;
}

// The first and last of `count` positions whose pixel is not black.
std::pair<int, int> extent(int count, const std::function<Colour(int)>& at)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (!isBlack(at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

TEST_P(FrameShapeTest, pictureKeepsItsProportionsBetweenBlackBars)
{
    const ShapeCase& c = GetParam();
    const QString input = c.fixture();
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath("shaped.mkv");
    ASSERT_EQ(convertLossless(input, output,
                              [&](MediaConvertHandle job) {
                                  apiMediaConvertSetVideoFrameSize(job, c.width, c.height);
                                  if (c.crop)
                                      apiMediaConvertSetCropSize(job, *c.crop);
                              }),
              1);
    const ProbedStream* video = ffprobe(output).video();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->width, c.width);
    EXPECT_EQ(video->height, c.height);
    const QString sar = video->raw.value("sample_aspect_ratio").toString();
    EXPECT_TRUE(sar.isEmpty() || sar == "1:1") << qPrintable(sar);

    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    ASSERT_FALSE(pictures.frames.isEmpty());
    ASSERT_EQ(pictures.width, c.width);
    ASSERT_EQ(pictures.height, c.height);
    auto at = [&](int x, int y) { return pictures.rgb(0, x, y); };
    const QRect p = c.picture;

    // The picture's edges, on a row and a column through its top-left quarter.
    const int row = p.top() + p.height() / 4;
    const int column = p.left() + p.width() / 4;
    const auto [left, right] = extent(c.width, [&](int x) { return at(x, row); });
    const auto [top, bottom] = extent(c.height, [&](int y) { return at(column, y); });
    EXPECT_NEAR(left, p.left(), kEdge);
    EXPECT_NEAR(right, p.right(), kEdge);
    EXPECT_NEAR(top, p.top(), kEdge);
    EXPECT_NEAR(bottom, p.bottom(), kEdge);

    // Four equal quarters: each colour at its quarter's centre, and the
    // colours change at the picture's middle (give or take the blur of a
    // scaled 4:2:0 edge), not elsewhere.
    const struct {
        const char* where;
        int x, y;
        Colour expected;
    } spots[] = {{"top left", p.left() + p.width() / 4, p.top() + p.height() / 4, kRed},
                 {"top right", p.left() + p.width() * 3 / 4, p.top() + p.height() / 4, kGreen},
                 {"bottom left", p.left() + p.width() / 4, p.top() + p.height() * 3 / 4, kBlue},
                 {"bottom right", p.left() + p.width() * 3 / 4, p.top() + p.height() * 3 / 4, kWhite}};
    for (const auto& spot : spots) {
        const Colour found = at(spot.x, spot.y);
        EXPECT_LE(colourDistance(found, spot.expected), kTolerance)
            << spot.where << ": " << found[0] << "," << found[1] << "," << found[2];
    }
    const int across = std::max(kEdge, p.width() / 40);
    const int down = std::max(kEdge, p.height() / 40);
    EXPECT_NEAR(crossing(c.width, kRed, kGreen, [&](int x) { return at(x, row); }), p.left() + p.width() / 2, across);
    EXPECT_NEAR(crossing(c.height, kRed, kBlue, [&](int y) { return at(column, y); }), p.top() + p.height() / 2, down);

    // The bars are black from the frame's edge to the picture's.
    for (int y : {c.height / 4, c.height / 2, c.height * 3 / 4}) {
        for (int x :
             {0, p.left() / 2, p.left() - kEdge - 1, p.right() + kEdge + 1, (p.right() + c.width) / 2, c.width - 1}) {
            if (x >= 0 && x < c.width && (x < p.left() || x > p.right())) {
                EXPECT_TRUE(isBlack(at(x, y))) << "left or right bar at " << x << "," << y;
            }
        }
    }
    for (int x : {c.width / 4, c.width / 2, c.width * 3 / 4}) {
        for (int y :
             {0, p.top() / 2, p.top() - kEdge - 1, p.bottom() + kEdge + 1, (p.bottom() + c.height) / 2, c.height - 1}) {
            if (y >= 0 && y < c.height && (y < p.top() || y > p.bottom())) {
                EXPECT_TRUE(isBlack(at(x, y))) << "top or bottom bar at " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Picture, FrameShapeTest,
    ::testing::Values(
        // 120x240 into 854x480: 240x480 in the middle (307 rounded to even).
        ShapeCase{"portrait_into_854x480", portraitQuadrants, {}, 854, 480, QRect(306, 0, 240, 480)},
        ShapeCase{"portrait_into_1280x720", portraitQuadrants, {}, 1280, 720, QRect(460, 0, 360, 720)},
        // 64x48 cut to its middle 24x48 has the portrait's shape.
        ShapeCase{"cropped_to_portrait_into_854x480", fixtures::quadrantsMkv, RECT{20, 0, 20, 0}, 854, 480,
                  QRect(306, 0, 240, 480)},
        ShapeCase{"landscape_into_portrait", fixtures::quadrantsMkv, {}, 480, 854, QRect(0, 246, 480, 360)},
        ShapeCase{"wide_into_640x480", wideQuadrants, {}, 640, 480, QRect(0, 60, 640, 360)},
        // 16:9 into 854x480 differs by less than a pixel: no bars.
        ShapeCase{"nearly_the_same_shape_fills", wideQuadrants, {}, 854, 480, QRect(0, 0, 854, 480)},
        ShapeCase{"same_shape_fills", fixtures::quadrantsMkv, {}, 320, 240, QRect(0, 0, 320, 240)}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.label); });

}  // namespace
