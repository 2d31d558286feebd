// The picture's turn, its size, the y-up flip and the crop's margins: one
// home for the edit window, the records and the conversion.
#include "model/PictureShape.h"

#include <array>
#include <gtest/gtest.h>

using namespace pictureshape;

// normalisedAngle brings any multiple of 90 into 0..270, so -450 gives 270 and 450 gives 90. Both
// turnedSize overloads swap width and height on a quarter turn. isOnItsSide must be true exactly
// when the turned 640x360 stands taller than it is wide.
TEST(PictureShape, AnglesAndTurnedSizes)
{
    struct Case {
        int degrees;
        int normalised;
        QSizeF turned;
    };
    const Case cases[] = {{0, 0, {640, 360}},      {90, 90, {360, 640}},    {-90, 270, {360, 640}},
                          {270, 270, {360, 640}},  {450, 90, {360, 640}},   {360, 0, {640, 360}},
                          {-180, 180, {640, 360}}, {-450, 270, {360, 640}}, {720, 0, {640, 360}}};
    FileData source;
    source.width = 640;
    source.height = 360;
    for (const Case& c : cases) {
        EXPECT_EQ(normalisedAngle(c.degrees), c.normalised) << c.degrees;
        EXPECT_EQ(turnedSize(QSizeF(640, 360), c.degrees), c.turned) << c.degrees;
        EXPECT_EQ(turnedSize(source, c.degrees), c.turned) << c.degrees;
        EXPECT_EQ(isOnItsSide(c.degrees), c.turned.width() < c.turned.height()) << c.degrees;
    }
}

// rowsFromTop turns a y-up rectangle into rows counted from the top. With 360 rows, y 20 and
// height 80 give top 360 - 20 - 80 = 260 and bottom 340. Fractions use a total of 1.
TEST(PictureShape, RowsCountedFromTheTop)
{
    const Rows fractions = rowsFromTop(QRectF(0.25, 0.25, 0.5, 0.25), 1);
    EXPECT_DOUBLE_EQ(fractions.top, 0.5);
    EXPECT_DOUBLE_EQ(fractions.bottom, 0.75);
    const Rows pixels = rowsFromTop(QRectF(10, 20, 100, 80), 360);
    EXPECT_DOUBLE_EQ(pixels.top, 260);
    EXPECT_DOUBLE_EQ(pixels.bottom, 340);
    // And back: the top row gives the y-up place again.
    EXPECT_DOUBLE_EQ(upFromTop(pixels.top, 80, 360), 20);
    EXPECT_DOUBLE_EQ(upFromTop(fractions.top, 0.25, 1), 0.25);
}

// On the turned 480x640 picture, crop (40, 140, 200, 300) gives left 40, right 480 - 240 = 240,
// bottom 140 and top 640 - 440 = 200. Off the picture, x -10 gives left 0, and the right margin
// 200 - 290 and the top margin 100 - 150 become 0.
TEST(PictureShape, CropMarginsAreEvenAndNeverNegative)
{
    struct Case {
        const char* label;
        QRectF crop;
        QSizeF picture;
        std::array<int32_t, 4> margins;  // left, top, right, bottom
    };
    const Case cases[] = {
        {"each made even toward zero", QRectF(5.7, 3, 200, 200), QSizeF(1920, 1080), {4, 876, 1714, 2}},
        {"the whole picture", QRectF(0, 0, 1920, 1080), QSizeF(1920, 1080), {0, 0, 0, 0}},
        {"on a turned picture", QRectF(40, 140, 200, 300), QSizeF(480, 640), {40, 200, 240, 140}},
        {"reaching off the picture", QRectF(-10, 50, 300, 100), QSizeF(200, 100), {0, 0, 0, 50}},
    };
    for (const Case& c : cases) {
        const RECT m = cropMargins(c.crop, c.picture);
        EXPECT_EQ((std::array{m.left, m.top, m.right, m.bottom}), c.margins) << c.label;
    }
}

// keptOnPicture moves a crop back inside and cuts a side longer than the picture. On 200x300,
// (150, -20, 100, 500) becomes x 100, y 0 with its height cut to 300. (-5, 250, 50, 80) moves to x
// 0 and y 220, so it ends at 300.
TEST(PictureShape, CropKeptOnThePicture)
{
    const QSizeF picture(200, 300);
    EXPECT_EQ(keptOnPicture(QRectF(20, 30, 100, 100), picture), QRectF(20, 30, 100, 100));
    EXPECT_EQ(keptOnPicture(QRectF(150, -20, 100, 500), picture), QRectF(100, 0, 100, 300));
    EXPECT_EQ(keptOnPicture(QRectF(-5, 250, 50, 80), picture), QRectF(0, 220, 50, 80));
}
