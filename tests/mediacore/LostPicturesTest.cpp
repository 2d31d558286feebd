// Sources that say they hold a picture stream whose pictures never show
// (damaged parameter sets, edit lists, lacing): a target that holds pictures
// fails for a damaged source and leaves nothing, where it once wrote the
// sound alone and called it done; a sound-only target still gets the sound.
// Judged by ffprobe and the ffmpeg command.
#include "EngineTestSupport.h"
#include "common/LostPictures.h"

#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

namespace fixtures {
void PrintTo(PictureDamage damage, std::ostream* os) { *os << damagedPictures(damage).label; }
}  // namespace fixtures

namespace {

constexpr double kSeconds = 4;  // what every fixture holds of picture and sound

// The fixture is what its name says: ffprobe still finds its picture
// stream, and the ffmpeg command decodes not one picture of it.
void checkFixture(const fixtures::DamagedPictures& file)
{
    ASSERT_FALSE(file.clean.isEmpty()) << file.label << ": the ffmpeg command made no fixture";
    ASSERT_FALSE(file.damaged.isEmpty()) << file.label << ": the patch found nothing to patch in "
                                         << file.clean.toStdString();
    const std::string name = file.damaged.toStdString();
    ASSERT_NE(ffprobe(file.damaged).video(), nullptr) << "the fixture " << name << " no longer says it has pictures";
    ASSERT_LE(fixtures::decodedLength(file.damaged).pictures, 0) << "the fixture " << name << " still shows pictures";
}

struct Target {
    const char* extension;
    ConvertRequest request;
};

ConvertRequest preset(const char* vcodec, const char* acodec)
{
    ConvertRequest r;
    if (vcodec)
        r.vcodec = vcodec;
    r.acodec = acodec;
    r.channels = 2;
    r.sampleRate = 44100;
    r.audioKbps = 128;
    return r;
}

// The MP4 preset, and MKV at "Keep original" (every setting unset).
const Target kPictureTargets[] = {{"mp4", preset("h264", "aac")}, {"mkv", {}}};

class LostPicturesTest : public ::testing::TestWithParam<std::tuple<fixtures::PictureDamage, int>> {};

TEST_P(LostPicturesTest, APictureTargetFailsForADamagedSourceAndLeavesNothing)
{
    const fixtures::DamagedPictures file = fixtures::damagedPictures(std::get<0>(GetParam()));
    checkFixture(file);
    const Target& target = kPictureTargets[std::get<1>(GetParam())];
    QTemporaryDir folder;
    MediaConvertHandle job =
        prepareConversion(file.damaged, folder.filePath(QStringLiteral("out.") + target.extension), target.request);
    EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_FAILED);
    const char* detail = nullptr;
    EXPECT_EQ(apiMediaConvertGetFailure(job, &detail), MEDIACORE_REASON_INPUT_DAMAGED) << (detail ? detail : "");
    apiMediaConvertClose(job);
    const QStringList left = folderEntries(folder.path());
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
    for (const QString& name : left) {
        const ProbedMedia probed = ffprobe(folder.filePath(name));
        ADD_FAILURE() << name.toStdString() << " holds " << probed.duration << " s"
                      << (probed.video() ? " with pictures" : " without pictures");
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, LostPicturesTest,
                         ::testing::Combine(::testing::ValuesIn(fixtures::kPictureDamages),
                                            ::testing::Range(0, int(std::size(kPictureTargets)))),
                         [](const auto& info) {
                             const Target& target = kPictureTargets[std::get<1>(info.param)];
                             return std::string(fixtures::damagedPictures(std::get<0>(info.param)).label) + "_to_"
                                    + target.extension + (target.request.acodec ? "_preset" : "_keep_original");
                         });

class LostPicturesSoundTest : public ::testing::TestWithParam<fixtures::PictureDamage> {};

// The sound of such a file is whole: a sound-only target takes it.
TEST_P(LostPicturesSoundTest, ASoundTargetStillGetsTheSound)
{
    const fixtures::DamagedPictures file = fixtures::damagedPictures(GetParam());
    checkFixture(file);
    QTemporaryDir folder;
    const QString output = folder.filePath("out.mp3");
    ASSERT_EQ(convertFile(file.damaged, output, preset(nullptr, "mp3")), 1);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"out.mp3"});
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.video(), nullptr);
    ASSERT_NE(probed.audio(), nullptr);
    EXPECT_EQ(probed.audio()->codecName, "mp3");
    EXPECT_NEAR(fixtures::decodedLength(output).soundSeconds, kSeconds, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Damages, LostPicturesSoundTest, ::testing::ValuesIn(fixtures::kPictureDamages),
                         [](const auto& info) { return std::string(fixtures::damagedPictures(info.param).label); });

// An honest file whose pictures end after 1 s, its sound after 4: a kept
// range after the pictures' end holds sound alone, as the file does there,
// and that is no damage.
TEST(LostPictures, ARangeAfterThePicturesEndIsItsSoundAlone)
{
    const QString source = fixtures::mediaFixture(
        {"pictures-1s-sound-4s",
         "mp4",
         {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi", "-i", "sine=duration=4",
          "-threads", "1", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}});
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath("out.mp4");
    ConvertRequest request = preset("h264", "aac");
    request.cut = std::make_pair(int64_t(2000000), int64_t(3000000));
    ASSERT_EQ(convertFile(source, output, request), 1);
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.video(), nullptr);
    ASSERT_NE(probed.audio(), nullptr);
    EXPECT_NEAR(fixtures::decodedLength(output).soundSeconds, 1.0, 0.1);
}

}  // namespace
