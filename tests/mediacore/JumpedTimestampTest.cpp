// Files whose timestamps jump hours ahead at one packet: the conversion ends
// with an output as long as the source (or its kept range) and at most a
// frame more, and fills no jump with repeated pictures. ffprobe and the
// ffmpeg command judge the output.
#include "EngineTestSupport.h"
#include "common/JumpedTimestamps.h"

#include <QDirIterator>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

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

qint64 bytesIn(const QString& folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden); it.hasNext();)
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// Start's result; a job still writing past kRunaway bytes is stopped and
// counted as running away.
int32_t convertUnlessRunningAway(MediaConvertHandle job, const QString& folder, bool& ranAway)
{
    std::atomic<int32_t> result{0};
    std::atomic<bool> done{false};
    std::thread start([&] {
        result = apiMediaConvertStart(job);
        done = true;
    });
    ranAway = false;
    while (!done) {
        if (!ranAway && bytesIn(folder) > kRunaway) {
            ranAway = true;
            apiMediaConvertStop(job);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    start.join();
    return result;
}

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
    const int32_t result = convertUnlessRunningAway(job, out, ranAway);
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

}  // namespace
