// Surround sound with a centre channel (3.0 to 7.1, from PCM, FLAC, AAC or
// Vorbis) mixed into stereo or mono: the centre reaches each side at -3 dB and
// the fronts keep their level, whatever the source's samples are (integer
// ones were once scaled down by the sum of the mix's gains: 7.1 into stereo
// put the centre 13 dB too low). In mono the two sides of that mix add at
// -3 dB each: the centre keeps its level there, the fronts are 3 dB lower.
// Loud sound that the mix sums past full scale is held under it, never
// clipped. Levels are measured by the ffmpeg command.
#include "EngineTestSupport.h"
#include "common/ChannelFixtures.h"
#include "common/SoundLevels.h"

#include <QHash>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// Every layout below starts FL, FR, FC (fixtures::frontsAndCentre).
using fixtures::kCentreTone;
using fixtures::kLeftTone;
using fixtures::kRightTone;

struct Layout {
    const char* name;
    int channels;
};
const Layout k30{"3.0", 3};
const Layout k51{"5.1", 6};
const Layout k51Side{"5.1(side)", 6};
const Layout k61{"6.1", 7};
const Layout k71{"7.1", 8};

struct Source {
    const char* name;
    const char* extension;
    QStringList codec;  // the ffmpeg command's options
};
const Source kPcm16{"pcm16", "wav", {"-c:a", "pcm_s16le"}};
const Source kPcm24{"pcm24", "wav", {"-c:a", "pcm_s24le"}};
const Source kFlac{"flac", "flac", {"-c:a", "flac"}};
const Source kAac{"aac", "mkv", {"-c:a", "aac", "-b:a", "384k"}};
const Source kVorbis{"vorbis", "mka", {"-c:a", "libvorbis"}};

struct Target {
    const char* name;
    const char* extension;
    ConvertRequest request;
    bool lossy;
};
ConvertRequest request(const char* codec, int channels, int sampleRate = 0)
{
    ConvertRequest r;
    r.acodec = codec;
    r.channels = channels;
    r.sampleRate = sampleRate;
    return r;
}
const Target kMp3Stereo{"mp3_stereo", "mp3", request("mp3", 2, 44100), true};  // as the mp3 preset asks
const Target kMp3Mono{"mp3_mono", "mp3", request("mp3", 1, 44100), true};
const Target kAacStereo{"m4a_stereo", "m4a", request("aac", 2), true};
const Target kWavStereo{"wav_stereo", "wav", request("pcm_s16le", 2), false};
const Target kWavMono{"wav_mono", "wav", request("pcm_s16le", 1), false};

struct MixCase {
    Layout layout;
    Source source;
    Target target;
};

std::string caseName(const MixCase& c)
{
    QString name = QStringLiteral("%1_%2_to_%3").arg(c.layout.name, c.source.name, c.target.name);
    name.replace(QStringLiteral("."), QStringLiteral("_")).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return name.toStdString();
}
void PrintTo(const MixCase& c, std::ostream* os) { *os << caseName(c); }

// The mix as a table of gains in dB: the gain from each source tone into
// each output channel; nullopt where the tone must not be heard.
struct Gain {
    int frequency;
    int channel;
    std::optional<double> dB;
};
QList<Gain> expectedGains(int outputChannels)
{
    if (outputChannels == 1)
        return {{kCentreTone, 0, 0.0}, {kLeftTone, 0, -3.0}, {kRightTone, 0, -3.0}};
    return {{kCentreTone, 0, -3.0},       {kCentreTone, 1, -3.0}, {kLeftTone, 0, 0.0},
            {kLeftTone, 1, std::nullopt}, {kRightTone, 1, 0.0},   {kRightTone, 0, std::nullopt}};
}

class SurroundMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(SurroundMix, CentreAtMinus3dBPerSideFrontsWhole)
{
    const MixCase& c = GetParam();
    const QString input =
        fixtures::frontsAndCentre(c.layout.name, c.layout.channels, c.source.extension, c.source.codec);
    ASSERT_FALSE(input.isEmpty());
    ASSERT_EQ(ffprobe(input).audio()->channels, c.layout.channels);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.") + c.target.extension);
    ASSERT_EQ(convertFile(input, output, c.target.request), 1);
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok && probed.audio());
    ASSERT_EQ(probed.audio()->channels, c.target.request.channels);

    // Each tone as it is in its own channel of the source (FL, FR, FC), by
    // the same measure: the gains compare like with like.
    const QHash<int, int> sourceChannel{{kLeftTone, 0}, {kRightTone, 1}, {kCentreTone, 2}};
    const double tolerance = c.target.lossy ? 0.75 : 0.25;
    for (const int frequency : {kCentreTone, kLeftTone, kRightTone}) {
        const QList<double> before = fixtures::toneLevels(input, frequency);
        const QList<double> after = fixtures::toneLevels(output, frequency);
        ASSERT_EQ(before.size(), c.layout.channels);
        ASSERT_EQ(after.size(), c.target.request.channels);
        const double source = before[sourceChannel[frequency]];
        for (const Gain& gain : expectedGains(c.target.request.channels)) {
            if (gain.frequency != frequency)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 Hz into channel %2").arg(frequency).arg(gain.channel).toStdString());
            if (gain.dB)
                EXPECT_NEAR(after[gain.channel] - source, *gain.dB, tolerance);
            else
                EXPECT_LT(after[gain.channel] - source, -40.0);
        }
    }
}

// Every layout from every kind of source into stereo MP3, the way a user
// met it; then the other targets from a few.
std::vector<MixCase> mixCases()
{
    std::vector<MixCase> cases;
    for (const Layout& layout : {k30, k51, k51Side, k61, k71})
        for (const Source& source : {kPcm16, kPcm24, kFlac, kAac, kVorbis})
            cases.push_back({layout, source, kMp3Stereo});
    for (const Layout& layout : {k51, k71})
        for (const Source& source : {kPcm16, kAac})
            for (const Target& target : {kMp3Mono, kAacStereo, kWavStereo, kWavMono})
                cases.push_back({layout, source, target});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, SurroundMix, ::testing::ValuesIn(mixCases()),
                         [](const ::testing::TestParamInfo<MixCase>& info) { return caseName(info.param); });

class LoudSurroundMix : public ::testing::TestWithParam<MixCase> {};

// Fronts near full scale and every other channel but the LFE loud too: the
// mix sums to over twice full scale. What comes out reaches close to full
// scale (it is not scaled down by the mix's gains) and no sample is clipped.
TEST_P(LoudSurroundMix, ReachesFullScaleWithoutClipping)
{
    const MixCase& c = GetParam();
    QList<fixtures::ChannelTone> tones(c.layout.channels, {1600, 0.7});
    tones[0] = {kLeftTone, 0.99};
    tones[1] = {kRightTone, 0.99};
    tones[2] = {kCentreTone, 0.7};
    tones[3] = {};  // LFE, which a mix leaves out
    const QString input = fixtures::placedTones(c.layout.name, tones, c.source.extension, c.source.codec);
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.") + c.target.extension);
    ASSERT_EQ(convertFile(input, output, c.target.request), 1);
    const fixtures::SoundPeaks peaks = fixtures::soundPeaks(output);
    ASSERT_TRUE(peaks.ok);
    EXPECT_EQ(peaks.atFullScale, 0) << "of " << peaks.samples << " samples";
    EXPECT_LT(peaks.peakDb, -0.05);
    EXPECT_GT(peaks.peakDb, -1.5);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LoudSurroundMix,
                         ::testing::Values(MixCase{k71, kPcm16, kMp3Stereo}, MixCase{k71, kPcm16, kWavStereo},
                                           MixCase{k71, kAac, kMp3Stereo}, MixCase{k71, kAac, kWavStereo},
                                           MixCase{k51, kFlac, kWavMono}),
                         [](const ::testing::TestParamInfo<MixCase>& info) { return caseName(info.param); });

}  // namespace
