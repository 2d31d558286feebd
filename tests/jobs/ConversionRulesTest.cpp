// The rules a conversion follows from an entry and the target settings.
#include "jobs/ConversionRules.h"

#include "common/QtPrinters.h"
#include "model/TargetSettings.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace conversion;

TEST(ConversionRules, AudioContext)
{
    const auto channels = [](const QString& setting) {
        TargetSettings s;
        s._achannelSelectTitle = setting;
        return s.values().channels;
    };
    const auto sampleRate = [](const QString& setting) {
        TargetSettings s;
        s._asamplerateSelectTitle = setting;
        return s.values().sampleRate;
    };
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

TEST(ConversionRules, CutOutKeepsExactlyWhatLiesAroundTheRange)
{
    using Span = std::optional<records::TimeSpan>;
    constexpr qint64 kEnd = std::numeric_limits<qint64>::max();
    struct Case {
        const char* label;
        qint64 start, stop;
        float duration;
        double fps;
        Span before, behind;
    };
    const Case cases[] = {
        {"middle", 2000000, 4000000, 10, 25, records::TimeSpan{0, 2000000}, records::TimeSpan{4000000, 10000000}},
        {"near the end", 2000000, 9800000, 10, 25, records::TimeSpan{0, 2000000}, records::TimeSpan{9800000, 10000000}},
        {"to the end", 2000000, 10000000, 10, 25, records::TimeSpan{0, 2000000}, std::nullopt},
        {"past the end", 6000000, 12000000, 10, 25, records::TimeSpan{0, 6000000}, std::nullopt},
        {"a sliver behind", 2000000, 9990000, 10, 25, records::TimeSpan{0, 2000000}, std::nullopt},
        {"a sliver at 10 fps", 2000000, 9950000, 10, 10, records::TimeSpan{0, 2000000}, std::nullopt},
        {"from the start", 0, 4000000, 10, 25, std::nullopt, records::TimeSpan{4000000, 10000000}},
        {"a sliver before", 20000, 4000000, 10, 25, std::nullopt, records::TimeSpan{4000000, 10000000}},
        {"frame rate unknown", 30000, 4000000, 10, 0, std::nullopt, records::TimeSpan{4000000, 10000000}},
        {"everything", 0, 10000000, 10, 25, std::nullopt, std::nullopt},
        {"length unknown", 2000000, 4000000, 0, 25, records::TimeSpan{0, 2000000}, records::TimeSpan{4000000, kEnd}},
        {"no range: the whole file, uncut", 0, 0, 10, 25, records::TimeSpan{0, 0}, std::nullopt},
    };
    const auto text = [](const Span& span) {
        return span ? std::to_string(span->start) + "-" + std::to_string(span->end) : std::string("none");
    };
    for (const Case& c : cases) {
        const CutOutPlan plan = cutOutPlan(c.start, c.stop, c.duration, c.fps);
        EXPECT_EQ(text(plan.before), text(c.before)) << c.label;
        EXPECT_EQ(text(plan.behind), text(c.behind)) << c.label;
        EXPECT_EQ(plan.parts(), int(c.before.has_value()) + int(c.behind.has_value())) << c.label;
    }
}
