// A kept range of a file, in the containers users bring: the output holds
// every picture of the range, from the one at its start, in order, with its
// sound. MPEG-TS and MPEG-PS have no index, so a seek there lands near the
// start rather than on the key picture before it. Judged by ffprobe and by
// the pictures the ffmpeg command decodes.
#include "EngineTestSupport.h"
#include "common/FlashAndBeep.h"
#include "common/NumberedPictures.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr double kFrame = 1.0 / 25;

struct RangeCase {
    const char* label;
    const char* container;  // the source's extension
    int64_t start, stop;    // microseconds
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.label; }

// How many pictures of `path` start before `time` (seconds from the file's start).
int picturesBefore(const QList<double>& times, double fileStart, double time)
{
    int count = 0;
    for (double t : times)
        count += t - fileStart < time - 1e-6 ? 1 : 0;
    return count;
}

class KeptRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(KeptRange, OutputHoldsEveryPictureOfTheRangeWithItsSound)
{
    const RangeCase& c = GetParam();
    const QString source = fixtures::numberedPictures(c.container);
    ASSERT_FALSE(source.isEmpty());
    const QList<double> times = fixtures::pictureTimes(source);
    const double fileStart = ffprobe(source).raw.value("format").toObject().value("start_time").toString().toDouble();
    const int first = picturesBefore(times, fileStart, double(c.start) / 1e6);
    const int expected = picturesBefore(times, fileStart, double(c.stop) / 1e6) - first;
    ASSERT_GT(expected, 25);

    QTemporaryDir folder;
    const QString output = folder.filePath("kept.mp4");
    ConvertRequest request;
    request.videoKbps = 4000;  // the greys come out as they went in
    request.cut = std::make_pair(c.start, c.stop);
    ASSERT_EQ(convertFile(source, output, request), 1);

    const QList<int> numbers = fixtures::numbersShown(output);
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers.first(), first % fixtures::kNumberedCycle) << "the first picture is the one at the range start";
    EXPECT_NEAR(numbers.size(), expected, 1) << "every picture of the range";
    for (qsizetype i = 1; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], (numbers[i - 1] + 1) % fixtures::kNumberedCycle) << "picture " << i << " follows";

    const double length = double(c.stop - c.start) / 1e6;
    const ProbedMedia probed = ffprobe(output, true);
    ASSERT_TRUE(probed.ok && probed.video() && probed.audio());
    EXPECT_NEAR(probed.duration, length, kFrame + 0.03);
    EXPECT_NEAR(probed.video()->packets, expected, 1);
    // The sound covers the range as the pictures do: none lost at its start.
    EXPECT_NEAR(probed.audio()->duration, length, kFrame + 0.03);
}

INSTANTIATE_TEST_SUITE_P(
    Containers, KeptRange,
    ::testing::Values(RangeCase{"ts_from_a_key_picture", "ts", 1000000, 4000000},
                      RangeCase{"ts_between_key_pictures", "ts", 1320000, 3000000},
                      RangeCase{"ts_late_in_the_file", "ts", 2600000, 4600000},
                      RangeCase{"ps_between_key_pictures", "mpg", 1320000, 3000000},
                      RangeCase{"ps_from_a_key_picture", "mpg", 1000000, 4000000},
                      RangeCase{"mp4_between_key_pictures", "mp4", 1320000, 3000000},
                      RangeCase{"mkv_between_key_pictures", "mkv", 1320000, 3000000}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
