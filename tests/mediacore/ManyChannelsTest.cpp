// Sound of many channels that names none of them (a WAV without a channel
// mask): kept where the target holds them, mixed down where it does not, and
// refused, saying so, where nothing tells where the channels go.
#include "EngineTestSupport.h"
#include "common/ChannelFixtures.h"
#include "common/SoundLevels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

namespace fixtures {
void PrintTo(ChannelMask mask, std::ostream* os) { *os << (mask == ChannelMask::none ? "no mask" : "lowest-bit mask"); }
}  // namespace fixtures

namespace {

// Channels up to this count get places when the file names none
// (ChannelLayout::withChannels), so they can always be mixed.
constexpr int ChannelLayoutPlaces = 28;

TEST(ManyChannels, UnplacedChannelsAreKeptMixedDownOrRefusedWithTheirReason)
{
    struct Case {
        const char* label;
        int channels;
        const char* extension;
        ConvertRequest request;
        int outputChannels;  // 0: refused
    };
    ConvertRequest mp3;  // as the mp3 preset asks
    mp3.acodec = "mp3";
    mp3.channels = 2;
    mp3.sampleRate = 44100;
    const Case cases[] = {
        {"9 to mp3 in stereo", 9, "mp3", mp3, 2}, {"9 to m4a, whose AAC holds at most 7.1", 9, "m4a", {}, 8},
        {"9 to wav, kept", 9, "wav", {}, 9},      {"16 to flac, which holds at most 8", 16, "flac", {}, 8},
        {"64 to wav, kept", 64, "wav", {}, 64},   {"64 to mp3 in stereo: no places to mix them by", 64, "mp3", mp3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder;
        const QString input = fixtures::unplacedChannelsWav(c.channels);
        ASSERT_FALSE(input.isEmpty());
        ASSERT_EQ(ffprobe(input).audio()->channels, c.channels);
        const QString output = folder.filePath(QStringLiteral("out.") + c.extension);
        MediaConvertHandle job = prepareConversion(input, output, c.request);
        const int32_t result = apiMediaConvertStart(job);
        const char* detail = nullptr;
        const int32_t reason = apiMediaConvertGetFailure(job, &detail);
        const QString said = QString::fromUtf8(detail ? detail : "");
        apiMediaConvertClose(job);
        if (c.outputChannels == 0) {
            EXPECT_EQ(result, MEDIACORE_FAILED);
            EXPECT_EQ(reason, MEDIACORE_REASON_CHANNELS) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("%1 channels").arg(c.channels))) << said.toStdString();
            EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
            continue;
        }
        EXPECT_EQ(result, 1) << said.toStdString();
        const ProbedMedia probed = ffprobe(output);
        if (!probed.ok || !probed.audio()) {
            ADD_FAILURE() << "no sound written";
            continue;
        }
        EXPECT_EQ(probed.audio()->channels, c.outputChannels);
        EXPECT_NEAR(probed.duration, 0.5, 0.05);
        EXPECT_TRUE(fixtures::decodesCleanly(output));
    }
}

// Every count a WAV can hold, without a mask and with one filled from its
// lowest bit (ten channels then name a side without its pair, which the
// resampler refuses to mix), into the targets a user picks most: each
// converts, mixed down where the target holds fewer, or fails for its
// channels, never for a reason it cannot name. Up to the 28 channels that
// get places each must convert, past them each is refused. One case per
// target, mask and range of counts, so that ctest runs them side by side.
struct ChannelTarget {
    const char* extension;
    bool mp3Preset;  // the request is the mp3 preset's, which names two channels
    int most;        // channels the target keeps at most
};
struct CountRange {
    int from;
    int to;
};
void PrintTo(const ChannelTarget& t, std::ostream* os) { *os << t.extension; }
void PrintTo(const CountRange& r, std::ostream* os) { *os << r.from << " to " << r.to; }

const ChannelTarget kChannelTargets[] = {{"m4a", false, 8}, {"mp3", true, 2}, {"mp4", false, 8}};
// The counts that convert spread over three cases; the refusals are quick.
const CountRange kCountRanges[] = {{1, 8}, {9, 16}, {17, 24}, {25, 64}};

class EveryCountFromOneTo64
    : public ::testing::TestWithParam<std::tuple<ChannelTarget, fixtures::ChannelMask, CountRange>> {};

