// Pixels that are not square: a frame at the picture's own size, handed over
// or not, keeps them as they are (the whole frame filled, shown as the
// picture is), also turned and cropped; another size is filled with square
// pixels, the picture fitted inside. Judged by ffprobe's display aspect and
// the ffmpeg command's cropdetect.
#include "PictureTestSupport.h"
#include "common/QtPrinters.h"

#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// 192x144 test pattern with pixels 4:3 wide: shown 256x144, 16:9.
QString widePixels()
{
    return fixtures::mediaFixture({"wide-pixels-192x144",
                                   "mkv",
                                   {"-f", "lavfi", "-i", "testsrc2=s=192x144:r=25:d=0.2", "-vf", "setsar=4/3",
                                    "-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

struct AspectCase {
    const char* label;
    int width = 0;  // the frame size asked for; 0 asks none
    int height = 0;
    int rotation = 0;
    std::optional<RECT> crop;
    QSize written;
    const char* aspect;  // ffprobe's display aspect
    const char* bars;    // what cropdetect finds
};

void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.label; }

class SampleAspectTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(SampleAspectTest, ShownAsThePictureIs)
{
    const AspectCase& c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath("out.mkv");
    ASSERT_EQ(convertLossless(widePixels(), output,
                              [&](MediaConvertHandle job) {
                                  if (c.width > 0)
                                      apiMediaConvertSetVideoFrameSize(job, c.width, c.height);
                                  apiMediaConvertSetRotateAngle(job, c.rotation);
                                  if (c.crop)
                                      apiMediaConvertSetCropSize(job, *c.crop);
                              }),
              1);
    const ProbedStream* video = ffprobe(output).video();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(QSize(video->width, video->height), c.written);
    EXPECT_EQ(video->raw.value("display_aspect_ratio").toString(), QString::fromLatin1(c.aspect));
    EXPECT_EQ(fixtures::detectedCrop(output), QString::fromLatin1(c.bars));
}

INSTANTIATE_TEST_SUITE_P(
    Picture, SampleAspectTest,
    ::testing::Values(AspectCase{"no_size", 0, 0, 0, {}, {192, 144}, "16:9", "192:144:0:0"},
                      AspectCase{"its_own_size", 192, 144, 0, {}, {192, 144}, "16:9", "192:144:0:0"},
                      AspectCase{"turned_at_its_own_size", 144, 192, 90, {}, {144, 192}, "9:16", "144:192:0:0"},
                      // 96x144 of pixels 4:3 wide is shown 128x144.
                      AspectCase{"cropped", 0, 0, 0, RECT{48, 0, 48, 0}, {96, 144}, "8:9", "96:144:0:0"},
                      AspectCase{"turned_and_cropped", 0, 0, 270, RECT{0, 48, 0, 48}, {144, 96}, "9:8", "144:96:0:0"},
                      // Square pixels: 16:9 fills 256x144, and lies in 256x192 between bars.
                      AspectCase{"another_size_of_its_shape", 256, 144, 0, {}, {256, 144}, "16:9", "256:144:0:0"},
                      AspectCase{"another_size", 256, 192, 0, {}, {256, 192}, "4:3", "256:144:0:24"}),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.label); });

}  // namespace
