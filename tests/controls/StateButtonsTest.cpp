// ZQButton's looks and clicks as a table of event sequences, MergeButton's
// knob, and MouseMoveButton's click.
#include "ControlTestSupport.h"

#include "controls/ImageView.h"
#include "controls/MergeButton.h"
#include "controls/MouseMoveButton.h"
#include "controls/ZQButton.h"
#include "foundation/Geometry.h"

#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace controltest;

namespace {
// Sends the enter event straight to the widget, with local point (1, 1) and its mapped global
// point, so hover is driven without moving the real cursor.
void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// One step of a ZQButton scenario: e enter, l leave, p press inside,
// r release inside, o release outside, s owner sets state 3, n owner sets
// state 0, d owner disables, a owner enables.
void step(ZQButton& button, char event)
{
    // The centre is inside the button. 'o' releases at (-40, -40), which is left of and above the
    // button's own rectangle.
    const QPointF inside = centre(&button);
    switch (event) {
    case 'e':
        enter(&button);
        break;
    case 'l':
        leave(&button);
        break;
    case 'p':
        press(&button, inside);
        break;
    case 'r':
        release(&button, inside);
        break;
    case 'o':
        release(&button, QPointF(-40, -40));
        break;
    case 's':
        button.setButtonState(ZQButton::Selected);
        break;
    case 'n':
        button.setButtonState(ZQButton::Normal);
        break;
    case 'd':
        button.setEnabled(false);
        break;
    case 'a':
        button.setEnabled(true);
        break;
    }
}

// events is a NUL-terminated string that step() plays one letter at a time.
struct ScenarioCase {
    const char* events;
    quint64 state;  // look after the sequence
    int actions;    // clicked() signals
};

// Lets googletest show a failing parameter as its event string instead of raw bytes.
void PrintTo(const ScenarioCase& c, std::ostream* out) { *out << '"' << c.events << '"'; }
}  // namespace

class ZQButtonScenario : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(ZQButtonScenario, LookAndActionsFollowTheTable)
{
    // Each case starts from a new button, so looks and click counts never carry over between rows.
    // The 106 x 37 size keeps the centre well inside.
    const ScenarioCase c = GetParam();
    ZQButton button;
    button.resize(106, 37);
    int actions = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++actions; });
    for (const char* e = c.events; *e; ++e)
        step(button, *e);
    EXPECT_EQ(button.buttonState(), c.state) << c.events;
    // selected() must be true exactly when the final look is Selected.
    EXPECT_EQ(button.selected(), c.state == ZQButton::Selected) << c.events;
    EXPECT_EQ(actions, c.actions) << c.events;
}

// "deprapr": the press and release while disabled do nothing. After enabling, the next press and
// release click once and leave Highlight.
INSTANTIATE_TEST_SUITE_P(
    Table, ZQButtonScenario,
    ::testing::Values(ScenarioCase{"e", ZQButton::Hover, 0},        // pointer enters
                      ScenarioCase{"el", ZQButton::Normal, 0},      // and leaves
                      ScenarioCase{"ep", ZQButton::Highlight, 0},   // press shows highlight
                      ScenarioCase{"epr", ZQButton::Highlight, 1},  // stays highlighted after the click
                      ScenarioCase{"eprl", ZQButton::Normal, 1},    // until the pointer leaves
                      ScenarioCase{"pr", ZQButton::Highlight, 1},   // one action with no hover seen
                      ScenarioCase{"po", ZQButton::Highlight, 0},   // released outside: no action
                      ScenarioCase{"eprpr", ZQButton::Highlight, 2},
                      ScenarioCase{"de", ZQButton::Hover, 0},    // disabled still hovers
                      ScenarioCase{"dep", ZQButton::Hover, 0},   // but neither highlights
                      ScenarioCase{"depr", ZQButton::Hover, 0},  // nor clicks
                      ScenarioCase{"deprapr", ZQButton::Highlight, 1}, ScenarioCase{"s", ZQButton::Selected, 0},
                      ScenarioCase{"selpl", ZQButton::Selected, 0},  // selected ignores enter, leave, press
                      ScenarioCase{"sepr", ZQButton::Selected, 1},   // and still clicks
                      ScenarioCase{"sn", ZQButton::Normal, 0}));

TEST(ZQButton, DoubleClickIsTwoClicksUnlessItActsOnce)
{
    for (const bool once : {false, true}) {
        ZQButton button;
        button.resize(100, 30);
        // once chooses whether a double click counts as one action or two; both settings run on a
        // new button.
        button.setDoubleClickActsOnce(once);
        int actions = 0;
        QObject::connect(&button, &QAbstractButton::clicked, [&] { ++actions; });
        doubleClick(&button, centre(&button));
        EXPECT_EQ(actions, once ? 1 : 2) << once;
    }
}

TEST(ZQButton, SameStateDoesNotApplyTheLookAgain)
{
    ZQButton button;
    button.setHasBorder(true);
    button.setBackgroundNormalColor(QColor(58, 135, 248));
    button.setBorderNormalColor(Qt::red);
    button.setCornerNormalRadius(4);
    // Stored only: the look shows it with the next change.
    EXPECT_EQ(button.appearance().backgroundColor, QColor(Qt::transparent));
    // The button is already Normal, so this call does not reapply the look and the stored colour
    // stays unseen.
    button.setButtonState(ZQButton::Normal);
    EXPECT_EQ(button.appearance().backgroundColor, QColor(Qt::transparent));
    // Passing through Hover and back to Normal forces the stored normal look to be applied.
    button.setButtonState(ZQButton::Hover);
    button.setButtonState(ZQButton::Normal);
    EXPECT_EQ(button.appearance().backgroundColor, QColor(58, 135, 248));
    EXPECT_EQ(button.appearance().cornerRadius, 4);
    // setHasBorder(true) shows as a 1-point border.
    EXPECT_EQ(button.appearance().borderWidth, 1);
    EXPECT_EQ(button.appearance().borderColor, QColor(Qt::red));
    button.setHasBorder(false);
    // Unlike the colour setters, turning the border off shows at once.
    EXPECT_EQ(button.appearance().borderWidth, 0);
    // A look number above 3 clears radius, border and colours.
    button.updateButtonApperaceWithState(9);
    EXPECT_EQ(button.appearance().cornerRadius, 0);
    // After the cleared look, backgroundColor is an invalid QColor, which differs from the
    // transparent colour a new button shows.
    EXPECT_FALSE(button.appearance().backgroundColor.isValid());
}