TEST_P(EveryCountFromOneTo64, ConvertsOrFailsForItsChannels)
{
    const auto& [target, mask, range] = GetParam();
    ConvertRequest request;
    if (target.mp3Preset) {  // as the mp3 preset asks
        request.acodec = "mp3";
        request.channels = 2;
        request.sampleRate = 44100;
    }
    QTemporaryDir folder;
    QStringList refused;
    for (int channels = range.from; channels <= range.to; ++channels) {
        const QString input = fixtures::shortChannelsWav(channels, mask);
        ASSERT_FALSE(input.isEmpty()) << channels;
        const QString label = QStringLiteral("%1 channels, %2 mask, to %3")
                                  .arg(channels)
                                  .arg(mask == fixtures::ChannelMask::none ? "no" : "lowest-bit")
                                  .arg(target.extension);
        SCOPED_TRACE(label.toStdString());
        const QString output = folder.filePath(QStringLiteral("%1.%2").arg(channels).arg(target.extension));
        MediaConvertHandle job = prepareConversion(input, output, request);
        const int32_t result = apiMediaConvertStart(job);
        const char* detail = nullptr;
        const int32_t reason = apiMediaConvertGetFailure(job, &detail);
        const std::string said = detail ? detail : "";
        apiMediaConvertClose(job);
        if (result != 1) {
            EXPECT_GT(channels, ChannelLayoutPlaces) << "refused: " << said;
            EXPECT_EQ(reason, MEDIACORE_REASON_CHANNELS) << said;
            EXPECT_NE(said.find(std::to_string(channels) + " channels"), std::string::npos) << said;
            refused << label;
            continue;
        }
        const ProbedMedia probed = ffprobe(output);
        if (!probed.ok || !probed.audio()) {
            ADD_FAILURE() << "no sound written";
            continue;
        }
        const int written = probed.audio()->channels;
        // AAC also holds the 16 channels of FFmpeg's hexadecagonal layout.
        const int expected = target.mp3Preset ? target.most : std::min(channels, target.most);
        EXPECT_TRUE(written == expected || (channels == 16 && written == 16)) << written << " channels written";
        EXPECT_NEAR(probed.duration, 0.2, 0.05);
    }
    // What nothing tells places for: more than 28 channels mixed down.
    const int unplaced = std::max(0, range.to - std::max(range.from - 1, ChannelLayoutPlaces));
    EXPECT_EQ(refused.size(), unplaced) << refused.join(QStringLiteral("\n")).toStdString();
}

std::string countsCaseName(
    const ::testing::TestParamInfo<std::tuple<ChannelTarget, fixtures::ChannelMask, CountRange>>& info)
{
    const auto& [target, mask, range] = info.param;
    return std::string(target.extension) + (mask == fixtures::ChannelMask::none ? "_unmasked_" : "_lowest_bits_")
           + std::to_string(range.from) + "_to_" + std::to_string(range.to);
}

INSTANTIATE_TEST_SUITE_P(ManyChannels, EveryCountFromOneTo64,
                         ::testing::Combine(::testing::ValuesIn(kChannelTargets),
                                            ::testing::Values(fixtures::ChannelMask::none,
                                                              fixtures::ChannelMask::lowestBits),
                                            ::testing::ValuesIn(kCountRanges)),
                         countsCaseName);

// Sound without a mask of 28 channels gets every place FFmpeg names, the
// heights and wides among them, which FFmpeg's own mix would drop. Mixed
// into stereo each channel is heard, at -6 dB or louder on its loudest
// side, but for the two LFEs, which a mix leaves out.
TEST(ManyChannels, EveryChannelButTheLfesIsHeardInAStereoMix)
{
    // Where ChannelLayout::withChannels(28) puts the LFEs: the usual LFE
    // fourth, the second after the wides and direct surrounds.
    const QList<int> lfes{3, 22};
    ConvertRequest mp3;  // as the mp3 preset asks
    mp3.acodec = "mp3";
    mp3.channels = 2;
    mp3.sampleRate = 44100;
    QTemporaryDir folder;
    for (int channel = 0; channel < 28; ++channel) {
        SCOPED_TRACE(QStringLiteral("channel %1 of 28").arg(channel).toStdString());
        const QString input = fixtures::oneChannelSounding(28, channel);
        ASSERT_FALSE(input.isEmpty());
        const QString output = folder.filePath(QStringLiteral("%1.mp3").arg(channel));
        ASSERT_EQ(convertFile(input, output, mp3), 1);
        const double source = fixtures::toneLevels(input, fixtures::kCentreTone).value(channel, -1000);
        const QList<double> sides = fixtures::toneLevels(output, fixtures::kCentreTone);
        ASSERT_EQ(sides.size(), 2);
        const double loudest = std::max(sides[0], sides[1]) - source;
        if (lfes.contains(channel)) {
            EXPECT_LT(loudest, -60.0);
        } else {
            EXPECT_GT(loudest, -6.75);
            EXPECT_LT(loudest, 0.75);
        }
    }
}

}  // namespace
