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
    const Case sizes[] = {
        {"Custom", {true, 0, 0}}, {"0", {false, 0, 0}}, {" ", {false, 0, 0}}, {"640x0", {false, 640, 0}}};
    for (const Case& c : sizes) {
        const TargetFrameSize size = TargetSettings::frameSizeOf(c.setting);
        EXPECT_EQ(size.custom, c.size.custom) << c.setting;
        EXPECT_EQ(size.width, c.size.width) << c.setting;
        EXPECT_EQ(size.height, c.size.height) << c.setting;
    }
}
