// The watermark and subtitle records every caller builds through one home.
#include "jobs/EngineRecords.h"

#include "foundation/FontFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace records;

TEST(EngineRecords, WatermarkRectanglesAndTextSizes)
{
    WaterParam water;
    water.waterPercentClipRect = QRectF(0.25, 0.25, 0.5, 0.25);
    water.waterImagePath = "/tmp/mark.png";
    water.waterAlph = 30.7;
    water.waterText = "Hello";
    water.waterFontColor = QColor::fromRgbF(1, 0, 0);
    water.waterFontSize = 34;
    water.waterViewFrameWidth = 480;
    const QSizeF frame(1920, 1080);
    const TimeSpan span{1500000, 4000000};
    const IMAGE_WATERMARK_PARAM image = *imageWatermark(water, frame, span);
    // Top-down: the box's upper edge lies 0.5 of the height above the bottom.
    EXPECT_EQ((std::array{image.rect.left, image.rect.top, image.rect.right, image.rect.bottom}),
              (std::array{480, 540, 1440, 810}));
    EXPECT_EQ(image.transparence, 30);
    EXPECT_EQ(image.start_time, 1500000);
    EXPECT_EQ(image.end_time, 4000000);
    const TEXT_WATERMARK_PARAM text = textWatermark(water, frame, span);
    // Bottom-up: the text's lower edge 270 above the bottom, its upper edge 270 higher.
    EXPECT_EQ((std::array{text.rect.left, text.rect.top, text.rect.right, text.rect.bottom}),
              (std::array{480, 270, 1440, 540}));
    EXPECT_EQ(text.fontclr, 0xFF000000u);
    EXPECT_EQ(text.fontsize, 136);  // 34 points on a 480-point picture, on 1920 pixels
    EXPECT_EQ(text.transparence, 30);
    EXPECT_EQ(text.start_time, 1500000);
    EXPECT_EQ(text.end_time, 4000000);
    EXPECT_STREQ(text.szFontName, "Tahoma");
    EXPECT_EQ(text.szFontFile[0], 0);
    water.waterFontColor = QColor();  // no colour: white, as the overlay draws it
    EXPECT_EQ(textWatermark(water, frame, span).fontclr, 0xFFFFFF00u);

    EXPECT_EQ(transparencePercent(0.2), 0);  // a new WaterParam's 0.2 counts as opaque
    EXPECT_EQ(transparencePercent(150), 100);
    EXPECT_EQ(transparencePercent(-3), 0);
    EXPECT_EQ(transparencePercent(std::nan("")), 0);
}

// One rule for the preview and the output: the size chosen on the overlay,
// scaled by the frame's width over the overlay picture's width at the time.
TEST(EngineRecords, TextSizeFollowsTheOverlayWidthStoredWithTheText)
{
    struct Case {
        double frameWidth;
        float fontSize;
        float viewWidth;
        int32_t size;
    };
    const Case cases[] = {
        {320, 34, 855, 12},      // a small file on a wide overlay: smaller than chosen
        {320, 34, 320, 34},      // overlay as wide as the frame: the size chosen
        {1920, 34, 855, 76},     // 1920 * 34 / 855 = 76.3
        {240, 34, 413.44f, 19},  // a turned picture: its own width
        {1920, 34, 0, 34},       // no stored width: the size as pixels, never a division by 0
        {0, 34, 855, 34},        // no frame width: likewise
        {1920, 0, 855, 0},      {1920, -5, 855, 0}, {16384, 1000, 1, 16384},  // bounded by the widest frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(watermarkTextSize(c.frameWidth, c.fontSize, c.viewWidth), c.size)
            << c.frameWidth << " " << c.fontSize << " " << c.viewWidth;
}

TEST(EngineRecords, FieldsNeverHoldACutPath)
{
    WaterParam water;
    water.waterImagePath = "/" + QString(300, 'a') + ".png";
    EXPECT_FALSE(imageWatermark(water, QSizeF(640, 360), {}));
    SubtitleParam subtitleSettings;
    subtitleSettings.subtitlePath = "/" + QString(259, 's');
    EXPECT_FALSE(subtitle(subtitleSettings));
    subtitleSettings.subtitlePath = "/" + QString(258, 's');  // 259 bytes fit with the NUL
    EXPECT_TRUE(subtitle(subtitleSettings));

    // Texts are cut, but never inside a character.
    char field[260];
    copyText(field, sizeof field, QString(258, 'x') + QString::fromUtf8("你好"));
    EXPECT_EQ(std::strlen(field), 258u);
    copyText(field, sizeof field, QString::fromUtf8("水印"));
    EXPECT_STREQ(field, "水印");
}

TEST(EngineRecords, SubtitleFontThatIsGoneFallsBackToTheFirstFont)
{
    QTemporaryDir fonts;
    ASSERT_TRUE(fonts.isValid());
    QDir(fonts.path()).mkpath("b");
    for (const char* name : {"b/z.ttf", "a.otf"}) {
        QFile file(fonts.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    setFontFolderForTesting(fonts.path());
    EXPECT_EQ(usableSubtitleFont(fonts.filePath("b/z.ttf")), fonts.filePath("b/z.ttf")) << "still there: kept";
    EXPECT_EQ(usableSubtitleFont(fonts.filePath("gone.ttf")), fonts.filePath("a.otf"));
    // The one record builder takes it, so the preview shows what the output holds.
    SubtitleParam gone;
    gone.subtitlePath = "/tmp/a.srt";
    gone.fontPath = fonts.filePath("gone.ttf");
    EXPECT_EQ(QString::fromUtf8(subtitle(gone)->font_path), fonts.filePath("a.otf"));
    EXPECT_EQ(usableSubtitleFont(fonts.path()), fonts.filePath("a.otf")) << "a folder is no font";
    EXPECT_EQ(usableSubtitleFont(QString()), QString()) << "none chosen: the engine's own";
    QTemporaryDir empty;
    setFontFolderForTesting(empty.path());
    EXPECT_EQ(usableSubtitleFont(fonts.filePath("gone.ttf")), QString());
    setFontFolderForTesting(std::nullopt);
}

TEST(EngineRecords, SubtitleRecord)
{
    QTemporaryDir fonts;
    const QString font = fonts.filePath("f.ttf");
    QFile fontFile(font);
    ASSERT_TRUE(fontFile.open(QIODevice::WriteOnly));
    SubtitleParam settings;
    settings.subtitlePath = "/tmp/a.srt";
    settings.fontPath = font;
    const SUBTITLE_PARAM record = *subtitle(settings);
    EXPECT_STREQ(record.subtitle_path, "/tmp/a.srt");
    EXPECT_EQ(QString::fromUtf8(record.font_path), font);
    EXPECT_EQ(record.position, -1);
    EXPECT_EQ(record.font_size, 30);
    EXPECT_EQ(record.shadow, 1);
    EXPECT_EQ(record.color, 0xFFFFFF00u);
    EXPECT_EQ(record.shadow_color, record.color);
    for (char byte : record.reserved)
        EXPECT_EQ(byte, 0);

    settings.fontColor = QColor::fromRgb(0, 128, 255);
    EXPECT_EQ(subtitle(settings)->color, 0x0080FF00u);
    settings.fontColor = QColor();  // none chosen: white
    EXPECT_EQ(subtitle(settings)->color, 0xFFFFFF00u);
}
