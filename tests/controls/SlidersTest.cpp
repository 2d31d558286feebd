// WQProgressSlider, NSProgressView and VerticalRuler: knob placement, the
// report sequences of press, drag and release with their values, clamping,
// and tracks that leave the knob no travel.
#include "ControlTestSupport.h"

#include "controls/ImageView.h"
#include "controls/NSProgressView.h"
#include "controls/VerticalRuler.h"
#include "controls/WQProgressSlider.h"
#include "foundation/Geometry.h"

#include <QVector>
#include <gtest/gtest.h>

using namespace controltest;

namespace {
// One delegate callback as it arrived: a letter for its kind and the value it carried. Both
// recorders store this type, so one helper can compare the sequences of either control.
struct Report {
    char kind;  // d press, p progress/moved, u release
    float value;
};

// Appends every slider callback in the order received. takesPresses is its answer to
// respondsToMouseDownForProgressSlider; when it is false, the tests expect the press to send no
// 'd' report and leave the knob where it was.
struct SliderRecorder : WQProgressSliderDelegate {
    bool takesPresses = true;
    QVector<Report> reports;
    void actionMouseDownForProgressSliderBlock(WQProgressSlider*, float p) override { reports.append({'d', p}); }
    void actionProgressForProgressSliderBlock(WQProgressSlider*, float p) override { reports.append({'p', p}); }
    void actionMouseUpForProgressSliderBlock(WQProgressSlider*, float p) override { reports.append({'u', p}); }
    bool respondsToMouseDownForProgressSlider() const override { return takesPresses; }
};

// Does the same for VerticalRuler. The moved callback is recorded as 'p' so the ruler's sequences
// read like the slider's.
struct RulerRecorder : WQVerticalRulerDelegate {
    bool takesPresses = true;
    QVector<Report> reports;
    void actionMouseDownForVerticalRulerBlock(VerticalRuler*, float v) override { reports.append({'d', v}); }
    void actionMouseMovedForVerticalRulerBlock(VerticalRuler*, float v) override { reports.append({'p', v}); }
    void actionMouseUpForVerticalRulerBlock(VerticalRuler*, float v) override { reports.append({'u', v}); }
    bool respondsToMouseDownForVerticalRuler() const override { return takesPresses; }
};

// Builds text such as "d:0.250000 p:0.500000 " for failure messages; std::to_string prints six
// decimals.
std::string describe(const QVector<Report>& reports)
{
    std::string text;
    for (const Report& r : reports)
        text += std::string(1, r.kind) + ":" + std::to_string(r.value) + " ";
    return text;
}

// Checks the count first with ASSERT_EQ so the loop never reads past the shorter list. That ASSERT
// returns only from this helper, not from the calling test. Values are compared within 1e-5
// because they come from float divisions such as 150 / 200.
void expectReports(const QVector<Report>& actual, const QVector<Report>& expected)
{
    ASSERT_EQ(actual.size(), expected.size()) << describe(actual);
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << describe(actual);
        EXPECT_NEAR(actual[i].value, expected[i].value, 1e-5) << describe(actual);
    }
}
}  // namespace

// A 217-point slider: 200 points of knob travel.
TEST(WQProgressSlider, NewSliderShowsTheWholeTrackPlayedAndTheKnobAtTheLeft)
{
    // The knob is 17 wide, so the travel is 217 - 17 = 200 points.
    WQProgressSlider slider(QRectF(0, 0, 217, 20));
    EXPECT_EQ(slider.progress(), 0);
    // A 10-point track is centred in the 20-point height: y = (20 - 10) / 2 = 5.
    EXPECT_EQ(upFrame(slider.progressBackView()), QRectF(0, 5, 217, 10));
    EXPECT_EQ(upFrame(slider.progressTintView()), QRectF(0, 5, 217, 10));
    // The knob sits at y = (20 - 17) / 2 = 1.5.
    EXPECT_EQ(upFrame(slider.tickMarkView()), QRectF(0, 1.5, 17, 17));
    EXPECT_FALSE(slider.tickMarkView()->image().isNull());
    EXPECT_EQ(slider.progressBackView()->cornerRadius(), 5);
}

TEST(WQProgressSlider, SetProgressStoresTheValueAndStopsTheKnobAtTheEnds)
{
    WQProgressSlider slider(QRectF(0, 0, 217, 20));
    struct Case {
        float value;
        qreal knobX;
    } cases[] = {{0.5f, 100}, {1.5f, 200}, {-0.2f, 0}, {1.0f, 200}};
    for (const Case& c : cases) {
        slider.setProgress(c.value);
        EXPECT_EQ(slider.progress(), c.value);
        EXPECT_NEAR(upFrame(slider.tickMarkView()).x(), c.knobX, 1e-4);
        // The played part ends at the knob's centre.
        EXPECT_NEAR(upFrame(slider.progressTintView()).width(), c.knobX + 8.5, 1e-4);
    }
}

