/*
 * Table-driven checks of the conversion rules. They cover how the output frame size follows
 * rotation, aspect keeping, preset or custom resolutions and crops, and how audio settings parse.
 * They also check how watermark and subtitle records are filled and bounded, how output names are
 * made unique, and how a cut-out splits a clip into two kept ranges. Each case builds a fresh
 * record and compares the helpers' results with hand-worked numbers.
 */
#include "jobs/ConversionRules.h"

#include <QFile>
#include <array>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace conversion;

namespace {
// Builds a shared record with the given source and target sizes and rotation; tests that need a
// crop or watermark set those fields on the returned record afterwards.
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
    // The preset is expected to swap only at 90 and -270 degrees. Kept aspect or no named
    // resolution falls back to the target record's 640x360. A custom size turns the same way, so
    // 800x600 at 270 degrees gives 600x800.
    const Case cases[] = {
        {0, false, "1920x1080", 0, 0, 1920, 1080},
        {90, false, "1920x1080", 0, 0, 1080, 1920},
        {-270, false, "1920x1080", 0, 0, 1080, 1920},
        {180, false, "1920x1080", 0, 0, 1920, 1080},
        {0, true, "1920x1080", 0, 0, 640, 360},  // keep aspect: the target record's
        {0, false, nullptr, 0, 0, 640, 360},     // not set: the target record's
        {0, false, " ", 0, 0, 640, 360},
        {0, false, "Custom", 0, 480, 640, 480},  // a custom width of 0 keeps the record's width
        {270, false, "Custom", 800, 600, 600, 800},
        {0, false, "0", 0, 0, 0, 0},  // nothing handed over below
    };
    for (const Case& c : cases) {
        // Every row starts from the same 1280x720 source and 640x360 target, so only the angle,
        // aspect flag and resolution differ between rows.
        const SimpleDataPtr owner = entryOf(1280, 720, 640, 360, c.angle);
        SimpleData& entry = *owner;
        entry.keepAspectratio = c.keepAspect;
        const FrameSize size =
            frameSize(entry, c.resolution ? QString::fromLatin1(c.resolution) : QString(), c.customW, c.customH);
        EXPECT_EQ(size.width, c.width) << c.angle << " " << (c.resolution ? c.resolution : "-");
        EXPECT_EQ(size.height, c.height) << c.angle << " " << (c.resolution ? c.resolution : "-");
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
    // Margins are left, top, right, bottom: 280 off each side of 1280 leaves the 720-wide square
    // of the clip rect. A whole-picture or empty clip falls back to the record's 640x360.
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
            frameSize(*owner, c.resolution ? QString::fromLatin1(c.resolution) : QString(), 800, 600);
        EXPECT_EQ(size.width, c.width) << c.label;
        EXPECT_EQ(size.height, c.height) << c.label;
    }
}

TEST(ConversionRules, AudioContext)
{
    // Channel counts are expected from the leading number whatever label follows; blank or null
    // text gives 0, as does a blank sample rate.
    EXPECT_EQ(channels("2(Stereo)"), 2);
    EXPECT_EQ(channels("1(Mono)"), 1);
    EXPECT_EQ(channels("6"), 6);
    EXPECT_EQ(channels(" "), 0);
    EXPECT_EQ(channels(QString()), 0);
    EXPECT_EQ(sampleRate("48000"), 48000);
    EXPECT_EQ(sampleRate(" "), 0);
}

TEST(ConversionRules, WatermarkRectanglesAndTextSizes)
{
    const SimpleDataPtr owner = entryOf(1920, 1080, 1280, 720);
    SimpleData& entry = *owner;
    // The clip rect is in fractions of the frame: against 1920x1080 its left is 0.25 of 1920, 480,
    // and its right is 480 plus half of 1920, 1440, in both records below; their expected vertical
    // edges differ.
    entry.waterParam->waterPercentClipRect = QRectF(0.25, 0.25, 0.5, 0.25);
    entry.waterParam->waterImagePath = "/tmp/mark.png";
    entry.waterParam->waterAlph = 30.7;
    entry.waterParam->waterText = "Hello";
    entry.waterParam->waterFontColor = QColor::fromRgbF(1, 0, 0);
    const QSizeF frame = watermarkFrame(entry.sourceData, 0);
    const IMAGE_WATERMARK_PARAM image = *imageWatermark(entry, frame);
    EXPECT_EQ((std::array{image.rect.left, image.rect.top, image.rect.right, image.rect.bottom}),
              (std::array{480, 540, 1440, 810}));
    // A transparency of 30.7 is expected truncated to 30.
    EXPECT_EQ(image.transparence, 30);
    EXPECT_EQ(image.start_time, 0);
    EXPECT_EQ(image.end_time, 0);
    const TEXT_WATERMARK_PARAM text = textWatermark(entry, frame);
    EXPECT_EQ((std::array{text.rect.left, text.rect.top, text.rect.right, text.rect.bottom}),
              (std::array{480, 270, 1440, 810}));
    EXPECT_EQ(text.fontclr, 0xFF000000u);
    EXPECT_STREQ(text.szFontName, "Tahoma");
    EXPECT_EQ(text.szFontFile[0], 0);

    // At 90 degrees the source frame's sides swap.
    EXPECT_EQ(watermarkFrame(entry.sourceData, 90), QSizeF(1080, 1920));
    EXPECT_EQ(watermarkFrame(entry.sourceData, -90), QSizeF(1920, 1080));  // only 90 and 270 swap

    // The same 855 and 34 give 38 in a wide 1920x1080 frame, 64 in a tall 1080x1920 one and 30 in
    // 640x360.
    EXPECT_EQ(watermarkTextSize(0, 34, QSizeF(1920, 1080), 1280), 50);
    EXPECT_EQ(watermarkTextSize(855, 34, QSizeF(1920, 1080), 0), 38);
    EXPECT_EQ(watermarkTextSize(855, 34, QSizeF(1080, 1920), 0), 64);
    EXPECT_EQ(watermarkTextSize(855, 34, QSizeF(640, 360), 0), 30);
}

