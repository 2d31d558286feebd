// The rules a conversion follows from an entry and the target settings.
#include "jobs/ConversionRules.h"

#include "common/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace conversion;

namespace {
// Only the sizes and the angle are set; every other field keeps its default.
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
    // The source is 1280 by 720 and the target record 640 by 360. Odd quarter turns, including
    // -270, -90 and 450, swap a preset's sides. keepAspect, a missing setting and " " all give the
    // record's size. "Custom" with a width of 0 keeps 640 but takes the height of 480. "0" gives 0
    // by 0.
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
        // A null resolution is passed as an empty QString.
        const FrameSize size = frameSize(entry, c.resolution ? QString::fromLatin1(c.resolution) : QString(),
                                         CustomSize{c.customW, c.customH});
        EXPECT_EQ(size.width, c.width) << c.angle << " " << (c.resolution ? c.resolution : "-");
        EXPECT_EQ(size.height, c.height) << c.angle << " " << (c.resolution ? c.resolution : "-");
    }
}

// A quarter turn turns the size with the picture, unless the size already
// stands the way the turned picture stands: a portrait picture (shown so by
// its own turn) that the user's turn lays down keeps a landscape size as
// chosen, in the frame handed over and in the size written.
TEST(ConversionRules, FrameSizeFollowsThePictureTheTurnMakes)
{
    struct Case {
        const char* label;
        int sourceW, sourceH, angle;
        const char* resolution;  // null: the target record's size, the source's
        QRectF clip;
        RECT margins;
        int width, height;
    };
    // A portrait source turned 90 becomes landscape, so 1280x720 is kept as chosen, while a
    // landscape or square source turned 90 or 270 swaps it. In the last case, the turned 1080 by
    // 1920 picture less a top margin of 1920 - 600 = 1320 is a 1080 by 600 landscape strip, so the
    // size is kept.
    const Case cases[] = {
        {"landscape turned up", 1920, 1080, 90, "1280x720", {}, {}, 720, 1280},
        {"portrait laid down", 1080, 1920, 90, "1280x720", {}, {}, 1280, 720},
        {"portrait laid down the other way", 1080, 1920, -90, "1280x720", {}, {}, 1280, 720},
        {"portrait laid down, its own size", 1080, 1920, 90, nullptr, {}, {}, 1920, 1080},
        {"landscape turned up, a portrait size", 1920, 1080, 270, "1080x1920", {}, {}, 1080, 1920},
        {"portrait kept upright", 1080, 1920, 0, "1280x720", {}, {}, 1280, 720},
        {"portrait upside down", 1080, 1920, 180, "1280x720", {}, {}, 1280, 720},
        {"square turned", 1080, 1080, 270, "1280x720", {}, {}, 720, 1280},
        {"landscape turned up, cropped to a landscape strip", 1920, 1080, 90, "1280x720", QRectF(0, 0, 1080, 600),
         {0, 1320, 0, 0}, 1280, 720},
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner = entryOf(c.sourceW, c.sourceH, c.sourceW, c.sourceH, c.angle);
        owner->clipRect = c.clip;
        owner->convertCropSize = c.margins;
        const QString resolution = c.resolution ? QString::fromLatin1(c.resolution) : QString();
        const FrameSize size = frameSize(*owner, resolution, {});
        EXPECT_EQ(QSize(size.width, size.height), QSize(c.width, c.height)) << c.label;
        // The written size is asked with the source marked present and must match the size handed
        // over.
        owner->sourceData.exist = 1;
        const FrameSize written = writtenFrameSize(*owner, resolution, {});
        EXPECT_EQ(QSize(written.width, written.height), QSize(c.width, c.height)) << c.label;
    }
}

// A crop keeps its own size unless the user chose one: nothing is handed
// over and the engine converts at the turned picture less the margins.
TEST(ConversionRules, FrameSizeOfACrop)
{
    struct Case {
        const char* label;
        QRectF clip;
        RECT margins;
        const char* resolution;
        int width, height;
    };
    // The 720-wide square crop takes 280 off each side of the 1280 by 720 picture. With " " or no
    // setting, 0 by 0 is handed over. A preset or custom size is taken as given. A clip covering
    // the whole picture, or no clip, falls back to the record's 640 by 360.
    const Case cases[] = {
        {"square crop, no size chosen", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, " ", 0, 0},
        {"square crop, no size set at all", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, nullptr, 0, 0},
        {"square crop, preset size", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, "1920x1080", 1920, 1080},
        {"square crop, custom size", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, "Custom", 800, 600},
        {"whole picture: the record's size", QRectF(0, 0, 1280, 720), {0, 0, 0, 0}, " ", 640, 360},
        {"no crop: the record's size", QRectF(), {0, 0, 0, 0}, " ", 640, 360},
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner = entryOf(1280, 720, 640, 360);
        owner->clipRect = c.clip;
        owner->convertCropSize = c.margins;
        const FrameSize size =
            frameSize(*owner, c.resolution ? QString::fromLatin1(c.resolution) : QString(), CustomSize{800, 600});
        EXPECT_EQ(size.width, c.width) << c.label;
        EXPECT_EQ(size.height, c.height) << c.label;
    }
}

