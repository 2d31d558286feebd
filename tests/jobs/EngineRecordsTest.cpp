// The watermark and subtitle records every caller builds through one home.
#include "jobs/EngineRecords.h"

#include <QFile>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

using namespace records;

TEST(EngineRecords, AnglesAndTurnedSizes)
{
    struct Case {
        int degrees;
        int normalised;
        QSizeF turned;
    };
    const Case cases[] = {{0, 0, {640, 360}},      {90, 90, {360, 640}},    {-90, 270, {360, 640}},
                          {270, 270, {360, 640}},  {450, 90, {360, 640}},   {360, 0, {640, 360}},
                          {-180, 180, {640, 360}}, {-450, 270, {360, 640}}, {720, 0, {640, 360}}};
    for (const Case& c : cases) {
        EXPECT_EQ(normalisedAngle(c.degrees), c.normalised) << c.degrees;
        EXPECT_EQ(turnedSize(QSizeF(640, 360), c.degrees), c.turned) << c.degrees;
    }
}

TEST(EngineRecords, WatermarkRectanglesAndTextSizes)
{
    WaterParam water;
    water.waterPercentClipRect = QRectF(0.25, 0.25, 0.5, 0.25);
    water.waterImagePath = "/tmp/mark.png";
    water.waterAlph = 30.7;
    water.waterText = "Hello";
    water.waterFontColor = QColor::fromRgbF(1, 0, 0);
    const QSizeF frame(1920, 1080);
    const IMAGE_WATERMARK_PARAM image = *imageWatermark(water, frame, {0, 0});
    EXPECT_EQ((std::array{image.rect.left, image.rect.top, image.rect.right, image.rect.bottom}),
              (std::array{480, 540, 1440, 810}));
    EXPECT_EQ(image.transparence, 30);
    EXPECT_EQ(image.start_time, 0);
    EXPECT_EQ(image.end_time, 0);
    const TEXT_WATERMARK_PARAM text = textWatermark(water, frame, {500000, 2500000}, 1280);
    EXPECT_EQ((std::array{text.rect.left, text.rect.top, text.rect.right, text.rect.bottom}),
              (std::array{480, 270, 1440, 810}));
    EXPECT_EQ(text.fontclr, 0xFF000000u);
    EXPECT_STREQ(text.szFontName, "Tahoma");
    EXPECT_EQ(text.szFontFile[0], 0);
    EXPECT_EQ(text.fontsize, 50);  // no preview width stored: scaled by the target width
    EXPECT_EQ(text.start_time, 500000);
    EXPECT_EQ(text.end_time, 2500000);

    EXPECT_EQ(watermarkTextSize(0, 34, QSizeF(1920, 1080), 1280), 50);
    EXPECT_EQ(watermarkTextSize(855, 34, QSizeF(1920, 1080), 0), 38);
    EXPECT_EQ(watermarkTextSize(855, 34, QSizeF(1080, 1920), 0), 64);
    EXPECT_EQ(watermarkTextSize(855, 34, QSizeF(640, 360), 0), 30);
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

TEST(EngineRecords, SubtitleRecord)
{
    SubtitleParam settings;
    settings.subtitlePath = "/tmp/a.srt";
    settings.fontPath = "/tmp/f.ttf";
    const SUBTITLE_PARAM record = *subtitle(settings);
    EXPECT_STREQ(record.subtitle_path, "/tmp/a.srt");
    EXPECT_STREQ(record.font_path, "/tmp/f.ttf");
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
