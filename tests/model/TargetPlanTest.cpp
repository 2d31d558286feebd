// What a listed file is planned to become: each value from its setting or
// the source, the frame sizes from the settings, the turn and the crop, and
// the size estimate.
#include "model/KeptLength.h"
#include "model/TargetPlan.h"

#include "common/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
SimpleDataPtr entryOf(int sourceW, int sourceH, int angle = 0)
{
    auto entry = std::make_shared<SimpleData>();
    entry->sourceData.width = sourceW;
    entry->sourceData.height = sourceH;
    entry->convertRateAngle = angle;
    return entry;
}

TargetSettings sizeSettings(const char* resolution, CustomSize custom = {})
{
    TargetSettings settings;
    settings._resolutionSelectTitle = resolution ? QString::fromLatin1(resolution) : QString();
    settings.custom = custom;
    return settings;
}

QSize sizeOf(PlannedFrame frame) { return QSize(frame.width, frame.height); }
}  // namespace

// A setting given is what the output gets; one not given (absent, " ", or a
// number of 0) leaves the source's value, which the engine keeps.
TEST(TargetPlan, EachValueIsItsSettingOrTheSources)
{
    SimpleData entry;
    FileData& source = entry.sourceData;
    source.exist = 1;
    source.a_exist = 1;
    source.extension = "mov";
    source.metadata_vcodec = "h264";
    source.fps = 25;
    source.bitrate = 5000;
    source.a_codec = "aac";
    source.a_channel = 2;
    source.a_samplerate = 48000;
    source.a_bitrate = 256;

    TargetSettings none;
    none._framerateSelectTitle = "0";
    none._asamplerateSelectTitle = " ";
    const TargetPlan kept = targetPlan(entry, none);
    EXPECT_EQ(kept.extension, "mov");
    EXPECT_EQ(kept.videoCodec, "h264");
    EXPECT_DOUBLE_EQ(kept.fps, 25);
    EXPECT_EQ(kept.bitrate, 5000);
    EXPECT_EQ(kept.audioCodec, "aac");
    EXPECT_EQ(kept.channels, 2);
    EXPECT_EQ(kept.sampleRate, 48000);
    EXPECT_EQ(kept.a_bitrate, 256);

    TargetSettings given;
    given._extNameSelectTitle = "mkv";
    given._vcodecSelectTitle = "hevc";
    given._framerateSelectTitle = "29.97";
    given._bitateSelectTitle = "1000";
    given._acodecSelectTitle = "mp3";
    given._achannelSelectTitle = "1(Stereo)";
    given._asamplerateSelectTitle = "22050";
    given._abitateSelectTitle = "128";
    const TargetPlan chosen = targetPlan(entry, given);
    EXPECT_EQ(chosen.extension, "mkv");
    EXPECT_EQ(chosen.videoCodec, "hevc");
    EXPECT_DOUBLE_EQ(chosen.fps, 29.97);
    EXPECT_EQ(chosen.bitrate, 1000);
    EXPECT_EQ(chosen.audioCodec, "mp3");
    EXPECT_EQ(chosen.channels, 1);
    EXPECT_EQ(chosen.sampleRate, 22050);
    EXPECT_EQ(chosen.a_bitrate, 128);
}

// The frame the settings give, and the one handed to the engine: a side of
// 0 in the frame is the source's; the engine takes "WxH" as written.
TEST(TargetPlan, FrameSizes)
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
        {0, true, "1920x1080", 0, 0, 1920, 1080},
        {0, true, "1920x0", 0, 0, 1920, 720},    // keep aspect: the settings' frame, the source's height
        {0, false, "1920x0", 0, 0, 1920, 0},     // as written: nothing handed over below
        {0, false, nullptr, 0, 0, 1280, 720},    // not set: the source's
        {0, false, " ", 0, 0, 1280, 720},
        {0, false, "Custom", 0, 480, 1280, 480},  // a custom width of 0 keeps the source's width
        {270, false, "Custom", 800, 600, 600, 800},
        {0, false, "0", 0, 0, 0, 0},  // nothing handed over below
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner = entryOf(1280, 720, c.angle);
        owner->keepAspectratio = c.keepAspect;
        const TargetPlan plan = targetPlan(*owner, sizeSettings(c.resolution, {c.customW, c.customH}));
        EXPECT_EQ(sizeOf(plan.engineFrame), QSize(c.width, c.height))
            << c.angle << " " << (c.resolution ? c.resolution : "-");
    }
    const TargetPlan custom = targetPlan(*entryOf(1280, 720), sizeSettings("Custom", {400, 0}));
    EXPECT_EQ(sizeOf(custom.frame), QSize(400, 720));
    const TargetPlan unset = targetPlan(*entryOf(1280, 720), sizeSettings("640x0"));
    EXPECT_EQ(sizeOf(unset.frame), QSize(640, 720));
}

