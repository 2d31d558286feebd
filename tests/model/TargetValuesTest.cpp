/*
 * Tests for how TargetSettings texts become TargetValues, and for the kept length and size
 * estimate of an entry. values() reads each setting by its own rule, and frameSizeOf parses a size
 * text. frameSizeFor fills a zero dimension from the source file. keptSeconds measures the cut
 * range, or what lies outside it, and estimatedSize multiplies those seconds by the rates of the
 * streams the output holds and by 0.125.
 */
#include "model/KeptLength.h"
#include "model/TargetSettings.h"

#include <gtest/gtest.h>

// Each setting read by its one rule: blank or absent is not given, numbers
// are leading numbers, "WxH" splits at the x, "Custom" asks for the custom size.
TEST(TargetValues, EachSettingReadByItsRule)
{
    TargetSettings s;
    s._extNameSelectTitle = " ";
    s._vcodecSelectTitle = "h264";
    s._resolutionSelectTitle = "1280x720";
    s._framerateSelectTitle = "29.97";
    // Only the leading whole number is read: "1000.9" gives 1000, so the fraction is dropped, not
    // rounded.
    s._bitateSelectTitle = "1000.9";
    s._acodecSelectTitle = QString();
    s._achannelSelectTitle = "2(Stereo)";
    s._asamplerateSelectTitle = "0";
    s._abitateSelectTitle = "128";
    const TargetValues v = s.values();
    EXPECT_TRUE(v.extension.isEmpty());
    EXPECT_EQ(v.videoCodec, "h264");
    EXPECT_FALSE(v.frameSize.custom);
    EXPECT_EQ(v.frameSize.width, 1280);
    EXPECT_EQ(v.frameSize.height, 720);
    EXPECT_DOUBLE_EQ(v.fps, 29.97);
    EXPECT_EQ(v.videoBitrate, 1000);
    EXPECT_TRUE(v.audioCodec.isEmpty());
    EXPECT_EQ(v.channels, 2);
    EXPECT_EQ(v.sampleRate, 0);
    EXPECT_EQ(v.audioBitrate, 128);

    struct Case {
        const char* setting;
        TargetFrameSize size;
    };
    // "Custom" sets only the custom mark, with zero sizes. "0" and a blank both give all zeros.
    // "640x0" keeps the width and leaves the height at 0.
    const Case sizes[] = {
        {"Custom", {true, 0, 0}}, {"0", {false, 0, 0}}, {" ", {false, 0, 0}}, {"640x0", {false, 640, 0}}};
    for (const Case& c : sizes) {
        const TargetFrameSize size = TargetSettings::frameSizeOf(c.setting);
        EXPECT_EQ(size.custom, c.size.custom) << c.setting;
        EXPECT_EQ(size.width, c.size.width) << c.setting;
        EXPECT_EQ(size.height, c.size.height) << c.setting;
    }

    FileData source;
    source.width = 320;
    source.height = 240;
    int32_t width = 0, height = 0;
    s._resolutionSelectTitle = "640x0";
    // A zero dimension is taken from the source. With "640x0" on a 320x240 source the width stays
    // 640 and the height becomes 240; it is not scaled to keep the source's proportions.
    s.values().frameSizeFor(source, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 240);
}

TEST(KeptLength, TheRangeOrWhatLiesAroundIt)
{
    // The entry has both a picture and sound, an mp4 target, a 10 second duration and rates of 900
    // and 100, so the whole entry counts for 10 s.
    SimpleData entry;
    entry.sourceData.exist = 1;
    entry.sourceData.a_exist = 1;
    entry.targetData.extension = "mp4";
    entry.targetData.duration = 10;
    entry.targetData.bitrate = 900;
    entry.targetData.a_bitrate = 100;
    EXPECT_DOUBLE_EQ(keptSeconds(entry), 10);  // no range
    // The range is given in millionths of a second: 5000000 − 2000000 gives 3 seconds.
    entry.cutTimeRange_start = 2000000;
    entry.cutTimeRange_stop = 5000000;
    EXPECT_DOUBLE_EQ(keptSeconds(entry), 3);
    // 3 s × (900 + 100) × 0.125 = 375: both rates count, because mp4 holds a picture and the
    // source has sound.
    EXPECT_DOUBLE_EQ(estimatedSize(entry), 3 * 1000 * 0.125);
    // With this flag set, what lies outside the range is kept instead of the range itself: 10 − 3
    // = 7 seconds.
    entry.isTrimFanxuan = true;
    EXPECT_DOUBLE_EQ(keptSeconds(entry), 7);
    // keptLength is usable at compile time, so both of its modes are checked with static_assert.
    static_assert(keptLength<qint64>(10, 3, true) == 7 && keptLength<qint64>(10, 3, false) == 3);
}

// Only the streams the output holds count: the video rate where the source
// has a picture and the target's format holds one, the audio rate where the
// source has sound.
TEST(KeptLength, EstimateCountsTheStreamsTheOutputHolds)
{
    struct Case {
        const char* label;
        int video, audio;
        const char* extension;
        double rate;
    };
    // Expected rates: mp3, m4a and wav hold no picture, so only the audio 100 counts. A source
    // without a picture gives 100, and one without sound gives 900. An extension the table does
    // not know counts both streams, giving 1000.
    const Case cases[] = {
        {"picture and sound to mp4", 1, 1, "mp4", 1000},
        {"picture and sound to mp3", 1, 1, "mp3", 100},
        {"picture and sound to m4a", 1, 1, "m4a", 100},
        {"picture and sound to wav", 1, 1, "wav", 100},
        {"sound only to mp4", 0, 1, "mp4", 100},
        {"sound only to mkv", 0, 1, "mkv", 100},
        {"picture only to mkv", 1, 0, "mkv", 900},
        {"a format the engine does not write", 1, 1, "nosuchformat", 1000},
    };
    for (const Case& c : cases) {
        SimpleData entry;
        entry.sourceData.exist = c.video;
        entry.sourceData.a_exist = c.audio;
        entry.targetData.extension = QString::fromLatin1(c.extension);
        entry.targetData.duration = 10;
        entry.targetData.bitrate = 900;
        entry.targetData.a_bitrate = 100;
        // Each case runs for 10 s, so for example mp4 with both streams gives 10 × 1000 × 0.125 =
        // 1250.
        EXPECT_DOUBLE_EQ(estimatedSize(entry), 10 * c.rate * 0.125) << c.label;
    }
}
