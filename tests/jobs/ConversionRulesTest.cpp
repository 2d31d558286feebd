// The rules a conversion follows from an entry and the target settings.
#include "jobs/ConversionRules.h"

#include <gtest/gtest.h>

using namespace conversion;

namespace {
SimpleDataPtr entryOf(int sourceW, int sourceH, int targetW, int targetH, int angle = 0)
{
    auto entry = std::make_shared<SimpleData>();
    entry->sourceData.width = sourceW;
    entry->sourceData.height = sourceH;
    entry->targetData.width = targetW;
    entry->targetData.height = targetH;
    entry->convertRateAngle = angle;
    return entry;
}
}  // namespace

TEST(ConversionRules, FrameSizes)
{
    struct Case {
        int angle;
        bool keepAspect;
        const char* resolution;
        qint64 customW, customH;
        int width, height;
    };
    const Case cases[] = {
        {0, false, "1920x1080", 0, 0, 1920, 1080},
        {90, false, "1920x1080", 0, 0, 1080, 1920},
        {-270, false, "1920x1080", 0, 0, 1080, 1920},
        {-90, false, "1920x1080", 0, 0, 1080, 1920},
        {450, false, "1920x1080", 0, 0, 1080, 1920},  // a turn and a quarter is a quarter turn
        {180, false, "1920x1080", 0, 0, 1920, 1080},
        {540, false, "1920x1080", 0, 0, 1920, 1080},
        {0, true, "1920x1080", 0, 0, 640, 360},  // keep aspect: the target record's
        {0, false, nullptr, 0, 0, 640, 360},     // not set: the target record's
        {0, false, " ", 0, 0, 640, 360},
        {0, false, "Custom", 0, 480, 640, 480},  // a custom width of 0 keeps the record's width
        {270, false, "Custom", 800, 600, 600, 800},
        {0, false, "0", 0, 0, 0, 0},  // nothing handed over below
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner = entryOf(1280, 720, 640, 360, c.angle);
        SimpleData& entry = *owner;
        entry.keepAspectratio = c.keepAspect;
        const FrameSize size = frameSize(entry, c.resolution ? QString::fromLatin1(c.resolution) : QString(),
                                         CustomSize{c.customW, c.customH});
        EXPECT_EQ(size.width, c.width) << c.angle << " " << (c.resolution ? c.resolution : "-");
        EXPECT_EQ(size.height, c.height) << c.angle << " " << (c.resolution ? c.resolution : "-");
    }
}

TEST(ConversionRules, AudioContext)
{
    EXPECT_EQ(channels("2(Stereo)"), 2);
    EXPECT_EQ(channels("1(Mono)"), 1);
    EXPECT_EQ(channels("6"), 6);
    EXPECT_EQ(channels(" "), 0);
    EXPECT_EQ(channels(QString()), 0);
    EXPECT_EQ(sampleRate("48000"), 48000);
    EXPECT_EQ(sampleRate(" "), 0);
}

TEST(ConversionRules, WatermarkFrameTurnsWithTheUserRotation)
{
    FileData record;
    record.width = 1920;
    record.height = 1080;
    struct Case {
        int angle;
        QSizeF frame;
    };
    const Case cases[] = {{0, {1920, 1080}},   {90, {1080, 1920}},  {270, {1080, 1920}}, {-90, {1080, 1920}},
                          {450, {1080, 1920}}, {180, {1920, 1080}}, {-180, {1920, 1080}}};
    for (const Case& c : cases)
        EXPECT_EQ(watermarkFrame(record, c.angle), c.frame) << c.angle;
}

TEST(ConversionRules, CutOutRanges)
{
    struct Case {
        qint64 start, stop;
        records::TimeSpan part0, part1;
    };
    const Case cases[] = {
        {2000000, 4000000, {0, 2000000}, {4000000, 10000000}},
        {2000000, 9800000, {0, 2000000}, {9500000, 10000000}},
        {2000000, 10000000, {0, 2000000}, {9500000, 10000000}},
        {0, 4000000, {0, 0}, {4000000, 10000000}},
    };
    for (const Case& c : cases) {
        const records::TimeSpan zero = cutOutPartRange(0, c.start, c.stop, 10.0f);
        const records::TimeSpan one = cutOutPartRange(1, c.start, c.stop, 10.0f);
        EXPECT_EQ(zero.start, c.part0.start);
        EXPECT_EQ(zero.end, c.part0.end);
        EXPECT_EQ(one.start, c.part1.start) << c.stop;
        EXPECT_EQ(one.end, c.part1.end);
    }
}