// A quarter turn turns the size with the picture, unless the size already
// stands the way the turned picture stands: a portrait picture (shown so by
// its own turn) that the user's turn lays down keeps a landscape size as
// chosen, in the frame handed over and in the size written.
TEST(TargetPlan, FrameSizeFollowsThePictureTheTurnMakes)
{
    struct Case {
        const char* label;
        int sourceW, sourceH, angle;
        const char* resolution;  // null: the source's size
        QRectF clip;
        RECT margins;
        int width, height;
    };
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
        const SimpleDataPtr owner = entryOf(c.sourceW, c.sourceH, c.angle);
        owner->clipRect = c.clip;
        owner->convertCropSize = c.margins;
        owner->sourceData.exist = 1;
        const TargetPlan plan = targetPlan(*owner, sizeSettings(c.resolution));
        EXPECT_EQ(sizeOf(plan.engineFrame), QSize(c.width, c.height)) << c.label;
        EXPECT_EQ(sizeOf(plan.written), QSize(c.width, c.height)) << c.label;
    }
}

// A crop keeps its own size unless the user chose one: nothing is handed
// over and the engine converts at the turned picture less the margins.
TEST(TargetPlan, FrameSizeOfACrop)
{
    struct Case {
        const char* label;
        QRectF clip;
        RECT margins;
        const char* resolution;
        int width, height;
    };
    const Case cases[] = {
        {"square crop, no size chosen", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, " ", 0, 0},
        {"square crop, no size set at all", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, nullptr, 0, 0},
        {"square crop, preset size", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, "1920x1080", 1920, 1080},
        {"square crop, custom size", QRectF(280, 0, 720, 720), {280, 0, 280, 0}, "Custom", 800, 600},
        {"whole picture: the source's size", QRectF(0, 0, 1280, 720), {0, 0, 0, 0}, " ", 1280, 720},
        {"no crop: the source's size", QRectF(), {0, 0, 0, 0}, " ", 1280, 720},
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner = entryOf(1280, 720);
        owner->clipRect = c.clip;
        owner->convertCropSize = c.margins;
        const TargetPlan plan = targetPlan(*owner, sizeSettings(c.resolution, {800, 600}));
        EXPECT_EQ(sizeOf(plan.engineFrame), QSize(c.width, c.height)) << c.label;
    }
}

// The size the conversion writes, as the row's Target column shows it: the
// size handed over, else the turned and cropped picture, made even.
TEST(TargetPlan, WrittenFrameSize)
{
    struct Case {
        const char* label;
        QSize source;
        int angle;
        QRectF clip;
        RECT margins;
        const char* resolution;
        QSize written;
    };
    const QRectF quarter(160, 120, 320, 240);
    const RECT quarterMargins{160, 120, 160, 120};
    const Case cases[] = {
        {"turned right, no size chosen", {640, 360}, 90, {}, {}, " ", {360, 640}},
        {"cropped to 320 x 240", {640, 480}, 0, quarter, quarterMargins, " ", {320, 240}},
        // Margins are cut from the turned picture.
        {"turned, cropped", {640, 480}, 270, {40, 140, 200, 300}, {40, 200, 240, 140}, nullptr, {200, 300}},
        {"an odd size made even", {641, 481}, 0, {}, {}, " ", {640, 480}},
        {"a chosen size turned", {640, 360}, 90, {}, {}, "1920x1080", {1080, 1920}},
        {"a chosen size over a crop", {640, 480}, 0, quarter, quarterMargins, "1280x720", {1280, 720}},
        {"a custom size made even", {640, 360}, 0, {}, {}, "Custom", {852, 480}},
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner = entryOf(c.source.width(), c.source.height(), c.angle);
        owner->sourceData.exist = 1;
        owner->clipRect = c.clip;
        owner->convertCropSize = c.margins;
        const TargetPlan plan = targetPlan(*owner, sizeSettings(c.resolution, {853, 480}));
        EXPECT_EQ(sizeOf(plan.written), c.written) << c.label;
    }
    // Sound alone: no picture size.
    EXPECT_EQ(targetPlan(*entryOf(0, 0), TargetSettings()).written.width, 0);
}

