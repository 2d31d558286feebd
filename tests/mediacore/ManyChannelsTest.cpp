// Sound of many channels that names none of them (a WAV without a channel
// mask): kept where the target holds them, mixed down where it does not, and
// refused, saying so, where nothing tells where the channels go.
#include "EngineTestSupport.h"
#include "common/ChannelFixtures.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
