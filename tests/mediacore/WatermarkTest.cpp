// Image and text watermarks: where they land, how transparent they are and
// during which frames, on a grey 160x120 picture of 15 frames (0.04 s each).
#include "PictureTestSupport.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr int kTolerance = 24;  // 4:2:0 chroma at the edges of a mark

// Builds the record for an image watermark. The struct is zeroed first, so any field not set here
// reaches the engine as 0. snprintf cuts a path that is too long to fit the buffer and still ends
// it with a null. `start` and `end` are in microseconds on the input's timeline, and an `end` of 0
// runs the mark to the end of the file (see end_zero_means_to_the_end).
IMAGE_WATERMARK_PARAM imageMark(const QString& path, RECT rect, int transparence = 0, int64_t start = 0,
                                int64_t end = 0)
{
    IMAGE_WATERMARK_PARAM mark;
    std::memset(&mark, 0, sizeof mark);
    std::snprintf(mark.path, sizeof mark.path, "%s", utf8(path).constData());
    mark.rect = rect;
    mark.transparence = transparence;
    mark.start_time = start;
    mark.end_time = end;
    return mark;
}

// Whether frame `i` shows the magenta mark at the centre of (40,30)-(80,60).
bool marked(const fixtures::DecodedPictures& pictures, int i)
{
    // (60,45) is the middle of that rectangle, so the 4:2:0 chroma at the mark's edges cannot blur
    // the colour checked here.
    return colourDistance(pictures.rgb(i, 60, 45), kMagenta) <= kTolerance;
}

// The rectangle is left, top, right, bottom: x from 40 to 80 and y from 30 to 60. Each frame is
// checked at two points just inside opposite corners and at four points 3 pixels outside each
// side, far enough from the edge that the chroma blur stays within kTolerance.
TEST(ImageWatermark, CoversItsRectangleOnly)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("image.mkv");
    ASSERT_EQ(convertLossless(fixtures::greyMkv(), output,
                              [](MediaConvertHandle job) {
                                  EXPECT_EQ(apiMediaConvertAddImageWatermask(
                                                job, imageMark(fixtures::magentaPng(), {40, 30, 80, 60})),
                                            1);
                              }),
              1);
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    // The grey source has 15 frames, and with no cut every one of them must come through.
    ASSERT_EQ(pictures.frames.size(), 15);
    for (int i = 0; i < pictures.frames.size(); ++i) {
        // Corners just inside and just outside the rectangle.
        EXPECT_LE(colourDistance(pictures.rgb(i, 41, 31), kMagenta), kTolerance) << i;
        EXPECT_LE(colourDistance(pictures.rgb(i, 78, 58), kMagenta), kTolerance) << i;
        EXPECT_LE(colourDistance(pictures.rgb(i, 37, 45), kGrey), kTolerance) << i;
        EXPECT_LE(colourDistance(pictures.rgb(i, 60, 27), kGrey), kTolerance) << i;
        EXPECT_LE(colourDistance(pictures.rgb(i, 83, 45), kGrey), kTolerance) << i;
        EXPECT_LE(colourDistance(pictures.rgb(i, 60, 63), kGrey), kTolerance) << i;
    }
}

TEST(ImageWatermark, TransparencyMixesWithThePicture)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("half.mkv");
    ASSERT_EQ(convertLossless(
                  fixtures::greyMkv(), output,
                  [](MediaConvertHandle job) {
                      // A transparence of 50 should give an even mix of the mark and the picture
                      // below it.
                      apiMediaConvertAddImageWatermask(job, imageMark(fixtures::magentaPng(), {40, 30, 80, 60}, 50));
                  }),
              1);
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    ASSERT_FALSE(pictures.frames.isEmpty());
    // The expected colour is the mean of 255/0/255 and 128 on each channel: (255+128)/2 = 191,
    // 128/2 = 64, 191.
    const std::array<int, 3> half{(255 + 128) / 2, 128 / 2, (255 + 128) / 2};
    EXPECT_LE(colourDistance(pictures.rgb(0, 60, 45), half), kTolerance);
}

// One row of the span table. Times are in microseconds, and `expected` has one entry per output
// frame, so its length must equal the number of frames left after any cut.
struct SpanCase {
    const char* label;
    int64_t cutStart, cutStop;  // 0, 0: no cut
    int64_t start, end;         // the mark's span on the input's timeline
    QList<bool> expected;       // per output frame
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.label; }

class SpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanTest, MarkShowsOnlyInsideItsSpan)
{
    const SpanCase& c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath("span.mkv");
    ASSERT_EQ(convertLossless(fixtures::greyMkv(), output,
                              [&](MediaConvertHandle job) {
                                  // A cutStop of 0 means no cut, so a 0, 0 row converts the whole
                                  // file.
                                  if (c.cutStop > 0)
                                      apiMediaConvertSetCutTime(job, c.cutStart, c.cutStop);
                                  apiMediaConvertAddImageWatermask(
                                      job, imageMark(fixtures::magentaPng(), {40, 30, 80, 60}, 0, c.start, c.end));
                              }),
              1);
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    // A cut sets how many frames come out: 0.2 to 0.6 s at 0.04 s a frame gives 10, and 0.2 to 0.4
    // s gives 5.
    ASSERT_EQ(pictures.frames.size(), c.expected.size());
    QList<bool> found;
    for (int i = 0; i < pictures.frames.size(); ++i)
        found.append(marked(pictures, i));
    EXPECT_EQ(found, c.expected);
}

// Short names so each row of the table below reads as a strip of frames, X where the mark shows.
const bool X = true, o = false;

// Worked example for inside_the_file: 0.2 s is frame 5 and 0.4 s is frame 10, so frames 5 to 9 are
// marked. In through_a_cut, output frame 3 is input 0.32 s, the first frame at or after 0.3 s, and
// output frame 7 is input 0.48 s, the last frame before 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Watermark, SpanTest,
    ::testing::Values(SpanCase{"inside_the_file", 0, 0, 200000, 400000, {o, o, o, o, o, X, X, X, X, X, o, o, o, o, o}},
                      SpanCase{
                          "end_zero_means_to_the_end", 0, 0, 400000, 0, {o, o, o, o, o, o, o, o, o, o, X, X, X, X, X}},
                      // Spans are times of the input: frame 0 of the output is 0.2 s of the input.
                      SpanCase{"through_a_cut", 200000, 600000, 300000, 500000, {o, o, o, X, X, X, X, X, o, o}},
                      // What the app hands over for a cut file: the cut range itself.
                      SpanCase{"the_cut_range", 200000, 400000, 200000, 400000, {X, X, X, X, X}}),
    [](const auto& info) { return std::string(info.param.label); });

// A text watermark drawn by a test callback: an opaque box of the record's
// colour over the record's rectangle (measured from the bottom), at the alpha
// its transparency gives, premultiplied.
std::atomic<int> g_calls{0};
// The size of the last buffer the callback was given. These are atomics so the test body can read
// them after the conversion, whichever thread ran the callback.
std::atomic<int> g_width{0};
std::atomic<int> g_height{0};

// fontclr is read with red in the top byte, then green, then blue, and each is premultiplied by
// alpha and written as B, G, R, A. Rows are flipped, so y counts up from the bottom. Example:
// 0xFF000000 at transparence 0 gives alpha 255 and bytes {0, 0, 255, 255}; at 50 it gives alpha
// 127 and {0, 0, 127, 127}.
void drawBox(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param)
{
    ++g_calls;
    g_width = width;
    g_height = height;
    // Integer arithmetic: transparence 50 gives 255*50/100 = 127, not 127.5.
    const unsigned alpha = unsigned(255 * (100 - param.transparence) / 100);
    const uint8_t bgra[4] = {uint8_t(((param.fontclr >> 8) & 0xFF) * alpha / 255),
                             uint8_t(((param.fontclr >> 16) & 0xFF) * alpha / 255),
                             uint8_t(((param.fontclr >> 24) & 0xFF) * alpha / 255), uint8_t(alpha)};
    for (int y = param.rect.top; y < param.rect.bottom; ++y) {
        for (int x = param.rect.left; x < param.rect.right; ++x) {
            // Parts of the rectangle that lie outside the buffer are skipped, so a rectangle
            // larger than the picture never writes past the end of `pixels`.
            if (x >= 0 && x < width && y >= 0 && y < height)
                std::memcpy(pixels + (size_t(height - 1 - y) * width + x) * 4, bgra, 4);
        }
    }
}

// Counts the call and leaves the buffer as handed over. NothingDrawnLeavesThePicture expects this
// to leave the picture unchanged.
void drawNothing(int32_t, int32_t, uint8_t*, TEXT_WATERMARK_PARAM) { ++g_calls; }

// The text, font and size are fixed here; only the rectangle, colour and transparence vary between
// tests.
TEXT_WATERMARK_PARAM textMark(RECT rect, uint32_t colour, int transparence)
{
    TEXT_WATERMARK_PARAM mark;
    std::memset(&mark, 0, sizeof mark);
    std::snprintf(mark.text, sizeof mark.text, "%s", "mark");
    std::snprintf(mark.szFontName, sizeof mark.szFontName, "%s", "DejaVu Sans");
    mark.rect = rect;
    mark.fontclr = colour;
    mark.fontsize = 20;
    mark.transparence = transparence;
    return mark;
}

