// WQCutProgressView: the handles and the play head in both modes as a table
// over mode x held part x drag position, the report sequences, and the
// setters, which neither limit nor report.
//
// The bar is 218 by 40 points: the track runs from x = 9 to 209 (200 points),
// so a value v lies at 9 + 200 v. With the range (0.25, 0.75) the selection
// runs from 59 to 159; the 9-point handles sit at 50 and 159 in normal mode
// (outside the range) and at 59 and 150 in inverse mode (inside it).
#include "ControlTestSupport.h"

#include "controls/ImageView.h"
#include "controls/WQCutProgressView.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QVector>
#include <gtest/gtest.h>

using namespace controltest;

namespace {
QImage resource(const char* name) { return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + name); }

struct Report {
    QString kind;  // down, seek, moved, up
    float a = 0;
    float b = 0;
    qint64 handle = 0;
};

struct Recorder : WQCutProgressViewDelegate {
    QVector<Report> reports;
    void actionMouseDownForCutProgressViewBlock(WQCutProgressView*, float p) override
    {
        reports.append({QStringLiteral("down"), p});
    }
    void actionSeekToTimeForCutProgressViewBlock(WQCutProgressView*, float p) override
    {
        reports.append({QStringLiteral("seek"), p});
    }
    void actionMouseMovedForCutProgressViewBlock(WQCutProgressView*, float start, float stop, qint64 type) override
    {
        reports.append({QStringLiteral("moved"), start, stop, type});
    }
    void actionMouseUpForCutProgressViewBlock(WQCutProgressView*, float p) override
    {
        reports.append({QStringLiteral("up"), p});
    }
    QStringList kinds() const
    {
        QStringList list;
        for (const Report& r : reports)
            list << r.kind;
        return list;
    }
};

constexpr qreal kHandleY = 3;  // below the track's middle line (y = 20)
constexpr qreal kHeadY = 30;   // above it

qreal centreX(const QWidget* part) { return upFrame(part).center().x(); }

enum class Part { Left, Right, Head };
struct DragCase {
    bool inverse;
    Part part;
    qreal dragX;
    // After the drag:
    float lower, upper;  // range (limited to 0 ... 1)
    qreal partX;         // x of the dragged handle (or of the knob's centre for the head)
    float releaseValue;  // the knob's centre at the release (not limited)
};

std::string name(const DragCase& c)
{
    const char* part = c.part == Part::Left ? "left" : c.part == Part::Right ? "right" : "head";
    return std::string(c.inverse ? "inverse " : "normal ") + part + " to " + std::to_string(c.dragX);
}

void PrintTo(const DragCase& c, std::ostream* out) { *out << name(c); }
}  // namespace

class CutProgressDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(CutProgressDrag, HandlesAndPlayHeadFollowTheDragWithinTheirBounds)
{
    const DragCase c = GetParam();
    WQCutProgressView bar(QRectF(0, 0, 218, 40));
    Recorder recorder;
    bar.setDelegate(&recorder);
    bar.setIsFanxuan(c.inverse);
    bar.setLowerValue(0.25f, 0.75f);
    bar.setProgress(0.5f);

    QWidget* held = c.part == Part::Left    ? bar.handLeftView()
                    : c.part == Part::Right ? bar.handRightView()
                                            : bar.tickMarkView();
    const QPointF start(c.part == Part::Head ? 100 : centreX(held), c.part == Part::Head ? kHeadY : kHandleY);
    press(&bar, start);
    EXPECT_EQ(bar.handLeft(), c.part == Part::Left) << name(c);
    EXPECT_EQ(bar.handRight(), c.part == Part::Right) << name(c);
    EXPECT_EQ(bar.handtick(), c.part == Part::Head) << name(c);
    drag(&bar, QPointF(c.dragX, start.y()));
    const Report last = recorder.reports.last();
    release(&bar, QPointF(c.dragX, start.y()));