TEST(ConversionRules, AudioContext)
{
    // The channel count is read from the leading number of the title, as in "2(Stereo)" giving 2;
    // a blank or null title gives 0.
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
    // Only odd quarter turns swap the record's sides; 180 and -180 keep 1920 by 1080, and 450
    // counts as 90.
    const Case cases[] = {{0, {1920, 1080}},   {90, {1080, 1920}},  {270, {1080, 1920}}, {-90, {1080, 1920}},
                          {450, {1080, 1920}}, {180, {1920, 1080}}, {-180, {1920, 1080}}};
    for (const Case& c : cases)
        EXPECT_EQ(watermarkFrame(record, c.angle), c.frame) << c.angle;
}

TEST(ConversionRules, CutOutKeepsExactlyWhatLiesAroundTheRange)
{
    using Span = std::optional<records::TimeSpan>;
    // Stands for an end behind the range when the length is unknown.
    constexpr qint64 kEnd = std::numeric_limits<qint64>::max();
    struct Case {
        const char* label;
        qint64 start, stop;
        float duration;
        double fps;
        Span before, behind;
    };
    // A duration of 10 ends at 10000000 in these spans. Near the end, 200000 is kept behind, which
    // is five frames at 25 fps. The slivers are dropped: 10000 against a frame of 40000 at 25 fps,
    // 50000 against 100000 at 10 fps, and 20000 before. A range of 0 to 0 keeps the whole file as
    // a single span from 0 to 0.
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
        // Spans are compared as "start-end" or "none" text, so a failing case prints readably.
        return span ? std::to_string(span->start) + "-" + std::to_string(span->end) : std::string("none");
    };
    for (const Case& c : cases) {
        const CutOutPlan plan = cutOutPlan(c.start, c.stop, c.duration, c.fps);
        EXPECT_EQ(text(plan.before), text(c.before)) << c.label;
        EXPECT_EQ(text(plan.behind), text(c.behind)) << c.label;
        // parts() counts the spans present, from 0 to 2.
        EXPECT_EQ(plan.parts(), int(c.before.has_value()) + int(c.behind.has_value())) << c.label;
    }
}

// The size the conversion writes, as the row's Target column shows it: the
// size handed over, else the turned and cropped picture, made even.
TEST(ConversionRules, WrittenFrameSize)
{
    struct Case {
        const char* label;
        QSize source, target;  // the records' sizes
        int angle;
        QRectF clip;
        RECT margins;
        const char* resolution;
        QSize written;
    };
    // A 320 by 240 clip centred in 640 by 480, with 160 and 120 taken from each side.
    const QRectF quarter(160, 120, 320, 240);
    const RECT quarterMargins{160, 120, 160, 120};
    // Turned 270, 640 by 480 stands as 480 by 640. The margins then leave 480 - 40 - 240 = 200 by
    // 640 - 200 - 140 = 300. The odd 641 by 481 and the custom 853 both lose one to become even.
    const Case cases[] = {
        {"turned right, no size chosen", {640, 360}, {640, 360}, 90, {}, {}, " ", {360, 640}},
        {"cropped to 320 x 240", {640, 480}, {640, 480}, 0, quarter, quarterMargins, " ", {320, 240}},
        // Margins are cut from the turned picture.
        {"turned, cropped", {640, 480}, {640, 480}, 270, {40, 140, 200, 300}, {40, 200, 240, 140}, nullptr, {200, 300}},
        {"an odd size made even", {641, 481}, {641, 481}, 0, {}, {}, " ", {640, 480}},
        {"a chosen size turned", {640, 360}, {1920, 1080}, 90, {}, {}, "1920x1080", {1080, 1920}},
        {"a chosen size over a crop", {640, 480}, {1280, 720}, 0, quarter, quarterMargins, "1280x720", {1280, 720}},
        {"a custom size made even", {640, 360}, {640, 360}, 0, {}, {}, "Custom", {852, 480}},
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner =
            entryOf(c.source.width(), c.source.height(), c.target.width(), c.target.height(), c.angle);
        owner->sourceData.exist = 1;
        owner->clipRect = c.clip;
        owner->convertCropSize = c.margins;
        const FrameSize size = writtenFrameSize(*owner, c.resolution ? QString::fromLatin1(c.resolution) : QString(),
                                                CustomSize{853, 480});
        EXPECT_EQ(QSize(size.width, size.height), c.written) << c.label;
    }
    // Sound alone: no picture size.
    const SimpleDataPtr sound = entryOf(0, 0, 0, 0);
    EXPECT_EQ(writtenFrameSize(*sound, QString(), {}).width, 0);
}
