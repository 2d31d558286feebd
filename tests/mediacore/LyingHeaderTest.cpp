// Files whose header says they last a second while they hold far more: the
// conversion writes everything that decodes, judged by decoding the source
// and the output with the ffmpeg command, and its progress follows the
// file, not the header: it never runs ahead of the share of the input read.
#include "EngineTestSupport.h"
#include "common/LyingHeaders.h"
#include "common/ProgressPace.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>
#include <vector>

namespace {

struct LyingCase {
    const char* label;
    fixtures::LyingContainer container;
    const char* output;  // the target's extension
};

void PrintTo(const LyingCase& c, std::ostream* os) { *os << c.label; }

class LyingHeaders : public ::testing::TestWithParam<LyingCase> {};

TEST_P(LyingHeaders, EverythingThatDecodesIsConverted)
{
    const LyingCase& c = GetParam();
    const fixtures::LyingFile file = fixtures::lyingHeaderFile(c.container);
    ASSERT_FALSE(file.lying.isEmpty());
    ASSERT_NEAR(ffprobe(file.lying).duration, file.declaredSeconds, 0.05) << "the header carries its length";
    const fixtures::DecodedLength held = fixtures::decodedLength(file.clean);
    ASSERT_GT(held.soundSeconds, 4.9);
    const double length = ffprobe(file.clean).duration;

    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("converted.") + c.output);
    ASSERT_EQ(convertFile(file.lying, output), 1);

    const fixtures::DecodedLength written = fixtures::decodedLength(output);
    EXPECT_EQ(written.pictures, held.pictures);  // -1 for both when there is no picture
    EXPECT_NEAR(written.soundSeconds, held.soundSeconds, 0.1);
    EXPECT_NEAR(ffprobe(output).duration, length, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Containers, LyingHeaders,
                         ::testing::Values(LyingCase{"mkv_to_mp4", fixtures::LyingContainer::Matroska, "mp4"},
                                           LyingCase{"mp4_to_mkv", fixtures::LyingContainer::Mp4, "mkv"},
                                           LyingCase{"flac_to_mp3", fixtures::LyingContainer::Flac, "mp3"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LyingHeaders, ProgressNeverRunsAheadOfTheInputRead)
{
    // 20 s said to be 1 s: a progress measured against the header alone
    // sits at 99 from the first second on, with 95 % of the file unread.
    const fixtures::LyingFile file = fixtures::lyingHeaderFile(fixtures::LyingContainer::Matroska);
    ASSERT_FALSE(file.lying.isEmpty());
    const double size = double(QFileInfo(file.lying).size());
    QTemporaryDir folder;
    MediaConvertHandle job = prepareConversion(file.lying, folder.filePath("converted.mp4"), {});
    const int fd = fixtures::descriptorOf(file.lying);
    ASSERT_GE(fd, 0) << "the job holds its input open once it is given";

    struct Sample {
        int32_t percent;
        double read;  // percent of the input's bytes
    };
    std::vector<Sample> samples;
    std::atomic<int32_t> result{0};
    std::atomic<bool> done{false};
    std::thread start([&] {
        result = apiMediaConvertStart(job);
        done = true;
    });
    while (!done) {
        // Progress first: the bytes read by then are at least those it saw.
        const int32_t percent = apiMediaConvertGetProgress(job);
        const qint64 position = fixtures::readPosition(fd);
        if (position >= 0)
            samples.push_back({percent, double(position) * 100.0 / size});
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    start.join();
    ASSERT_EQ(result.load(), 1);
    EXPECT_EQ(apiMediaConvertGetProgress(job), 100);
    apiMediaConvertClose(job);

    ASSERT_FALSE(samples.empty());
    const Sample ahead = *std::max_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return a.percent - a.read < b.percent - b.read;
    });
    EXPECT_LE(ahead.percent, ahead.read + 10) << "with " << ahead.read << " % of the input read";
    const bool midway =
        std::any_of(samples.begin(), samples.end(), [](const Sample& s) { return s.percent >= 10 && s.percent <= 90; });
    EXPECT_TRUE(midway) << "progress moves with the work, not from nothing to everything";
    EXPECT_NEAR(ffprobe(folder.filePath("converted.mp4")).duration, ffprobe(file.clean).duration, 0.1);
}

}  // namespace
