// The preview of an interlaced recording shows whole pictures: the player's
// pictures, taken one after another by paused seeks at their full shown
// size, are judged by the ffmpeg command's idet filter (at most 5 %
// interlaced), on their luma (see fixtures::detectFields). That they are the
// pictures the conversion writes, PreviewMatchesConversion checks.
#include "common/InterlacedRecordings.h"
#include "mediaplayer/DecodeDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace playertest;

namespace {

struct PreviewCase {
    const char* label;
    std::function<QString()> recording;
    int rate;    // pictures a second
    int height;  // every line of the picture as decoded, none scaled into another
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.label; }

class InterlacedPreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(InterlacedPreview, EveryPictureIsShownWhole)
{
    const PreviewCase& c = GetParam();
    const QString recording = c.recording();
    ASSERT_FALSE(recording.isEmpty());
    const QList<ShownPicture> pictures = ffprobePictures(recording);
    ASSERT_GE(pictures.size(), 100);
    const fixtures::FieldDetection woven = fixtures::detectFields(recording);
    ASSERT_GE(woven.interlaced, pictures.size() * 9 / 10) << "progressive " << woven.progressive;

    DecodeDriver driver(recording, QSize());  // an empty box: the full shown size
    ASSERT_NE(driver.video(), nullptr);
    QList<QImage> shown;
    for (const ShownPicture& picture : pictures) {
        SCOPED_TRACE(testing::Message() << "picture at " << picture.startUs << " us");
        const std::optional<DecodeDriver::Shown> seen = driver.seek(picture.startUs + 1000);
        ASSERT_TRUE(seen);
        ASSERT_NEAR(seen->ptsUs, picture.startUs, 2);
        ASSERT_EQ(seen->image.height(), c.height);
        shown.append(seen->image);
    }
    driver.finish();

    const fixtures::FieldDetection fields = fixtures::detectFields(shown, c.rate);
    EXPECT_LE(fields.interlaced * 20, shown.size())
        << fields.interlaced << " of " << shown.size() << " pictures interlaced, " << fields.progressive
        << " progressive, " << fields.undetermined << " undetermined";
}

using fixtures::Pattern;

INSTANTIATE_TEST_SUITE_P(
    Recordings, InterlacedPreview,
    ::testing::Values(
        // Bars and a counter, which a deinterlacer that keeps more of the
        // other field's lines leaves combed.
        PreviewCase{"NtscDvBars", [] { return fixtures::ntscDv(QStringLiteral("dv"), Pattern::TestSrc); }, 30, 480},
        PreviewCase{"PalDv", [] { return fixtures::palDv(); }, 25, 576},
        PreviewCase{"CameraMxf422Bars",
                    [] { return fixtures::interlacedMxf(QStringLiteral("720x576"), Pattern::TestSrc); }, 25, 576}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.label); });

}  // namespace