TEST(TextWatermark, DrawnOnceAndLaidWhereTheRecordSays)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("text.mkv");
    // g_calls is shared by every test in this file, so each test resets it before converting.
    g_calls = 0;
    // Box from 20 to 60 across and 10 to 40 up from the bottom: rows 80 to 109 from the top.
    ASSERT_EQ(convertLossless(
                  fixtures::greyMkv(), output,
                  [](MediaConvertHandle job) {
                      // The callback is set before the mark is added. With no callback set, adding
                      // a text mark fails (see text_without_callback).
                      apiMediaConvertSetDrawTextCallback(drawBox);
                      EXPECT_EQ(apiMediaConvertAddTextWatermask(job, textMark({20, 10, 60, 40}, 0xFF000000u, 0)), 1);
                  }),
              1);
    // One call for a 15-frame file: the text is drawn once and that one drawing is laid on every
    // frame.
    EXPECT_EQ(g_calls.load(), 1);
    EXPECT_EQ(g_width.load(), 160);
    EXPECT_EQ(g_height.load(), 120);
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    ASSERT_EQ(pictures.frames.size(), 15);
    // The first and last frames are checked as samples: points inside the box at rows 82 and 107,
    // and points just outside it above, below, left and right.
    for (int i : {0, 14}) {
        EXPECT_LE(colourDistance(pictures.rgb(i, 22, 82), kRed), kTolerance);
        EXPECT_LE(colourDistance(pictures.rgb(i, 57, 107), kRed), kTolerance);
        EXPECT_LE(colourDistance(pictures.rgb(i, 40, 76), kGrey), kTolerance);
        EXPECT_LE(colourDistance(pictures.rgb(i, 40, 113), kGrey), kTolerance);
        EXPECT_LE(colourDistance(pictures.rgb(i, 16, 95), kGrey), kTolerance);
        EXPECT_LE(colourDistance(pictures.rgb(i, 64, 95), kGrey), kTolerance);
    }
}

TEST(TextWatermark, PremultipliedDrawingBlendsAndFollowsTheTurnedPicture)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("turned.mkv");
    g_calls = 0;
    ASSERT_EQ(convertLossless(fixtures::greyMkv(), output,
                              [](MediaConvertHandle job) {
                                  // Turning by 90 swaps the sides, so the callback should get a
                                  // 120x160 buffer.
                                  apiMediaConvertSetRotateAngle(job, 90);
                                  apiMediaConvertSetDrawTextCallback(drawBox);
                                  apiMediaConvertAddTextWatermask(job, textMark({0, 0, 120, 20}, 0xFF000000u, 50));
                              }),
              1);
    EXPECT_EQ(g_calls.load(), 1);
    // The callback draws on the picture as turned: 120 wide, 160 high.
    EXPECT_EQ(g_width.load(), 120);
    EXPECT_EQ(g_height.load(), 160);
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    ASSERT_FALSE(pictures.frames.isEmpty());
    // 50% of red over grey: (255+128)/2 = 191, then 128/2 = 64 for both green and blue.
    const std::array<int, 3> half{(255 + 128) / 2, 128 / 2, 128 / 2};
    // Rect rows 0 to 19 from the bottom become rows 140 to 159 of the 160-row picture. Row 150
    // falls in that band and row 130 is above it.
    EXPECT_LE(colourDistance(pictures.rgb(0, 60, 150), half), kTolerance);  // the bottom band
    EXPECT_LE(colourDistance(pictures.rgb(0, 60, 130), kGrey), kTolerance);
}

TEST(TextWatermark, NothingDrawnLeavesThePicture)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("none.mkv");
    g_calls = 0;
    ASSERT_EQ(convertLossless(fixtures::greyMkv(), output,
                              [](MediaConvertHandle job) {
                                  apiMediaConvertSetDrawTextCallback(drawNothing);
                                  apiMediaConvertAddTextWatermask(job, textMark({0, 0, 50, 50}, 0xFF000000u, 0));
                              }),
              1);
    EXPECT_EQ(g_calls.load(), 1);
    // Comparing the decoded yuv420p frames exactly, not within kTolerance, shows that an untouched
    // buffer changes no pixel at all.
    EXPECT_EQ(fixtures::decodePictures(output, "yuv420p").frames,
              fixtures::decodePictures(fixtures::greyMkv(), "yuv420p").frames);
}