    EXPECT_FALSE(bar.handLeft() || bar.handRight() || bar.handtick());
    if (c.part == Part::Head) {
        EXPECT_EQ(recorder.kinds(), QStringList({"seek", "down", "seek", "up"})) << name(c);
        EXPECT_NEAR(last.a, qBound(0.0f, c.releaseValue, 1.0f), 1e-5) << name(c);
        EXPECT_NEAR(centreX(bar.tickMarkView()), c.partX, 1e-4) << name(c);
        // Dragging the head moves neither the range nor the stored progress.
        EXPECT_FLOAT_EQ(bar.lowerValue(), 0.25f);
        EXPECT_FLOAT_EQ(bar.upperValue(), 0.75f);
        EXPECT_FLOAT_EQ(bar.progress(), 0.5f);
    } else {
        EXPECT_EQ(recorder.kinds(), QStringList({"down", "moved", "up"})) << name(c);
        // The press on a handle reports the play head where it was.
        EXPECT_NEAR(recorder.reports[0].a, 0.5f, 1e-5) << name(c);
        EXPECT_EQ(last.handle, c.part == Part::Left ? 1 : 2) << name(c);
        EXPECT_NEAR(last.a, c.lower, 1e-5) << name(c);
        EXPECT_NEAR(last.b, c.upper, 1e-5) << name(c);
        EXPECT_NEAR(bar.lowerValue(), c.lower, 1e-5) << name(c);
        EXPECT_NEAR(bar.upperValue(), c.upper, 1e-5) << name(c);
        EXPECT_NEAR(upFrame(held).x(), c.partX, 1e-4) << name(c);
        // Both handles stay inside the bar.
        EXPECT_GE(upFrame(bar.handLeftView()).x(), 0);
        EXPECT_LE(upFrame(bar.handRightView()).right(), 218);
    }
    EXPECT_NEAR(recorder.reports.last().a, c.releaseValue, 1e-5) << name(c);
}

INSTANTIATE_TEST_SUITE_P(Table, CutProgressDrag,
                         ::testing::Values(
                             // Normal mode, left handle (right edge = start): stops at the bar's
                             // left end and where it touches the right handle, so that the start
                             // never passes the end.
                             DragCase{false, Part::Left, 100, 0.4775f, 0.75f, 95.5, 0.4775f},
                             DragCase{false, Part::Left, -50, 0.0f, 0.75f, 0, 0.0f},
                             DragCase{false, Part::Left, 500, 0.75f, 0.75f, 150, 0.75f},
                             // Normal mode, right handle (left edge = end).
                             DragCase{false, Part::Right, 100, 0.25f, 0.4325f, 95.5, 0.4325f},
                             DragCase{false, Part::Right, 500, 0.25f, 1.0f, 209, 1.0f},
                             DragCase{false, Part::Right, -50, 0.25f, 0.25f, 59, 0.25f},
                             // Inverse mode, left handle (left edge = start): the range keeps at
                             // least 13.5 points; past the track's start the range is limited to 0
                             // but the play head's value is not.
                             DragCase{true, Part::Left, 100, 0.4325f, 0.75f, 95.5, 0.4325f},
                             DragCase{true, Part::Left, -50, 0.0f, 0.75f, 0, -0.045f},
                             DragCase{true, Part::Left, 500, 0.6825f, 0.75f, 145.5, 0.6825f},
                             // Inverse mode, right handle (right edge = end).
                             DragCase{true, Part::Right, 100, 0.25f, 0.4775f, 95.5, 0.4775f},
                             DragCase{true, Part::Right, 500, 0.25f, 1.0f, 209, 1.045f},
                             DragCase{true, Part::Right, -50, 0.25f, 0.3175f, 63.5, 0.3175f},
                             // The play head, in either mode: seeks are limited, the release is
                             // not ((7.5 - 9) / 200 with the knob fully left).
                             DragCase{false, Part::Head, 150, 0, 0, 150, 0.705f},
                             DragCase{false, Part::Head, -50, 0, 0, 7.5, -0.0075f},
                             DragCase{true, Part::Head, 500, 0, 0, 209, 1.0f},
                             DragCase{true, Part::Head, 60, 0, 0, 60, 0.255f}));