TEST(ConversionRules, RecordFieldsNeverHoldACutPath)
{
    const SimpleDataPtr owner = entryOf(640, 360, 640, 360);
    SimpleData& entry = *owner;
    entry.waterParam->waterImagePath = "/" + QString(300, 'a') + ".png";
    // A path of over 300 bytes cannot fit the record, so no image watermark record is made rather
    // than a cut one.
    EXPECT_FALSE(imageWatermark(entry, QSizeF(640, 360)));
    SubtitleParam subtitleSettings;
    subtitleSettings.subtitlePath = "/" + QString(259, 's');
    // 260 bytes of path are refused.
    EXPECT_FALSE(subtitle(subtitleSettings));
    subtitleSettings.subtitlePath = "/" + QString(258, 's');  // 259 bytes fit with the NUL
    EXPECT_TRUE(subtitle(subtitleSettings));

    // Texts are cut, but never inside a character.
    char field[260];
    copyText(field, sizeof field, QString(258, 'x') + QString::fromUtf8("你好"));
    // 258 ASCII bytes plus the NUL leave one spare byte, too few for a three-byte UTF-8 character,
    // so the copy stops at 258.
    EXPECT_EQ(std::strlen(field), 258u);
    copyText(field, sizeof field, QString::fromUtf8("水印"));
    EXPECT_STREQ(field, "水印");
}

TEST(ConversionRules, SubtitleRecord)
{
    SubtitleParam settings;
    settings.subtitlePath = "/tmp/a.srt";
    settings.fontPath = "/tmp/f.ttf";
    // Only the paths are set; the remaining fields are expected at their defaults, with the shadow
    // colour equal to the text colour and reserved bytes zero.
    const SUBTITLE_PARAM record = *subtitle(settings);
    EXPECT_STREQ(record.subtitle_path, "/tmp/a.srt");
    EXPECT_EQ(record.position, -1);
    EXPECT_EQ(record.font_size, 30);
    EXPECT_EQ(record.shadow, 1);
    EXPECT_EQ(record.color, 0xFFFFFF00u);
    EXPECT_EQ(record.shadow_color, record.color);
    for (char byte : record.reserved)
        EXPECT_EQ(byte, 0);
}

TEST(ConversionRules, OutputNames)
{
    QTemporaryDir dir;
    SimpleData entry;
    entry.name = "clip.mov";
    EXPECT_EQ(baseName(entry), "clip");
    // A free name comes back as is; each existing file moves the suffix on, from (2) to (3).
    EXPECT_EQ(uniqueOutputPath(dir.path(), "clip", "mp4"), dir.filePath("clip.mp4"));
    QFile(dir.filePath("clip.mp4")).open(QIODevice::WriteOnly);
    EXPECT_EQ(uniqueOutputPath(dir.path(), "clip", "mp4"), dir.filePath("clip(2).mp4"));
    QFile(dir.filePath("clip(2).mp4")).open(QIODevice::WriteOnly);
    EXPECT_EQ(uniqueOutputPath(dir.path(), "clip", "mp4"), dir.filePath("clip(3).mp4"));
    entry.name = "archive.tar.gz";
    // Only the last extension is stripped.
    EXPECT_EQ(baseName(entry), "archive.tar");
}

TEST(ConversionRules, CutOutRanges)
{
    struct Case {
        qint64 start, stop;
        CutRange part0, part1;
    };
    // A 10.0f-second clip maps to 10000000, so times are in millionths of a second. Part 0 runs
    // from 0 to the cut start and part 1 from the cut stop to the end. A stop within half a second
    // of the end makes part 1 start at 9500000, and a cut from 0 leaves part 0 empty.
    const Case cases[] = {
        {2000000, 4000000, {0, 2000000}, {4000000, 10000000}},
        {2000000, 9800000, {0, 2000000}, {9500000, 10000000}},
        {2000000, 10000000, {0, 2000000}, {9500000, 10000000}},
        {0, 4000000, {0, 0}, {4000000, 10000000}},
    };
    for (const Case& c : cases) {
        const CutRange zero = cutOutPartRange(0, c.start, c.stop, 10.0f);
        const CutRange one = cutOutPartRange(1, c.start, c.stop, 10.0f);
        EXPECT_EQ(zero.start, c.part0.start);
        EXPECT_EQ(zero.end, c.part0.end);
        EXPECT_EQ(one.start, c.part1.start) << c.stop;
        EXPECT_EQ(one.end, c.part1.end);
    }
}
