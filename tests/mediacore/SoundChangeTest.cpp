// Sound that changes its rate, layout or sample format mid-stream: broadcast
// recordings that lost packets (the MP2 decoder then reads a few frames from
// false headers) and recordings joined end to end. Each converts to its whole
// length, as the ffmpeg command converts it.
#include "EngineTestSupport.h"
#include "common/LostPackets.h"

#include <gtest/gtest.h>

namespace {

struct Recording {
    const char* name;
    QString (*make)();
};

const Recording kRecordings[] = {
    {"lost_1_percent_seed_1", [] { return fixtures::lostPacketsTs(30, 10, 1); }},
    {"lost_1_percent_seed_9", [] { return fixtures::lostPacketsTs(30, 10, 9); }},
    {"lost_2_percent_seed_2", [] { return fixtures::lostPacketsTs(30, 20, 2); }},
    {"lost_2_percent_seed_7", [] { return fixtures::lostPacketsTs(30, 20, 7); }},
    {"joined_48k_stereo_then_32k_mono", [] { return fixtures::soundChangesTs(); }},
};

class SoundChanges : public ::testing::TestWithParam<Recording> {};

TEST_P(SoundChanges, TheRecordingConvertsWhole)
{
    QTemporaryDir folder;
    const QString input = GetParam().make();
    ASSERT_FALSE(input.isEmpty());
    const QString reference = folder.filePath("by-ffmpeg.mp4");
    ASSERT_TRUE(fixtures::runFfmpeg(
        {"-i", input, "-c:v", "copy", "-c:a", "aac", "-ac", "2", "-ar", "44100", "-f", "mp4", reference}));
    const ProbedMedia expected = ffprobe(reference);
    ASSERT_TRUE(expected.ok && expected.video() && expected.audio());

    ConvertRequest request;  // as the mp4 presets ask
    request.acodec = "aac";
    request.channels = 2;
    request.sampleRate = 44100;
    const QString output = folder.filePath("out.mp4");
    ASSERT_EQ(convertFile(input, output, request), 1);
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok && probed.video() && probed.audio());
    EXPECT_EQ(probed.audio()->sampleRate, 44100);
    EXPECT_EQ(probed.audio()->channels, 2);
    // The sound follows its times to within 0.1 s (AudioChain.h), and is as
    // long as the ffmpeg command makes it to within that and a frame.
    EXPECT_NEAR(probed.duration, expected.duration, 0.15);
    EXPECT_NEAR(probed.audio()->duration, expected.audio()->duration, 0.15);
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(output, &errors)) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Recordings, SoundChanges, ::testing::ValuesIn(kRecordings),
                         [](const ::testing::TestParamInfo<Recording>& info) { return std::string(info.param.name); });

}  // namespace