TEST(WQCutProgressView, NewBarShowsTheWholeTrackSelectedWithValuesAtZero)
{
    WQCutProgressView bar(QRectF(0, 0, 218, 40));
    EXPECT_EQ(upFrame(bar.progressBackView()), QRectF(9, 15, 200, 10));
    EXPECT_EQ(upFrame(bar.progressTintView()), QRectF(9, 15, 200, 10));
    EXPECT_EQ(upFrame(bar.tickMarkView()), QRectF(0, 16, 15, 24));
    EXPECT_EQ(upFrame(bar.handLeftView()), QRectF(0, 0, 9, 12));
    EXPECT_EQ(upFrame(bar.handRightView()), QRectF(209, 0, 9, 12));
    EXPECT_EQ(bar.lowerValue(), 0);
    EXPECT_EQ(bar.upperValue(), 0);
    EXPECT_FALSE(bar.isFanxuan());
    EXPECT_EQ(bar.progressBackView()->image(), resource("play_notplayed_bkg.png"));
    EXPECT_EQ(bar.progressTintView()->image(), resource("edit_trim_focus.png"));
    EXPECT_EQ(bar.handLeftView()->image(), resource("edit_trimleft_normal.png"));
    EXPECT_EQ(bar.tickMarkView()->image(), resource("edit_trimknob_normal.png"));
}

TEST(WQCutProgressView, ModeChangesOnlyTheImagesUntilTheRangeIsSetAgain)
{
    WQCutProgressView bar(QRectF(0, 0, 218, 40));
    bar.setLowerValue(0.25f, 0.75f);
    EXPECT_EQ(upFrame(bar.handLeftView()).x(), 50);
    EXPECT_EQ(upFrame(bar.handRightView()).x(), 159);
    bar.setIsFanxuan(true);
    EXPECT_EQ(bar.progressBackView()->image(), resource("edit_trim_focus.png"));
    EXPECT_EQ(bar.progressTintView()->image(), resource("play_notplayed_bkg.png"));
    EXPECT_EQ(bar.handLeftView()->image(), resource("edit_trimright_normal.png"));
    EXPECT_EQ(bar.handRightView()->image(), resource("edit_trimleft_normal.png"));
    EXPECT_EQ(upFrame(bar.handLeftView()).x(), 50);
    bar.setLowerValue(0.25f, 0.75f);
    EXPECT_EQ(upFrame(bar.handLeftView()).x(), 59);
    EXPECT_EQ(upFrame(bar.handRightView()).x(), 150);
    // The selection runs from the start's place to the end's in both modes.
    EXPECT_EQ(upFrame(bar.progressTintView()), QRectF(59, 15, 100, 10));
}

TEST(WQCutProgressView, SingleSettersKeepTheOtherEndAndNothingIsLimited)
{
    WQCutProgressView bar(QRectF(0, 0, 218, 40));
    bar.setLowerValue(0.25f, 0.75f);
    bar.setLowerValue(0.5f);
    EXPECT_EQ(upFrame(bar.progressTintView()), QRectF(109, 15, 50, 10));
    EXPECT_EQ(upFrame(bar.handLeftView()).x(), 100);
    bar.setUpperValue(1.0f);
    EXPECT_EQ(upFrame(bar.progressTintView()), QRectF(109, 15, 100, 10));
    EXPECT_EQ(upFrame(bar.handRightView()).x(), 209);
    bar.setLowerValue(0.8f, 0.2f);
    EXPECT_FLOAT_EQ(bar.lowerValue(), 0.8f);
    EXPECT_FLOAT_EQ(bar.upperValue(), 0.2f);
    EXPECT_EQ(upFrame(bar.progressTintView()).width(), -120);
}

