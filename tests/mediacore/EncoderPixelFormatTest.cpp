// The pictures encoders get: 4:2:0 with 8 bits whatever the source holds
// (4:4:4, RGB, 10-bit 4:2:2), so that H.264 and HEVC come out in profiles
// every player takes; only a codec that cannot take 4:2:0 gets another format.
#include "EngineTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A lossless source in `pixelFormat`.
QString source(const char* pixelFormat)
{
    return fixtures::mediaFixture(
        {QString("source-") + pixelFormat,
         "mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=0.4", "-pix_fmt", pixelFormat, "-c:v", "ffv1"}});
}

struct FormatCase {
    const char* label;
    std::function<QString()> fixture;
    const char* vcodec;
    const char* extension;
    const char* pixelFormat;  // what ffprobe reports for the output
    const char* profile;      // what ffprobe reports, or null for no check
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

class EncoderPixelFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EncoderPixelFormatTest, encoderGetsWhatPlayersTake)
{
    const FormatCase& c = GetParam();
    const QString input = c.fixture();
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath(QString("out.") + c.extension);
    ConvertRequest request;
    request.vcodec = c.vcodec;
    ASSERT_EQ(convertFile(input, output, request), 1);
    const ProbedStream* video = ffprobe(output).video();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->raw.value("pix_fmt").toString().toStdString(), c.pixelFormat);
    if (c.profile) {
        EXPECT_EQ(video->raw.value("profile").toString().toStdString(), c.profile);
    }
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(output, &errors)) << qPrintable(errors);
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, EncoderPixelFormatTest,
    ::testing::Values(
        FormatCase{"yuv444_h264", [] { return source("yuv444p"); }, "libx264", "mp4", "yuv420p", "High"},
        FormatCase{"rgb_h264", [] { return source("gbrp"); }, "libx264", "mp4", "yuv420p", "High"},
        FormatCase{"ten_bit_422_h264", [] { return source("yuv422p10le"); }, "libx264", "mkv", "yuv420p", "High"},
        FormatCase{"yuv444_h264_source", fixtures::oddSizeMp4, "libx264", "mp4", "yuv420p", "High"},
        FormatCase{"yuv444_hevc", [] { return source("yuv444p"); }, "libx265", "mp4", "yuv420p", "Main"},
        FormatCase{"rgb_hevc", [] { return source("gbrp"); }, "hevc", "mkv", "yuv420p", "Main"},
        FormatCase{"rgb_vp9", [] { return source("gbrp"); }, "libvpx-vp9", "webm", "yuv420p", nullptr},
        // A codec without 4:2:0 keeps the format nearest the source's.
        FormatCase{"rgb_qtrle_stays_rgb", [] { return source("gbrp"); }, "qtrle", "mov", "rgb24", nullptr},
        // A codec that only compresses without loss keeps every pixel, chroma included.
        FormatCase{"yuv444_ffv1_stays_444", [] { return source("yuv444p"); }, "ffv1", "mkv", "yuv444p", nullptr}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.label); });

}  // namespace