TEST(WQProgressSlider, ClickAtANewPlaceReportsPressThenProgressThenRelease)
{
    WQProgressSlider slider(QRectF(0, 0, 217, 20));
    SliderRecorder recorder;
    slider.setDelegate(&recorder);
    slider.setProgress(0.25f);
    // The knob's centre at x = 108.5 stands for a half.
    press(&slider, QPointF(108.5, 10));
    drag(&slider, QPointF(158.5, 12));
    release(&slider, QPointF(158.5, 12));
    // Trace: the press reports the stored 0.25, then the value under the pointer, (108.5 - 8.5) /
    // 200 = 0.5. The drag to 158.5 gives 150 / 200 = 0.75, and the release repeats it. The knob
    // ends at 0.75 * 200 = 150.
    expectReports(recorder.reports, {{'d', 0.25f}, {'p', 0.5f}, {'p', 0.75f}, {'u', 0.75f}});
    EXPECT_NEAR(upFrame(slider.tickMarkView()).x(), 150, 1e-4);
}

TEST(WQProgressSlider, DragsBeyondTheTrackGiveZeroAndOne)
{
    WQProgressSlider slider(QRectF(0, 0, 217, 20));
    SliderRecorder recorder;
    slider.setDelegate(&recorder);
    // x = -30 clamps to 0 and x = 500 clamps to 1. x = 3 is left of the 8.5 half-knob, so (3 -
    // 8.5) / 200 is negative and also clamps to 0.
    press(&slider, QPointF(-30, 10));
    drag(&slider, QPointF(500, 10));
    drag(&slider, QPointF(3, 10));
    release(&slider, QPointF(3, 10));
    expectReports(recorder.reports, {{'d', 0}, {'p', 0}, {'p', 1}, {'p', 0}, {'u', 0}});
    EXPECT_EQ(upFrame(slider.tickMarkView()).x(), 0);
}

TEST(WQProgressSlider, ListenerWithoutPressesSeesTheKnobMoveOnlyWhenDragged)
{
    WQProgressSlider slider(QRectF(0, 0, 217, 20));
    SliderRecorder recorder;
    recorder.takesPresses = false;
    slider.setDelegate(&recorder);
    slider.setProgress(0.1f);
    press(&slider, QPointF(158.5, 10));
    // The press neither reports nor moves the knob, which stays at 0.1 * 200 = 20. Only the drag
    // and the release report 0.75.
    EXPECT_NEAR(upFrame(slider.tickMarkView()).x(), 20, 1e-4);
    EXPECT_TRUE(recorder.reports.isEmpty());
    drag(&slider, QPointF(158.5, 10));
    release(&slider, QPointF(158.5, 10));
    expectReports(recorder.reports, {{'p', 0.75f}, {'u', 0.75f}});
}

TEST(WQProgressSlider, ResizeRestoresTheDefaultGeometryForTheStoredProgress)
{
    QWidget window;
    window.resize(400, 100);
    WQProgressSlider slider(QRectF(10, 10, 217, 20), &window);
    slider.setProgress(0.5f);
    setUpFrame(slider.progressBackView(), QRectF(3, 0, 50, 4));
    setUpFrame(slider.tickMarkView(), QRectF(0, 0, 11, 11));
    // Before this call the track and knob were moved off their defaults. The new 317 x 30 frame
    // puts the track back at y = (30 - 10) / 2 = 10 with full width.
    slider.setFrame(QRectF(10, 10, 317, 30));
    EXPECT_EQ(upFrame(slider.progressBackView()), QRectF(0, 10, 317, 10));
    // Placed with the knob width before the resize (11), then given its 17 points.
    EXPECT_NEAR(upFrame(slider.tickMarkView()).x(), 0.5 * (317 - 11), 1e-4);
    EXPECT_EQ(upFrame(slider.tickMarkView()).size(), QSizeF(17, 17));
    EXPECT_EQ(slider.progress(), 0.5f);
}

TEST(WQProgressSlider, TrackNoWiderThanTheKnobReportsZero)
{
    // Track and knob are both 17 wide, so the travel is 0 and every report is 0.
    WQProgressSlider slider(QRectF(0, 0, 17, 20));
    SliderRecorder recorder;
    slider.setDelegate(&recorder);
    press(&slider, QPointF(12, 10));
    drag(&slider, QPointF(16, 10));
    release(&slider, QPointF(16, 10));
    expectReports(recorder.reports, {{'d', 0}, {'p', 0}, {'p', 0}, {'u', 0}});
}

