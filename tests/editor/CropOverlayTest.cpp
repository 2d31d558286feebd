// The crop overlay on its own: the handle a press chooses, a table of drags
// per handle and inside the frame, free and aspect-locked, with the
// rectangle and the mask layout each gives, drags against every border that
// keep every margin >= 0, setClipRect's limits, and the dimming drawn over
// the picture with normal blending.
#include "editor/WQCropTmpView.h"
#include "editor/WQUICliper.h"
#include "foundation/Geometry.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct Reports : WQUICliperDelegate {
    int begins = 0;
    QList<QRectF> moves;
    void actionMoveBeginForWQUICliperBlock(WQUICliper*, const QRectF& r) override
    {
        ++begins;
        EXPECT_TRUE(r.isNull());
    }
    void actionMovedForWQUICliperBlock(WQUICliper*, const QRectF& r) override { moves << r; }
};

// The overlay with its rectangle settable as it is, without the limits.
struct TestCliper : WQUICliper {
    using WQUICliper::WQUICliper;
    void applyClipRectForTesting(const QRectF& r) { applyClipRect(r); }
};

// A 400 x 300 overlay on a host of the same size, rectangle (100, 75, 200, 150).
struct CropOverlay : ::testing::Test {
    QWidget host;
    TestCliper* cliper = nullptr;
    Reports reports;

    void SetUp() override
    {
        host.resize(400, 300);
        cliper = new TestCliper(QRectF(0, 0, 400, 300), &host);
        cliper->setDelegate(&reports);
        cliper->setClipRect(QRectF(100, 75, 200, 150));
    }