TEST(WQCutProgressView, PlayHeadStopsAtTheRightEndOnlyAndAResizeKeepsRangeAndProgress)
{
    QWidget window;
    window.resize(600, 100);
    WQCutProgressView bar(QRectF(10, 10, 218, 40), &window);
    bar.setProgress(1.2f);
    EXPECT_EQ(upFrame(bar.tickMarkView()).x(), 218 - 15);
    bar.setProgress(-0.1f);
    EXPECT_NEAR(upFrame(bar.tickMarkView()).x(), -20 + 9 - 7.5, 1e-4);
    bar.setProgress(0.5f);
    bar.setLowerValue(0.25f, 0.75f);
    bar.setFrame(QRectF(10, 10, 418, 40));
    EXPECT_EQ(upFrame(bar.progressBackView()), QRectF(9, 15, 400, 10));
    EXPECT_NEAR(centreX(bar.tickMarkView()), 209, 1e-4);
    EXPECT_EQ(upFrame(bar.progressTintView()), QRectF(109, 15, 200, 10));
    EXPECT_EQ(upFrame(bar.handLeftView()).x(), 100);
}

TEST(WQCutProgressView, PressesChooseThePartByHandleAreaAndHalf)
{
    WQCutProgressView bar(QRectF(0, 0, 218, 40));
    Recorder recorder;
    bar.setDelegate(&recorder);
    bar.setLowerValue(0.25f, 0.75f);
    // Above the middle line, a handle's area takes the play head.
    press(&bar, QPointF(54.5, kHeadY));
    EXPECT_TRUE(bar.handtick());
    release(&bar, QPointF(54.5, kHeadY));
    // Left of the track's start the seek and press values go below 0.
    recorder.reports.clear();
    press(&bar, QPointF(2, kHeadY));
    ASSERT_EQ(recorder.kinds(), QStringList({"seek", "down"}));
    EXPECT_NEAR(recorder.reports[0].a, -0.035f, 1e-5);
    EXPECT_NEAR(recorder.reports[1].a, -0.035f, 1e-5);
    release(&bar, QPointF(2, kHeadY));
    // Where the handles overlap, the left one is taken.
    bar.setLowerValue(0.5f, 0.5f - 4.5f / 200);
    press(&bar, QPointF(upFrame(bar.handRightView()).x() + 2, kHandleY));
    EXPECT_TRUE(bar.handLeft());
    EXPECT_FALSE(bar.handRight());
    release(&bar, QPointF(0, 0));
}

TEST(WQCutProgressView, DraggingAHandleTakesThePlayHeadAlong)
{
    WQCutProgressView bar(QRectF(0, 0, 218, 40));
    Recorder recorder;
    bar.setDelegate(&recorder);
    bar.setLowerValue(0.25f, 0.75f);
    bar.setProgress(0.1f);
    press(&bar, QPointF(163.5, kHandleY));
    drag(&bar, QPointF(120, kHandleY));
    drag(&bar, QPointF(130, kHandleY));
    release(&bar, QPointF(130, kHandleY));
    ASSERT_EQ(recorder.kinds(), QStringList({"down", "moved", "moved", "up"}));
    EXPECT_NEAR(recorder.reports[0].a, 0.1f, 1e-5);
    // The release sends the moved end's value.
    EXPECT_NEAR(recorder.reports.last().a, (125.5f - 9) / 200, 1e-5);
    EXPECT_FLOAT_EQ(bar.progress(), 0.1f);
}

TEST(WQCutProgressView, AResizeKeepsThePlayHeadWhereADragLeftIt)
{
    QWidget window;
    window.resize(600, 100);
    WQCutProgressView bar(QRectF(10, 10, 218, 40), &window);
    bar.setLowerValue(0.25f, 0.75f);
    bar.setProgress(0.1f);
    struct Gesture {
        const char* name;
        QPointF from, to;
    };
    // The left handle (its right edge is the start), and the play head itself.
    const Gesture gestures[] = {{"handle", {54.5, kHandleY}, {104.5, kHandleY}}, {"head", {100, kHeadY}, {150, kHeadY}}};
    for (const Gesture& g : gestures) {
        bar.setFrame(QRectF(10, 10, 218, 40));
        press(&bar, g.from);
        drag(&bar, g.to);
        release(&bar, g.to);
        const float shown = bar.knobValue();
        for (qreal width : {418.0, 218.0}) {
            bar.setFrame(QRectF(10, 10, width, 40));
            EXPECT_NEAR(bar.knobValue(), shown, 1e-5) << g.name << " " << width;
        }
        EXPECT_FLOAT_EQ(bar.progress(), 0.1f) << g.name;
    }
}
