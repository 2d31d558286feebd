// Files whose timestamps jump hours ahead at one packet: the conversion ends
// with an output as long as the source (or its kept range) and at most a
// frame more, and fills no jump with repeated pictures; a stream that pauses
// while another plays on has not jumped. ffprobe and the ffmpeg command
// judge the output.
#include "EngineTestSupport.h"
#include "common/JumpedTimestamps.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr double kFrame = 1.0 / 25;  // every fixture runs at 25 fps
// The fixtures convert to well under a megabyte; a conversion that has
// written this much is running away.
constexpr qint64 kRunaway = 4 * 1024 * 1024;

struct JumpCase {
    const char* label;
    fixtures::JumpedContainer container;
    std::optional<std::pair<int64_t, int64_t>> cut;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.label; }

// How many pictures of `path` repeat the one before exactly, as the ffmpeg
// command decodes them.
int repeatedPictures(const QString& path)
{
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(path, QStringLiteral("gray"));
    int repeated = 0;
    for (qsizetype i = 1; i < pictures.frames.size(); ++i)
        repeated += pictures.frames[i] == pictures.frames[i - 1] ? 1 : 0;
    return repeated;
}

class JumpedTimestamps : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpedTimestamps, OutputKeepsTheSourceLengthWithoutRepeatedPictures)
{
    const JumpCase& c = GetParam();
    QTemporaryDir folder;
    const fixtures::JumpedFile file = fixtures::jumpedTimestampFile(c.container, folder.path());
    ASSERT_FALSE(file.damaged.isEmpty());
    ASSERT_GT(fixtures::latestPacketSeconds(file.damaged), 1000.0) << "the fixture carries its jump";
    const ProbedMedia source = ffprobe(file.clean);
    ASSERT_TRUE(source.video());
    const double length = c.cut ? double(c.cut->second - c.cut->first) / 1e6 : source.duration;

    const QString out = folder.filePath("out");
    QDir().mkpath(out);
    const QString output = out + "/converted.mp4";
    ConvertRequest request;
    request.cut = c.cut;
    MediaConvertHandle job = prepareConversion(file.damaged, output, request);
    bool ranAway = false;
    const int32_t result = convertUnlessRunningAway(job, out, kRunaway, ranAway);
    apiMediaConvertClose(job);
    ASSERT_FALSE(ranAway) << "still writing past " << kRunaway << " bytes";
    ASSERT_EQ(result, 1);

    // As long as the source, at most a frame more, and nothing of it lost.
    const ProbedMedia probed = ffprobe(output, true);
    ASSERT_TRUE(probed.ok && probed.video() && probed.audio());
    EXPECT_LE(probed.duration, length + kFrame + 0.03);
    for (const ProbedStream* stream : {probed.video(), probed.audio()}) {
        EXPECT_LE(stream->duration, length + kFrame + 0.03) << stream->codecType.toStdString();
        EXPECT_GE(stream->duration, length - 2 * kFrame) << stream->codecType.toStdString();
    }
    const int frames = qRound(length * 25);
    EXPECT_GE(probed.video()->packets, frames - 1);
    EXPECT_LE(probed.video()->packets, frames + 1);
    EXPECT_EQ(repeatedPictures(output), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Containers, JumpedTimestamps,
    ::testing::Values(JumpCase{"flv", fixtures::JumpedContainer::Flv, std::nullopt},
                      JumpCase{"mpeg_ts", fixtures::JumpedContainer::MpegTs, std::nullopt},
                      JumpCase{"mpeg_ps", fixtures::JumpedContainer::MpegPs, std::nullopt},
                      JumpCase{"mpeg_ts_kept_range", fixtures::JumpedContainer::MpegTs,
                               std::make_pair<int64_t, int64_t>(0, 3000000)}),
    [](const auto& info) { return std::string(info.param.label); });

// A picture that stops for 12 s while its sound plays on, as a screen
// recording of a still screen or a stream's frozen picture leaves it: no
// jump, the pause is kept (its last picture shown on), and the pictures
// after it come at their own times, with their sound.
struct PauseCase {
    const char* label;
    const char* extension;
    QStringList codecs;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.label; }

class PausedPicture : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PausedPicture, IsKeptWhileTheSoundPlaysOn)
{
    const PauseCase& c = GetParam();
    const QString source = fixtures::mediaFixture(
        {QStringLiteral("paused-picture"), QString::fromLatin1(c.extension),
         QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=20", "-f", "lavfi", "-i",
                     "sine=frequency=440:sample_rate=44100:duration=20", "-vf", "select='lt(t,4)+gte(t,16)'",
                     "-fps_mode", "passthrough"}
             + c.codecs});
    ASSERT_FALSE(source.isEmpty());
    ASSERT_EQ(fixtures::decodedLength(source).pictures, 200) << "4 s of pictures, 12 s of pause, 4 s of pictures";

    QTemporaryDir folder;
    const QString output = folder.filePath("converted.mp4");
    ASSERT_EQ(convertFile(source, output), 1);
    // At the constant rate of the output, the pause is its last picture repeated.
    const fixtures::DecodedLength written = fixtures::decodedLength(output);
    EXPECT_NEAR(written.pictures, 500, 1);
    EXPECT_NEAR(written.soundSeconds, 20, 0.1);
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.video());
    EXPECT_NEAR(probed.video()->duration, 20, kFrame + 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Containers, PausedPicture,
    ::testing::Values(PauseCase{"mkv", "mkv", {"-c:v", "libx264", "-g", "25", "-c:a", "aac"}},
                      PauseCase{"mpeg_ts", "ts", {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpegts"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