    void send(QEvent::Type type, const QPointF& up, Qt::MouseButtons buttons)
    {
        const QPointF qt(up.x(), 300 - up.y());
        QMouseEvent event(type, qt, cliper->mapToGlobal(qt), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(cliper, &event);
    }
    // A press at `from`, five drag steps to `to`, a release there (y-up points).
    void drag(const QPointF& from, const QPointF& to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 5.0, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

void expectRect(const QRectF& got, const QRectF& want, const char* label)
{
    EXPECT_NEAR(got.x(), want.x(), 0.01) << label;
    EXPECT_NEAR(got.y(), want.y(), 0.01) << label;
    EXPECT_NEAR(got.width(), want.width(), 0.01) << label;
    EXPECT_NEAR(got.height(), want.height(), 0.01) << label;
}

// Every margin of `r` inside a W x H frame is >= 0.
void expectInside(const QRectF& r, qreal W, qreal H, const char* label)
{
    EXPECT_GE(r.x(), -1e-4) << label;
    EXPECT_GE(r.y(), -1e-4) << label;
    EXPECT_LE(r.x() + r.width(), W + 1e-4) << label;
    EXPECT_LE(r.y() + r.height(), H + 1e-4) << label;
}

// The masks tile the frame around `r` (y-up), in Qt's rows.
void expectMasks(WQUICliper* c, const QRectF& r, const char* label)
{
    const int x0 = qRound(r.left()), x1 = qRound(r.right());
    const int top = qRound(300 - r.bottom()), bottom = qRound(300 - r.top());
    EXPECT_EQ(c->leftView()->geometry(), QRect(0, 0, x0, 300)) << label;
    EXPECT_EQ(c->rightView()->geometry(), QRect(x1, 0, 400 - x1, 300)) << label;
    EXPECT_EQ(c->topView()->geometry(), QRect(x0, 0, x1 - x0, top)) << label;
    EXPECT_EQ(c->bottomView()->geometry(), QRect(x0, bottom, x1 - x0, 300 - bottom)) << label;
}

}  // namespace

TEST_F(CropOverlay, PressChoosesTheHandle)
{
    // Rectangle (100, 75, 200, 150): x0 100, y0 75, x1 300, y1 225.
    struct Case {
        QPointF p;
        int32_t code;
        const char* label;
    };
    const Case cases[] = {
        {{105, 220}, 1, "top left square"},
        {{105 + 14, 220 + 14}, 1, "14 points off the top left square"},
        {{105 + 15, 220}, 0, "15 points right of it: the top band, off the middle"},
        {{295, 220}, 2, "top right"},
        {{105, 80}, 3, "bottom left"},
        {{295, 80}, 4, "bottom right"},
        {{105, 150}, 5, "left middle"},
        {{295, 150}, 6, "right middle"},
        {{200, 220}, 7, "top middle"},
        {{200, 222}, 7, "3 points below the top edge in the middle"},
        {{200, 80}, 8, "bottom middle"},
        {{200, 150}, 9, "inside"},
        {{110, 120}, 0, "10 points inside the left edge, between the squares"},
        {{125, 100}, 9, "25 points inside every edge"},
        {{50, 150}, 0, "outside"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cliper->handleAt(c.p), c.code) << c.label;

    // In a rectangle 20 points high both left corner zones hold the press: top left wins.
    cliper->applyClipRectForTesting(QRectF(100, 75, 200, 20));
    EXPECT_EQ(cliper->handleAt(QPointF(105, 85)), 1);
}

TEST_F(CropOverlay, DragTable)
{
    struct Case {
        int32_t type;
        QPointF from, to;
        QRectF want;
        const char* label;
    };
    constexpr int32_t F = WQUICliper::FreeCrop, L = WQUICliper::AspectLockedCrop;
    const Case cases[] = {
        {F, {105, 220}, {50, 280}, {50, 75, 250, 205}, "top left"},
        {F, {295, 220}, {350, 250}, {100, 75, 250, 175}, "top right"},
        {F, {105, 80}, {150, 100}, {150, 100, 150, 125}, "bottom left"},
        {F, {295, 80}, {390, 10}, {100, 10, 290, 215}, "bottom right"},
        {F, {105, 150}, {280, 150}, {260, 75, 40, 150}, "left edge stops 40 wide"},
        {F, {295, 150}, {50, 150}, {100, 75, 15, 150}, "right edge stops 15 wide"},
        {F, {200, 220}, {200, 500}, {100, 75, 200, 225}, "top edge past the border stops on it"},
        {F, {200, 80}, {200, -50}, {100, 0, 200, 225}, "bottom edge past the border"},
        {F, {105, 80}, {-90, -90}, {0, 0, 300, 225}, "bottom left past both borders"},
        {F, {295, 220}, {900, 900}, {100, 75, 300, 225}, "top right past both borders"},
        {F, {200, 150}, {500, 400}, {200, 150, 200, 150}, "move against the top right"},
        {F, {200, 150}, {-100, -100}, {0, 0, 200, 150}, "move against the bottom left"},
        {F, {200, 150}, {210, 170}, {110, 95, 200, 150}, "move"},
        {F, {50, 150}, {80, 180}, {100, 75, 200, 150}, "outside: nothing moves"},
        {F, {110, 120}, {150, 150}, {100, 75, 200, 150}, "inner band: nothing moves"},
        // Locked: 4:3, the opposite corner stays, only the pointer's height counts.
        {L, {295, 220}, {295, 165}, {100, 75, 120, 90}, "locked top right to 90 above the bottom"},
        {L, {295, 220}, {20, 165}, {100, 75, 120, 90}, "sideways does not count"},
        {L, {295, 220}, {295, 900}, {100, 75, 300, 225}, "locked top right to the top border"},
        {L, {105, 220}, {105, 900}, {0, 75, 300, 225}, "locked top left to the top border"},
        {L, {295, 80}, {295, -40}, {100, 0, 300, 225}, "locked bottom right to the bottom border"},
        {L, {105, 80}, {105, -40}, {0, 0, 300, 225}, "locked bottom left to the bottom border"},
        {L, {295, 220}, {295, 10}, {100, 75, 26.6667, 20}, "locked below the fixed edge: 20 high"},
        {L, {200, 220}, {200, 290}, {100, 75, 200, 150}, "locked edge middle: nothing"},
        {L, {200, 150}, {400, 300}, {200, 150, 200, 150}, "locked move"},
    };
    for (const Case& c : cases) {
        cliper->setCropType(c.type);
        cliper->setClipRect(QRectF(100, 75, 200, 150));
        reports.moves.clear();
        drag(c.from, c.to);
        const QRectF got = cliper->getclipRectFrame();
        expectRect(got, c.want, c.label);
        expectInside(got, 400, 300, c.label);
        expectMasks(cliper, got, c.label);
        ASSERT_EQ(reports.moves.size(), 5) << c.label;
        EXPECT_EQ(reports.moves.last(), got) << c.label;
        EXPECT_EQ(cliper->touchPoint(), 0) << c.label;
    }
}

// Near a border a locked corner drag shrinks, keeping the ratio, to the
// room there; no drag of any handle lets an edge leave the frame.
TEST_F(CropOverlay, DragsAgainstEveryBorderKeepEveryMarginPositive)
{
    cliper->setCropType(WQUICliper::AspectLockedCrop);
    cliper->setClipRect(QRectF(250, 75, 100, 75));
    drag(QPointF(345, 145), QPointF(345, 300));
    expectRect(cliper->getclipRectFrame(), QRectF(250, 75, 150, 112.5), "locked top right near the right border");

    const QPointF targets[] = {{-500, -500}, {900, -500}, {-500, 900}, {900, 900},
                               {200, -500},  {200, 900},  {-500, 150}, {900, 150}};
    const QRectF starts[] = {{0, 0, 400, 300}, {100, 75, 200, 150}, {380, 280, 20, 20}, {0, 0, 60, 60}};
    for (int32_t type : {WQUICliper::FreeCrop, WQUICliper::AspectLockedCrop}) {
        for (const QRectF& start : starts) {
            for (int32_t code = 1; code <= 9; ++code) {
                for (const QPointF& to : targets) {
                    cliper->setCropType(type);
                    cliper->applyClipRectForTesting(start);
                    const QPointF from = code == 9 ? start.center() : cliper->handleSquare(code).center();
                    drag(from, to);
                    expectInside(cliper->getclipRectFrame(), 400, 300, "drag");
                }
            }
        }
    }
}

TEST_F(CropOverlay, SetClipRectLimits)
{
    struct Case {
        int32_t type;
        QRectF asked, want;
        const char* label;
    };
    const Case cases[] = {
        {1, {10, 10, 30, 100}, {10, 10, 60, 100}, "width 30 gives 60"},
        {1, {0, 0, 900, 100}, {0, 0, 400, 100}, "wider than the frame gives its width"},
        {1, {380, 10, 100, 100}, {300, 10, 100, 100}, "past the right border: shifted back"},
        {1, {-40, -40, 100, 100}, {0, 0, 100, 100}, "past the bottom left: shifted"},
        {1, {370, 280, 20, 10}, {340, 240, 60, 60}, "widened at the corner: shifted inside"},
        {2, {0, 0, 800, 600}, {0, 0, 400, 300}, "locked: shrunk"},
    };
    for (const Case& c : cases) {
        cliper->setCropType(c.type);
        cliper->setClipRect(c.asked);
        expectRect(cliper->getclipRectFrame(), c.want, c.label);
    }
    // An overlay smaller than the minimum: the rectangle is the whole overlay.
    cliper->setFrameRect(QRectF(0, 0, 50, 40));
    for (int32_t type : {WQUICliper::FreeCrop, WQUICliper::AspectLockedCrop}) {
        cliper->setCropType(type);
        cliper->setClipRect(QRectF(0, 0, 50, 40));
        expectRect(cliper->getclipRectFrame(), QRectF(0, 0, 50, 40), "small overlay");
        cliper->setClipRect(QRectF(10, 10, 20, 20));
        expectInside(cliper->getclipRectFrame(), 50, 40, "small overlay, a small rectangle");
    }
    // Locked, a rectangle widened to the minimum keeps its proportions.
    cliper->setFrameRect(QRectF(0, 0, 400, 300));
    cliper->setClipRect(QRectF(10, 10, 40, 30));
    expectRect(cliper->getclipRectFrame(), QRectF(10, 10, 80, 60), "locked widening");
}

TEST_F(CropOverlay, CropTypeKeepsTheRectangleAndPressesOutsideKeepNoHandle)
{
    cliper->setCropType(WQUICliper::AspectLockedCrop);
    EXPECT_EQ(cliper->getclipRectFrame(), QRectF(100, 75, 200, 150));
    // A press on nothing right after a release: every drag step reports the
    // unchanged rectangle.
    reports.moves.clear();
    drag(QPointF(20, 20), QPointF(60, 60));
    ASSERT_EQ(reports.moves.size(), 5);
    for (const QRectF& r : reports.moves)
        EXPECT_EQ(r, QRectF(100, 75, 200, 150));
    EXPECT_EQ(reports.begins, 1);
}

// The masks dim the picture beneath with normal blending; inside the
// rectangle the picture shows unchanged (nothing is cleared over it).
TEST_F(CropOverlay, MasksDimThePictureBeneath)
{
    host.setAutoFillBackground(true);
    QPalette red = host.palette();
    red.setColor(QPalette::Window, QColor(200, 0, 0));
    host.setPalette(red);
    host.show();
    const QImage shot = host.grab().toImage();
    const QColor outside = shot.pixelColor(20, 20);
    EXPECT_NEAR(outside.red(), 100, 2);
    EXPECT_EQ(outside.green(), 0);
    EXPECT_EQ(outside.alpha(), 255);
    EXPECT_EQ(shot.pixelColor(200, 150), QColor(200, 0, 0));
    // The dashed border on the rectangle's outermost column: the second dash
    // down the left edge (rows 90 to 99 below the top edge at row 75).
    EXPECT_EQ(shot.pixelColor(100, 75 + 20), QColor(Qt::white));
}
