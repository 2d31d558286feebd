// A fragmented MP4 with bits flipped at random, as a failing disk leaves it:
// times that leap thousands of seconds away, in a fragment's base time or a
// packet's composition offset. The conversion ends with at most the
// pictures and the sound the file holds, as the ffmpeg command decodes the
// output, and never fills a leap with repeated pictures or silence.
#include "EngineTestSupport.h"
#include "common/FlippedBits.h"
#include "common/JumpedTimestamps.h"

#include <gtest/gtest.h>

namespace {

// The file converts to well under a megabyte; a conversion that has
// written this much is running away.
constexpr qint64 kRunaway = 8 * 1024 * 1024;
constexpr int kFlippedBits = 1000;

class DamagedFragments : public ::testing::TestWithParam<unsigned> {};

TEST_P(DamagedFragments, EndWithAtMostWhatTheFileHolds)
{
    const QString damaged = fixtures::flippedBits(fixtures::fragmentedMp4(), kFlippedBits, GetParam());
    ASSERT_FALSE(damaged.isEmpty());
    ASSERT_GT(fixtures::latestPacketSeconds(damaged), 3 * fixtures::kFragmentedMp4Seconds)
        << "the fixture " << damaged.toStdString() << " carries no leap";

    QTemporaryDir folder;
    const QString output = folder.filePath("converted.mp4");
    MediaConvertHandle job = prepareConversion(damaged, output, {});
    bool ranAway = false;
    const int32_t result = convertUnlessRunningAway(job, folder.path(), kRunaway, ranAway);
    apiMediaConvertClose(job);
    ASSERT_FALSE(ranAway) << "still writing past " << kRunaway << " bytes";
    ASSERT_EQ(result, 1);

    const fixtures::DecodedLength written = fixtures::decodedLength(output);
    EXPECT_LE(written.pictures, fixtures::kFragmentedMp4Pictures);
    EXPECT_LE(written.soundSeconds, fixtures::kFragmentedMp4Seconds + 0.05);
    // A picture's length at most past what the file holds.
    EXPECT_LE(ffprobe(output).duration, fixtures::kFragmentedMp4Seconds + 0.1);
}

// Seeds whose flips leave packets leaping from 150 s to 40,000 s past the
// file's six seconds (the fixture's bytes are the same on every machine, so
// a seed damages the same bits everywhere).
INSTANTIATE_TEST_SUITE_P(Seeds, DamagedFragments, ::testing::Values(1u, 3u, 7u, 21u, 22u),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

}  // namespace