TEST(NSProgressView, FillFollowsProgressAndKeepsItsWidthOverAResize)
{
    QWidget row;
    row.resize(300, 40);
    NSProgressView bar(QRectF(10, 10, 200, 8), &row);
    EXPECT_EQ(upFrame(bar.progressTintView()).width(), 0);
    bar.setProgress(1);
    EXPECT_EQ(upFrame(bar.progressTintView()), QRectF(0, 0, 200, 8));
    bar.setProgress(0.3f);
    // The fill is progress times the bar width: 0.3 * 200 = 60.
    EXPECT_NEAR(upFrame(bar.progressTintView()).width(), 60, 1e-4);
    bar.setFrame(QRectF(10, 10, 250, 8));
    EXPECT_EQ(upFrame(bar.progressBackView()).width(), 250);
    // After the resize the back view is 250 wide, but the fill keeps its 60 until the next
    // setProgress.
    EXPECT_NEAR(upFrame(bar.progressTintView()).width(), 60, 1e-4);
    bar.setProgress(0);
    EXPECT_EQ(upFrame(bar.progressTintView()).width(), 0);
}

// A 250-point ruler: its 50-point knob travels 200 points.
TEST(VerticalRuler, ValueCountsFromTheTopWhileTheStoredValueIsTheOtherWayRound)
{
    // The knob is 50 tall, so it travels 250 - 50 = 200 points.
    VerticalRuler ruler(QRectF(0, 0, 10, 250));
    EXPECT_EQ(upFrame(ruler.tickMarkView()), QRectF(0, 0, 10, 50));
    ruler.setVerticalRulerValue(0);
    // y = (1 - 0) * 200 = 200, and rulerValue() returns 1 - 0 = 1. For 0.25 the knob is at 150 and
    // the stored value is 0.75.
    EXPECT_EQ(upFrame(ruler.tickMarkView()).y(), 200);
    EXPECT_EQ(ruler.rulerValue(), 1);
    ruler.setVerticalRulerValue(0.25f);
    EXPECT_EQ(upFrame(ruler.tickMarkView()).y(), 150);
    EXPECT_EQ(ruler.rulerValue(), 0.75f);
    ruler.setVerticalRulerValue(1.7f);
    // 1.7 clamps, so the knob is at y 0.
    EXPECT_EQ(upFrame(ruler.tickMarkView()).y(), 0);
    ruler.setRulerValue(0.5f);
    // setRulerValue only stores the value: the knob keeps the y it had.
    EXPECT_EQ(upFrame(ruler.tickMarkView()).y(), 0);
}

TEST(VerticalRuler, PressOnTheKnobAtTheTopReportsTheStoredValueThenTheDraggedOne)
{
    VerticalRuler ruler(QRectF(0, 0, 10, 250));
    RulerRecorder recorder;
    ruler.setDelegate(&recorder);
    ruler.setVerticalRulerValue(0);
    press(&ruler, QPointF(5, 225));
    drag(&ruler, QPointF(5, 125));
    drag(&ruler, QPointF(5, 900));
    drag(&ruler, QPointF(5, -900));
    release(&ruler, QPointF(5, -900));
    // The press reports the stored 1, then 0 for the point pressed. Moving 100 points toward y
    // 125, half the 200-point travel, gives 0.5. y = 900 and y = -900 clamp to 0 and 1, and the
    // release repeats 1.
    expectReports(recorder.reports, {{'d', 1}, {'p', 0}, {'p', 0.5f}, {'p', 0}, {'p', 1}, {'u', 1}});
    // The knob never leaves the slot.
    EXPECT_EQ(upFrame(ruler.tickMarkView()).y(), 0);
}

TEST(VerticalRuler, ListenerWithoutPressesAndASlotNoTallerThanTheKnob)
{
    VerticalRuler ruler(QRectF(0, 0, 10, 250));
    RulerRecorder recorder;
    recorder.takesPresses = false;
    ruler.setDelegate(&recorder);
    press(&ruler, QPointF(5, 200));
    // With presses declined, the press moves nothing and reports nothing; only the release
    // reports, with 0.
    EXPECT_EQ(upFrame(ruler.tickMarkView()).y(), 0);
    release(&ruler, QPointF(5, 200));
    expectReports(recorder.reports, {{'u', 0}});

    // The slot (40) is shorter than the knob (50), so there is no travel and both press reports
    // are 0.
    VerticalRuler shortRuler(QRectF(0, 0, 10, 40));
    RulerRecorder shortRecorder;
    shortRuler.setDelegate(&shortRecorder);
    press(&shortRuler, QPointF(5, 20));
    expectReports(shortRecorder.reports, {{'d', 0}, {'p', 0}});
}
