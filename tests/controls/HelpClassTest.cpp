/*
 * Checks HelpClass's static helpers against fixed expectations: clock texts, colours packed into a
 * 32-bit word, attributed button titles, text measurement and time-stamped names. Each test calls
 * a helper with chosen inputs and compares the result field by field. Font-dependent results are
 * checked only by bounds, not by exact sizes.
 */
#include "controls/HelpClass.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(HelpClass, ClockTexts)
{
    // Hours, minutes, seconds and the fraction field `c`, together with the text expected for
    // them.
    struct Case {
        int h, m, s, c;
        const char* text;
    };
    // Each field is zero-padded to two digits, and wider values are kept whole (100 hours, 123 in
    // the fraction). Negative values show as zero, and minutes above 59 are not carried: 75 stays
    // "75".
    const Case cases[] = {
        {1, 2, 3, 4, "01:02:03.04"},  {0, 0, 0, 0, "00:00:00.00"},       {-3, -1, -7, -9, "00:00:00.00"},
        {0, 75, 0, 0, "00:75:00.00"}, {100, 0, 0, 123, "100:00:00.123"}, {12, 59, 59, 99, "12:59:59.99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpClass::retrnTimeToStr(c.h, c.m, c.s, c.c).toStdString(), c.text) << c.h << ":" << c.m;
}

TEST(HelpClass, ColourWordsAreBitExact)
{
    // Red fills the top byte, then green, then blue, and the low byte stays zero in every case
    // here. Half intensity gives 0x7F.
    EXPECT_EQ(HelpClass::retDwordColorVolue(QColor::fromRgbF(1, 0, 0)), 0xFF000000u);
    EXPECT_EQ(HelpClass::retDwordColorVolue(QColor::fromRgbF(1, 1, 1)), 0xFFFFFF00u);
    EXPECT_EQ(HelpClass::retDwordColorVolue(QColor::fromRgbF(0.5, 0.5, 0.5)), 0x7F7F7F00u);
    EXPECT_EQ(HelpClass::retDwordColorVolue(QColor::fromRgbF(0, 0, 0)), 0u);
    EXPECT_EQ(HelpClass::retDwordColorVolue(QColor::fromRgbF(0, 0, 1, 0.3)), 0x0000FF00u);  // alpha unused
    // A colour given in another model still yields its RGB components.
    EXPECT_EQ(HelpClass::retDwordColorVolue(QColor::fromHsvF(0, 1, 1)), 0xFF000000u);
    // A colour without components gives 0.
    EXPECT_EQ(HelpClass::retDwordColorVolue(QColor()), 0u);
}

TEST(HelpClass, AttributedTitles)
{
    // A null string and an empty string both give an empty result with none of the four attributes
    // set.
    for (const QString& title : {QString(), QString(QLatin1String(""))}) {
        const AttributedString empty = HelpClass::retButtonTitle(title, QColor(Qt::red), "DejaVu Sans", 14, true, 1);
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_FALSE(empty.foregroundColor || empty.alignment || empty.font || empty.shadow);
    }

    // With no colour, the title is black. Size 0 becomes pixel size 12, and alignment code 0 is
    // stored as 2, which means centred. Even with the shadow flag off, a shadow exists, with zero
    // blur and offset.
    const AttributedString centred = HelpClass::retButtonTitle("Go", std::nullopt, "DejaVu Sans", 0, false, 0);
    EXPECT_EQ(centred.string, "Go");
    EXPECT_EQ(*centred.alignment, 2);
    EXPECT_EQ(centred.qtAlignment(), Qt::AlignHCenter);
    EXPECT_EQ(*centred.foregroundColor, QColor(Qt::black));
    ASSERT_TRUE(centred.font);
    EXPECT_EQ(centred.font->pixelSize(), 12);
    ASSERT_TRUE(centred.shadow);
    EXPECT_EQ(centred.shadow->blurRadius, 0);
    EXPECT_EQ(centred.shadow->offset, QPointF(0, 0));
    EXPECT_EQ(centred.shadow->color, QColor(Qt::black));

    // A negative size also falls back to 12. Alignment code 1 means right. The shadow flag gives
    // blur 2 and offset (1, 2), with a red part near one third even though the title is blue.
    const AttributedString right = HelpClass::retButtonTitle("Go", QColor(Qt::blue), "DejaVu Sans", -5, true, 1);
    EXPECT_EQ(right.qtAlignment(), Qt::AlignRight);
    EXPECT_EQ(right.font->pixelSize(), 12);
    EXPECT_EQ(right.shadow->blurRadius, 2.0);
    EXPECT_EQ(right.shadow->offset, QPointF(1, 2));
    EXPECT_NEAR(right.shadow->color.redF(), 1.0 / 3, 0.01);

    // The label font is found through its substitute.
    EXPECT_TRUE(HelpClass::retButtonTitle("Go", QColor(Qt::blue), "STSong", 13, false, 0).font);

    // An unknown family still gives the string, colour and alignment, but neither a font nor a
    // shadow.
    const AttributedString missing =
        HelpClass::retButtonTitle("Go", QColor(Qt::blue), "No Such Font Family", 13, true, 1);
    EXPECT_EQ(missing.string, "Go");
    EXPECT_TRUE(missing.foregroundColor && missing.alignment);
    EXPECT_FALSE(missing.font || missing.shadow);
}

TEST(HelpClass, TextExtent)
{
    // A null text measures as (0, 0, 0, 4). extentOfMeasuredRect takes 2 off the height (15
    // becomes 13) and keeps x, y and width.
    EXPECT_EQ(HelpClass::getHeightOfText(QString(), 100, 100, QFont()), QRectF(0, 0, 0, 4));
    EXPECT_EQ(HelpClass::extentOfMeasuredRect(QRectF(0, -3, 50, 15)), QRectF(0, -3, 50, 13));

    const QRectF text = HelpClass::getHeightOfText("Watermark", 300, 100, QFont("DejaVu Sans", 20));
    EXPECT_GT(text.width(), 50);
    EXPECT_LT(text.y(), 0);  // starts below the baseline
    // An empty but present text is measured: no width, but a line's height.
    const QRectF empty = HelpClass::getHeightOfText(QLatin1String(""), 300, 100, QFont("DejaVu Sans", 20));
    EXPECT_EQ(empty.width(), 0);
    EXPECT_GT(empty.height(), 4);
}

TEST(HelpClass, TimeStampedName)
{
    const QString name = HelpClass::createFilename();
    // The name must be digits in the pattern yyyy-MM-dd_HH-mm-ss, anchored at both ends.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}$").match(name).hasMatch())
        << name.toStdString();
}
