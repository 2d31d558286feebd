/*
 * Checks ZQToolBarView in a 1000 x 400 parent, with frames given in y-up coordinates: where the
 * bar, its centred 660-point strip and its bottom line land, including when the bar is narrower
 * than the strip or the parent grows. It then checks which of the six items can be clicked after
 * each index list, and that clicks reach the delegate once per index. The fixture attaches a
 * listener that records the reported indexes in order. The last test checks that icons are faded
 * in their own pixmap rather than through a graphics effect.
 */
#include "common/UserInput.h"
#include "controls/ZQToolBarView.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Records each reported index in arrival order, so both repeats and missing clicks show up.
struct RecordingListener : ZQToolBarViewDelegate {
    QList<qint64> clicks;
    void toolBarView(ZQToolBarView*, qint64 index) override { clicks << index; }
};

struct ToolBar : ::testing::Test {
    QWidget parent;
    // The parent widget owns the bar and deletes it.
    ZQToolBarView* bar = new ZQToolBarView(&parent);
    RecordingListener listener;

    void SetUp() override
    {
        parent.resize(1000, 400);
        bar->setMDelegate(&listener);
        // In y-up terms, y 345 with height 55 in a 400-high parent puts the Qt top at 400 - 345 -
        // 55 = 0.
        bar->setFrame(QRectF(0, 345, 1000, 55));
    }
    ZQToolBarItem* item(int i) { return bar->items().at(i); }
    QList<bool> clickable()
    {
        QList<bool> flags;
        for (ZQToolBarItem* it : bar->items())
            flags << it->clickable();
        return flags;
    }
};
}  // namespace

TEST_F(ToolBar, StripIsCentredAndOverhangsEquallyWhenNarrow)
{
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 1000, 55));  // y-up 345 in a 400 high parent is the top
    // The strip is centred: (1000 - 660) / 2 = 170.
    EXPECT_EQ(bar->toolView()->geometry(), QRect(170, 0, 660, 55));
    EXPECT_EQ(bar->lineView()->geometry(), QRect(0, 54, 1000, 1));
    bar->setFrame(QRectF(0, 345, 600, 55));
    // In a 600-point bar the strip starts at (600 - 660) / 2 = -30, overhanging 30 points on each
    // side.
    EXPECT_EQ(bar->toolView()->geometry(), QRect(-30, 0, 660, 55));
    // Item 2's slot starts at 2 * 110 = 220.
    EXPECT_EQ(item(2)->geometry(), QRect(220, 0, 110, 55));  // its slot; the title may take all of it
    // The parent growing keeps the bar where its frame says (y-up: it moves down in Qt terms).
    parent.show();
    parent.resize(1000, 500);
    // The new Qt top is 500 - 345 - 55 = 100.
    EXPECT_EQ(bar->geometry(), QRect(0, 100, 600, 55));
}

TEST_F(ToolBar, ItemsComeUpWithOnlyAddClickable)
{
    ASSERT_EQ(bar->items().size(), 6);
    EXPECT_EQ(clickable(), QList<bool>({true, false, false, false, false, false}));
    EXPECT_EQ(item(1)->titleField()->text(), "Trim");
    // An unclickable title is light grey (181); a clickable one is darker (90).
    EXPECT_EQ(item(1)->titleField()->palette().color(QPalette::WindowText), QColor(181, 181, 181));
    EXPECT_EQ(item(0)->titleField()->palette().color(QPalette::WindowText), QColor(90, 90, 90));
    EXPECT_FALSE(item(0)->barModel().nomalImage.isNull());
    EXPECT_FALSE(item(0)->barModel().unableImage.isNull());
}

TEST_F(ToolBar, ClickableSets)
{
    struct Case {
        QList<qint64> indexes;
        QList<bool> expected;
    };
    // Index 9 matches no item and is ignored. A repeated 1 still enables item 1, and
    // clickableArray() returns each list exactly as given, including the repeat.
    const QList<Case> cases = {
        {{}, {false, false, false, false, false, false}},
        {{0, 1, 2, 3, 4, 5}, {true, true, true, true, true, true}},
        {{9}, {false, false, false, false, false, false}},
        {{0, 1, 1}, {true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        bar->setClickableArray(c.indexes);
        EXPECT_EQ(clickable(), c.expected);
        EXPECT_EQ(bar->clickableArray(), c.indexes);
    }
}

TEST_F(ToolBar, ClicksReportTheirIndexOnce)
{
    bar->setClickableArray({0, 1, 2, 3, 4, 5});
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(item(i), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(listener.clicks, QList<qint64>({0, 1, 2, 3, 4, 5}));

    listener.clicks.clear();
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The window must be exposed for this user-style double click. It still reports index 3 only
    // once.
    doubleClickLikeUser(item(3), QPoint(30, 20));
    EXPECT_EQ(listener.clicks, QList<qint64>({3}));

    // The slot beside the 60-point item, under its title's overhang, takes no click.
    listener.clicks.clear();
    QTest::mouseClick(item(2), Qt::LeftButton, {}, QPoint(10, 20));
    // Both points are inside item 2's 110-point slot but away from x = 30, where the other clicks
    // land.
    QTest::mouseClick(item(2), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_TRUE(listener.clicks.isEmpty());
}

TEST_F(ToolBar, UnclickableItemReportsNothing)
{
    // Only item 0 is clickable, so the click on item 4 must not report.
    bar->setClickableArray({0});
    QTest::mouseClick(item(4), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_TRUE(listener.clicks.isEmpty());
    // With no delegate set, even a clickable item reports nothing.
    bar->setMDelegate(nullptr);
    QTest::mouseClick(item(0), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_TRUE(listener.clicks.isEmpty());
}

TEST_F(ToolBar, IconsAreDrawnHalfSeenThroughWithoutAnEffect)
{
    // An opacity effect would make each paint of an icon first visit every
    // widget of its window (thousands beside a long file list): the icon's
    // picture is faded itself.
    for (const bool clickable : {true, false}) {
        SCOPED_TRACE(clickable);
        bar->setClickableArray(clickable ? QList<qint64>{0} : QList<qint64>{});
        QLabel* icon = item(0)->iconImageView();
        EXPECT_EQ(icon->graphicsEffect(), nullptr);
        // The expected picture is scaled to the label the same way and converted to premultiplied
        // ARGB, so its alpha can be compared pixel by pixel with the shown one.
        const QImage source = (clickable ? item(0)->barModel().nomalImage : item(0)->barModel().unableImage)
                                  .scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(shown.size(), source.size());
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const int alpha = qAlpha(source.pixel(x, y));
                opaque += alpha == 255 ? 1 : 0;
                // Each shown pixel's alpha must be half the source's, within 1, to allow for
                // rounding.
                ASSERT_NEAR(qAlpha(shown.pixel(x, y)), alpha / 2.0, 1.0) << x << "," << y;
            }
        // At least one fully opaque source pixel is needed; otherwise an all-transparent icon
        // would pass the halving check by itself.
        EXPECT_GT(opaque, 0);
    }
}
