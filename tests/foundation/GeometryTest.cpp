/*
 * Tests the bottom-up geometry helpers. setUpFrame places a child by a rectangle measured from its
 * parent's bottom edge, and upFrame reads that rectangle back. autoresizedFrame shares a parent's
 * growth among the parts a mask marks as flexible. fittedRect scales a size into a box, keeping
 * its proportions and centring it.
 */
#include "foundation/Geometry.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Geometry, UpFramesAreMeasuredFromTheParentsBottom)
{
    QWidget parent;
    parent.resize(400, 300);
    QWidget* child = new QWidget(&parent);
    setUpFrame(child, QRectF(10, 20, 100, 50));
    // Qt measures y down from the top: 300 - 20 - 50 = 230.
    EXPECT_EQ(child->geometry(), QRect(10, 230, 100, 50));
    EXPECT_EQ(upFrame(child), QRectF(10, 20, 100, 50));
    // A taller parent keeps the child at the same distance from the bottom
    // (a hidden parent's resize reaches its children when it is shown).
    parent.show();
    parent.resize(400, 500);
    // Now 500 - 20 - 50 = 430, so the gap to the bottom stays 20.
    EXPECT_EQ(child->geometry(), QRect(10, 430, 100, 50));
}

TEST(Geometry, AutoresizingSharesTheChangeAmongFlexibleParts)
{
    struct Case {
        unsigned mask;
        QRectF expected;
    };
    const QRectF frame(10, 20, 100, 50);
    // The parent grows by 60 in width and 40 in height. A sizable width takes all 60, and a lone
    // left margin moves x by 60. Two flexible margins take 30 each. A flexible top margin and
    // height share the 40 as 20 and 20.
    const Case cases[] = {
        {ResizeNone, frame},
        {WidthSizable, QRectF(10, 20, 160, 50)},
        {MinXMargin, QRectF(70, 20, 100, 50)},
        {MinXMargin | MaxXMargin, QRectF(40, 20, 100, 50)},
        {WidthSizable | HeightSizable, QRectF(10, 20, 160, 90)},
        {MinYMargin | HeightSizable, QRectF(10, 40, 100, 70)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(autoresizedFrame(frame, c.mask, QSizeF(400, 300), QSizeF(460, 340)), c.expected) << c.mask;
}

TEST(Geometry, AutoresizingSurvivesResizesOfAHiddenParent)
{
    QWidget parent;
    parent.resize(400, 300);
    QWidget* child = new QWidget(&parent);
    setUpFrame(child, QRectF(0, 0, 400, 50), WidthSizable);
    parent.resize(500, 300);
    parent.resize(600, 300);  // hidden: Qt sends one event without an old size
    parent.show();
    EXPECT_EQ(child->width(), 600);
    EXPECT_EQ(upFrame(child), QRectF(0, 0, 600, 50));
}

TEST(Geometry, FittedRect)
{
    // 1920 by 1080 scaled to a width of 400 is 225 high, centred with (400 - 225) / 2 = 87.5 above
    // it.
    EXPECT_EQ(fittedRect(QSizeF(1920, 1080), QRectF(0, 0, 400, 400)), QRectF(0, 87.5, 400, 225));
    EXPECT_EQ(fittedRect(QSizeF(1080, 1920), QRectF(10, 10, 400, 400)), QRectF(97.5, 10, 225, 400));
    EXPECT_TRUE(fittedRect(QSizeF(0, 1080), QRectF(0, 0, 400, 400)).isNull());
    EXPECT_TRUE(isZeroRect(QRectF()));
    EXPECT_FALSE(isZeroRect(QRectF(1, 0, 0, 0)));
}
