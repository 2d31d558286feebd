// Interlaced camera and tape recordings converted to H.264 in MP4: every
// picture leaves whole, with either field first, whether the stream tells
// its field order or only its decoded pictures do, and whatever chroma
// layout it came in (DV's 4:1:1 and 4:2:0, a camera's 4:2:2). The ffmpeg
// command's idet filter judges the output, as it judges the ffmpeg
// command's own yadif (4 of 100 pictures).
#include "EngineTestSupport.h"
#include "common/InterlacedRecordings.h"
#include "common/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct InterlacedCase {
    const char* label;  // with the field shown first
    std::function<QString()> recording;
};

void PrintTo(const InterlacedCase& c, std::ostream* os) { *os << c.label; }

class InterlacedSources : public ::testing::TestWithParam<InterlacedCase> {};

TEST_P(InterlacedSources, ConvertedToMp4EveryPictureIsWhole)
{
    const InterlacedCase& c = GetParam();
    const QString recording = c.recording();
    ASSERT_FALSE(recording.isEmpty());
    const ProbedMedia source = ffprobe(recording, true);
    ASSERT_TRUE(source.ok && source.video());
    const qint64 pictures = source.video()->packets;
    ASSERT_GE(pictures, 100);
    // The source is woven from two fields.
    const fixtures::FieldDetection woven = fixtures::detectFields(recording);
    ASSERT_GE(woven.interlaced, pictures * 9 / 10) << "progressive " << woven.progressive;

    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.mp4"));
    ConvertRequest request;
    request.vcodec = QStringLiteral("h264");
    request.acodec = QStringLiteral("aac");
    ASSERT_EQ(convertFile(recording, output, request), 1);

    const ProbedMedia probed = ffprobe(output, true);
    ASSERT_TRUE(probed.ok && probed.video());
    EXPECT_EQ(probed.video()->packets, pictures) << "one picture a frame";
    const fixtures::FieldDetection fields = fixtures::detectFields(output);
    EXPECT_LE(fields.interlaced * 20, pictures)
        << fields.interlaced << " of " << pictures << " pictures interlaced, " << fields.progressive << " progressive, "
        << fields.undetermined << " undetermined";
    EXPECT_EQ(probed.video()->raw.value("field_order").toString(), "progressive");
}

using fixtures::Pattern;

INSTANTIATE_TEST_SUITE_P(
    Recordings, InterlacedSources,
    ::testing::Values(
        InterlacedCase{"NtscDvBottomFirst", [] { return fixtures::ntscDv(QStringLiteral("dv")); }},
        InterlacedCase{"NtscDvInAviBottomFirst", [] { return fixtures::ntscDv(QStringLiteral("avi")); }},
        InterlacedCase{"PalDvBottomFirst", [] { return fixtures::palDv(); }},
        InterlacedCase{"PalDvBarsBottomFirst", [] { return fixtures::palDv(Pattern::TestSrc); }},
        InterlacedCase{"CameraMxf422TopFirst", [] { return fixtures::interlacedMxf(QStringLiteral("960x540")); }},
        InterlacedCase{"CameraMxf422BarsTopFirst",
                       [] { return fixtures::interlacedMxf(QStringLiteral("720x576"), Pattern::TestSrc); }}),
    [](const ::testing::TestParamInfo<InterlacedCase>& info) { return std::string(info.param.label); });

}  // namespace