// The settings keep a custom size as typed; the plan alone makes it a size
// the engine writes: each side even, from 2 to 16384, 0 the source's. The
// frame, the frame handed over and the size written all agree.
TEST(TargetPlan, ACustomSizeAsTypedIsMadeEvenAndBounded)
{
    struct Case {
        const char* label;
        CustomSize typed;
        QSize planned;
    };
    const Case cases[] = {
        {"odd sides", {641, 361}, {640, 360}},
        {"the largest number stored, and 1", {INT32_MAX, 1}, {16384, 2}},
        {"just past the limit", {16385, 16384}, {16384, 16384}},
        {"not set: the source's", {0, 0}, {1280, 720}},
    };
    for (const Case& c : cases) {
        const SimpleDataPtr owner = entryOf(1280, 720);
        owner->sourceData.exist = 1;
        const TargetPlan plan = targetPlan(*owner, sizeSettings("Custom", c.typed));
        EXPECT_EQ(sizeOf(plan.frame), c.planned) << c.label;
        EXPECT_EQ(sizeOf(plan.engineFrame), c.planned) << c.label;
        EXPECT_EQ(sizeOf(plan.written), c.planned) << c.label;
    }
}

TEST(TargetPlan, TheRangeOrWhatLiesAroundIt)
{
    SimpleData entry;
    entry.sourceData.exist = 1;
    entry.sourceData.a_exist = 1;
    entry.sourceData.extension = "mp4";
    entry.sourceData.duration = 10;
    entry.sourceData.bitrate = 900;
    entry.sourceData.a_bitrate = 100;
    EXPECT_DOUBLE_EQ(keptSeconds(entry), 10);  // no range
    EXPECT_DOUBLE_EQ(targetPlan(entry, TargetSettings()).seconds, 10);
    entry.cutTimeRange_start = 2000000;
    entry.cutTimeRange_stop = 5000000;
    EXPECT_DOUBLE_EQ(keptSeconds(entry), 3);
    EXPECT_DOUBLE_EQ(targetPlan(entry, TargetSettings()).fileSize, 3 * 1000 * 0.125);
    entry.isTrimFanxuan = true;
    EXPECT_DOUBLE_EQ(keptSeconds(entry), 7);
    static_assert(keptLength<qint64>(10, 3, true) == 7 && keptLength<qint64>(10, 3, false) == 3);
}

// Only the streams the output holds count: the video rate where the source
// has a picture and the target's format holds one, the audio rate where the
// source has sound.
TEST(TargetPlan, EstimateCountsTheStreamsTheOutputHolds)
{
    struct Case {
        const char* label;
        int video, audio;
        const char* extension;
        double rate;
    };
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
        entry.sourceData.extension = "mov";
        entry.sourceData.duration = 10;
        TargetSettings settings;
        settings._extNameSelectTitle = QString::fromLatin1(c.extension);
        settings._bitateSelectTitle = "900";
        settings._abitateSelectTitle = "100";
        const TargetPlan plan = targetPlan(entry, settings);
        EXPECT_DOUBLE_EQ(plan.fileSize, 10 * c.rate * 0.125) << c.label;
        EXPECT_EQ(plan.holdsPicture, c.rate != 100) << c.label;
    }
}