TEST(ZQButton, LookWithoutImageKeepsTheImageLastShown)
{
    ZQButton button;
    QImage hover(4, 4, QImage::Format_ARGB32);
    hover.fill(Qt::green);
    button.setHoverImage(hover);
    button.setButtonState(ZQButton::Hover);
    // Highlight has no image set, so the hover image stays shown, and defaultImage() reports it
    // too.
    button.setButtonState(ZQButton::Highlight);
    EXPECT_EQ(button.appearance().image, hover);
    EXPECT_EQ(button.defaultImage(), hover);
}

TEST(ZQButton, TitleIsColouredWithTheNormalColourWhateverTheLook)
{
    ZQButton button;
    button.setNormalColor(Qt::white);
    button.setSelectedColor(Qt::yellow);
    button.setTitle(QStringLiteral("Convert"));
    EXPECT_EQ(button.titleColor().value(), QColor(Qt::white));
    button.setButtonState(ZQButton::Selected);
    // In the Selected look, the title takes the selected colour.
    EXPECT_EQ(button.titleColor().value(), QColor(Qt::yellow));
    button.setTitle(QStringLiteral("Cancel"));
    // Setting a new title colours it with the normal colour even while the button is still
    // Selected.
    EXPECT_EQ(button.titleColor().value(), QColor(Qt::white));
    // An empty title is left alone.
    ZQButton empty;
    empty.setFontColor(Qt::red);
    // With no title, setFontColor leaves titleColor() empty.
    EXPECT_FALSE(empty.titleColor().has_value());
}

TEST(MergeButton, OnlySetselectedMovesTheKnob)
{
    QWidget bar;
    bar.resize(200, 50);
    MergeButton merge(QRectF(10, 10, 54, 24), &bar);
    EXPECT_FALSE(merge.image().isNull());
    EXPECT_FALSE(merge.knobView()->image().isNull());
    EXPECT_EQ(upFrame(merge.knobView()), QRectF(0, 0, 27, 24));
    // setSelected changes only the flag; the knob stays in the left half.
    merge.setSelected(true);
    EXPECT_TRUE(merge.selected());
    EXPECT_EQ(upFrame(merge.knobView()), QRectF(0, 0, 27, 24));
    merge.setselected(true);
    // Only setselected moves the knob: to the right half, x = 54 / 2 = 27, width 27.
    EXPECT_EQ(upFrame(merge.knobView()), QRectF(27, 0, 27, 24));
    // A resize leaves the knob until the next setselected.
    setUpFrame(&merge, QRectF(10, 10, 80, 24));
    EXPECT_EQ(upFrame(merge.knobView()).x(), 27);
    merge.setselected(false);
    // The knob takes half of the new 80-point width, 40, at the left.
    EXPECT_EQ(upFrame(merge.knobView()), QRectF(0, 0, 40, 24));
}

TEST(MergeButton, ClickOnTheKnobIsOneClick)
{
    MergeButton merge(QRectF(0, 0, 54, 24));
    int actions = 0;
    QObject::connect(&merge, &QAbstractButton::clicked, [&] { ++actions; });
    // (10, 12) lies on the knob, which covers x 0 to 27.
    click(&merge, QPointF(10, 12));
    EXPECT_EQ(actions, 1);
    // The owner toggles; the button does not.
    EXPECT_FALSE(merge.selected());
}

namespace {
// Both callbacks add to one counter, so a count of 0 shows that neither was called.
struct MouseRecorder : ButtonMouseDelegate {
    int calls = 0;
    void mouseupEntered(MouseMoveButton*) override { ++calls; }
    void mousedownExited(MouseMoveButton*) override { ++calls; }
};
}  // namespace

TEST(MouseMoveButton, ClicksReachTheOwnerAndTheMouseListenerIsNeverCalled)
{
    MouseMoveButton button;
    button.resize(28, 28);
    MouseRecorder recorder;
    button.setMouseDelegate(&recorder);
    int actions = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++actions; });
    enter(&button);
    click(&button, centre(&button));
    leave(&button);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(recorder.calls, 0);
}

TEST(ZQButton, ButtonConfiguredAfterBeingPlacedShowsItsLookWhenFirstShown)
{
    QWidget bar;
    bar.resize(300, 60);
    auto* convert = new ZQButton(&bar);
    convert->setGeometry(180, 12, 106, 37);  // away from the pointer
    convert->setBackgroundNormalColor(QColor(58, 135, 248));
    convert->setCornerNormalRadius(4);
    // The button has not been shown yet, so the configured look is still unseen.
    EXPECT_EQ(convert->appearance().backgroundColor, QColor(Qt::transparent));
    bar.show();
    // Waiting for the exposure lets the show events be processed before the look is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(convert->appearance().backgroundColor, QColor(58, 135, 248));
    EXPECT_EQ(convert->appearance().cornerRadius, 4);
}