// A text file named as a picture, in `folder`.
QString wordsNamedPng(const QTemporaryDir& folder)
{
    // It uses EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions
    // that return void.
    QFile file(folder.filePath("notes.png"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are words, not pixels");
    return file.fileName();
}

// Watermarks that cannot be honoured make Start fail and leave nothing.
TEST(Watermark, Refusals)
{
    QTemporaryDir folder;
    const QString notAnImage = wordsNamedPng(folder);
    // Each case sets one watermark that the engine should not accept. For most of them the add
    // call itself must also return a negative value.
    const struct {
        const char* label;
        std::function<void(MediaConvertHandle)> set;
    } cases[] = {
        {"unknown_image",
         [&](MediaConvertHandle job) {
             EXPECT_LT(apiMediaConvertAddImageWatermask(job, imageMark(folder.filePath("missing.png"), {0, 0, 8, 8})),
                       0);
         }},
        {"not_an_image",
         [&](MediaConvertHandle job) {
             apiMediaConvertAddImageWatermask(job, imageMark(notAnImage, {0, 0, 8, 8}));
         }},
        {"empty_rectangle",
         [](MediaConvertHandle job) {
             // The left and right edges are both 10, so the rectangle is zero pixels wide.
             EXPECT_LT(apiMediaConvertAddImageWatermask(job, imageMark(fixtures::magentaPng(), {10, 10, 10, 20})), 0);
         }},
        {"transparency_out_of_range",
         [](MediaConvertHandle job) {
             // 101 is past the top of the 0 to 100 range that the transparency tests use.
             EXPECT_LT(apiMediaConvertAddImageWatermask(job, imageMark(fixtures::magentaPng(), {0, 0, 8, 8}, 101)), 0);
         }},
        {"span_ending_before_it_starts",
         [](MediaConvertHandle job) {
             // The span starts at 0.3 s and ends at 0.1 s.
             EXPECT_LT(apiMediaConvertAddImageWatermask(
                           job, imageMark(fixtures::magentaPng(), {0, 0, 8, 8}, 0, 300000, 100000)),
                       0);
         }},
        {"text_without_callback",
         [](MediaConvertHandle job) {
             // Clears any callback that an earlier test in the same process left in place.
             apiMediaConvertSetDrawTextCallback(nullptr);
             EXPECT_LT(apiMediaConvertAddTextWatermask(job, textMark({0, 0, 8, 8}, 0, 0)), 0);
         }},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so "nothing written" is judged for that case alone.
        QTemporaryDir outputs;
        EXPECT_EQ(convertLossless(fixtures::greyMkv(), outputs.filePath("out.mkv"), c.set), MEDIACORE_FAILED)
            << c.label;
        EXPECT_TRUE(folderEntries(outputs.path()).isEmpty()) << c.label;
    }
}

// A picture the conversion would not draw is refused when it is set, as the
// watermark it is: never taken, to fail Start later as a damaged input.
TEST(Watermark, APictureThatWillNotBeDrawnIsRefusedWhenSet)
{
    QTemporaryDir folder;
    const QString words = wordsNamedPng(folder);
    // 16384 x 16384: a real PNG (of one bit per pixel, so that it stays small
    // in memory), made by Qt because the ffmpeg command will not make a
    // picture that large either.
    const QString huge = folder.filePath("huge.png");
    {
        // Format_Mono is one bit per pixel, so 16384 x 16384 takes 32 MiB here instead of
        // gigabytes.
        QImage picture(16384, 16384, QImage::Format_Mono);
        ASSERT_FALSE(picture.isNull());
        picture.fill(0);
        ASSERT_TRUE(picture.save(huge, "PNG"));
    }
    // Confirms that the saved file's header really states the full size before the engine is asked
    // about it.
    ASSERT_EQ(QImageReader(huge).size(), QSize(16384, 16384));
    for (const QString& path : {words, huge}) {
        SCOPED_TRACE(path.toStdString());
        QTemporaryDir outputs;
        MediaConvertHandle job = prepareConversion(fixtures::greyMkv(), outputs.filePath("out.mkv"), {});
        EXPECT_LT(apiMediaConvertAddImageWatermask(job, imageMark(path, {0, 0, 8, 8})), 0);
        const char* detail = nullptr;
        // The reason is recorded on the job as soon as the add call is refused, before Start is
        // ever called.
        EXPECT_EQ(apiMediaConvertGetFailure(job, &detail), MEDIACORE_REASON_EDITS);
        EXPECT_NE(std::string(detail ? detail : "").find("watermark image"), std::string::npos) << detail;
        // The refusal stays on the job: Start still fails afterwards and reports the same reason.
        EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_FAILED);
        EXPECT_EQ(apiMediaConvertGetFailure(job, nullptr), MEDIACORE_REASON_EDITS);
        apiMediaConvertClose(job);
        EXPECT_TRUE(folderEntries(outputs.path()).isEmpty());
    }
}

}  // namespace
