// WQButton, WQRadioButton, WQSwitchButton and EffectTableCellView driven by
// synthetic presses: their looks per state and what they report.
#include "ControlTestSupport.h"

#include "controls/ControlSupport.h"
#include "controls/EffectTableCellView.h"
#include "controls/ImageView.h"
#include "controls/WQButton.h"
#include "controls/WQRadioButton.h"
#include "controls/WQSwitchButton.h"
#include "foundation/Bundle.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace controltest;

namespace {
// Loads a file from Brisvale.bundle/Resources/, the folder that holds the controls' default
// images.
QImage resource(const char* name) { return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + name); }

// One recorder serves all four delegate kinds. It appends one string per callback, so tests can
// check both the order and the count of reports. The switch's entry carries its selected flag
// after the toggle as 1 or 0, and the row's entry carries the row number.
struct Recorder : WQButtonDelegate, WQRadioButtonDelegate, WQSwitchButtonDelegate, EffectTableCellViewDelegate {
    QStringList reports;
    void actionMouseUpForWQButtonBlock(WQButton*) override { reports << QStringLiteral("button"); }
    void actionMouseUpForWQRadioButtonBlock(WQRadioButton*) override { reports << QStringLiteral("radio"); }
    void actionMouseUpForSwitchButtonBlock(WQSwitchButton* button) override
    {
        reports << QStringLiteral("switch:%1").arg(button->selected());
    }
    void actionMouseDownForEffectTableCellViewBlock(EffectTableCellView*, qint64 row) override
    {
        reports << QStringLiteral("row:%1").arg(row);
    }
};
}  // namespace

TEST(WQButton, PressShowsPressedLookAndReleaseSelectsAndReportsOnce)
{
    QWidget window;
    window.resize(300, 100);
    WQButton button(QRectF(10, 10, 100, 30), &window);
    Recorder recorder;
    button.setDelegate(&recorder);
    button.setHeightedColor(Qt::black);
    // Without this guard, a missing file would give null images that compare equal, and the look
    // checks below would pass without checking anything.
    ASSERT_FALSE(resource("edit_cancel_normal.png").isNull());
    EXPECT_EQ(button.backgroundView()->image(), resource("edit_cancel_normal.png"));
    EXPECT_EQ(button.titleLabel()->text(), QStringLiteral("title"));
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::white));

    // The press alone shows the pressed image and the colour from setHeightedColor, but reports
    // nothing until the release.
    press(&button, centre(&button));
    EXPECT_EQ(button.backgroundView()->image(), resource("edit_cancel_alternate.png"));
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::black));
    EXPECT_TRUE(recorder.reports.isEmpty());

    // Released far outside: the button still reports, as the platform
    // delivers the release to the pressed control.
    release(&button, QPointF(500, 500));
    // The release restores the normal image, selects the button and turns the title orange in the
    // same step.
    EXPECT_EQ(button.backgroundView()->image(), resource("edit_cancel_normal.png"));
    EXPECT_TRUE(button.selected());
    EXPECT_EQ(labelColor(button.titleLabel()), orangeColor());
    EXPECT_EQ(recorder.reports, QStringList{QStringLiteral("button")});

    button.setSelected(false);
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::white));

    // Each press of a double click is a click.
    recorder.reports.clear();
    // Two reports for a double click means the second press is handled like a first one rather
    // than ignored.
    doubleClick(&button, centre(&button));
    EXPECT_EQ(recorder.reports.size(), 2);
}

TEST(WQButton, DisabledIgnoresPressesAndEnablingRestoresTheColourOfItsState)
{
    WQButton button(QRectF(0, 0, 80, 24));
    Recorder recorder;
    button.setDelegate(&recorder);
    // Setting the disabled colour before disabling makes the title grey at once.
    button.setDisabledColor(Qt::gray);
    button.setEnabled(false);
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::gray));
    press(&button, centre(&button));
    // While disabled, a press neither swaps the image nor, on release, selects or reports.
    EXPECT_EQ(button.backgroundView()->image(), resource("edit_cancel_normal.png"));
    release(&button, centre(&button));
    EXPECT_FALSE(button.selected());
    EXPECT_TRUE(recorder.reports.isEmpty());
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::gray));

    button.setEnabled(true);
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::white));
    // Toggling the enabled state while selected brings back orange, so enabling recomputes the
    // colour from the selected flag.
    button.setSelected(true);
    button.setEnabled(false);
    button.setEnabled(true);
    EXPECT_EQ(labelColor(button.titleLabel()), orangeColor());
    // Its own flag: Qt's stays on.
    EXPECT_TRUE(button.isEnabled());
}

TEST(WQButton, NormalColourAndBackImagesFollowTheirSetters)
{
    WQButton button(QRectF(0, 0, 100, 30));
    button.setSelected(true);
    // setNormalColor repaints at once even though the button is selected. Any later setSelected
    // recomputes the colour from the state.
    button.setNormalColor(Qt::blue);
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::blue));  // until the next state change
    button.setSelected(true);
    EXPECT_EQ(labelColor(button.titleLabel()), orangeColor());

    const QImage rest = resource("checkFiles.png");
    const QImage held = resource("checkNoFiles.png");
    // These setters replace the images used at rest and while held, and the new rest image shows
    // immediately.
    button.setBackImage(rest);
    button.setHeightBackImage(held);
    EXPECT_EQ(button.backgroundView()->image(), rest);
    press(&button, centre(&button));
    EXPECT_EQ(button.backgroundView()->image(), held);
    release(&button, centre(&button));
    EXPECT_EQ(button.backgroundView()->image(), rest);
}

TEST(WQButton, TitleLabelSitsAtItsYUpFrame)
{
    WQButton button(QRectF(0, 0, 100, 30));
    // (0, -5, 100, 30) up: five points below the bottom edge.
    EXPECT_EQ(button.titleLabel()->geometry(), QRect(0, 5, 100, 30));
    button.setTitleLabelFrame(QRectF(0, -4, 100, 30));
    // A y-up frame maps to y = 30 − (−4 + 30) = 4 in the 30-high button. The getter returns the
    // frame as it was given, not the mapped geometry.
    EXPECT_EQ(button.titleLabel()->geometry(), QRect(0, 4, 100, 30));
    EXPECT_EQ(button.titleLabelFrame(), QRectF(0, -4, 100, 30));
}

TEST(WQRadioButton, ClickSelectsReportsAndNeverTurnsItselfOff)
{
    WQRadioButton radio(QRectF(0, 0, 120, 30));
    Recorder recorder;
    radio.setDelegate(&recorder);
    radio.setTitle(QStringLiteral("Image"));
    EXPECT_FALSE(radio.iconView()->isChecked());
    const QPointF onTitle(80, 15);
    click(&radio, onTitle);
    EXPECT_TRUE(radio.selected());
    EXPECT_TRUE(radio.iconView()->isChecked());
    EXPECT_EQ(labelColor(radio.titleLabel()), orangeColor());
    // A second click leaves the radio selected but still reports, so each click reports once.
    click(&radio, onTitle);
    EXPECT_TRUE(radio.selected());
    EXPECT_EQ(recorder.reports, QStringList({QStringLiteral("radio"), QStringLiteral("radio")}));

    // The icon's own click runs the same action.
    radio.setSelected(false);
    EXPECT_FALSE(radio.iconView()->isChecked());
    EXPECT_EQ(radio.titleLabel()->text(), QStringLiteral("Image"));
    // This is a click on the icon child rather than on the radio, and it gives the same selection
    // and report, making three.
    click(radio.iconView(), centre(radio.iconView()));
    EXPECT_TRUE(radio.selected());
    EXPECT_TRUE(radio.iconView()->isChecked());
    EXPECT_EQ(recorder.reports.size(), 3);
}

TEST(WQRadioButton, PressShowsPressedImageAndDisabledRadioIgnoresClicks)
{
    WQRadioButton radio(QRectF(0, 0, 120, 30));
    Recorder recorder;
    radio.setDelegate(&recorder);
    // The pressed image and the yellow title show only while the press is held.
    radio.setHeightedImage(resource("checkFiles.png"));
    radio.setHeightedColor(Qt::yellow);
    press(&radio, QPointF(80, 15));
    EXPECT_EQ(radio.iconView()->image(), resource("checkFiles.png"));
    EXPECT_EQ(labelColor(radio.titleLabel()), QColor(Qt::yellow));
    release(&radio, QPointF(80, 15));

    radio.setSelected(false);
    radio.setDisabledColor(Qt::gray);
    // Disabling the radio also disables its icon view and makes the title grey. After that, a
    // click neither selects it nor reports.
    radio.setEnabled(false);
    EXPECT_FALSE(radio.iconView()->isEnabled());
    EXPECT_EQ(labelColor(radio.titleLabel()), QColor(Qt::gray));
    recorder.reports.clear();
    click(&radio, QPointF(80, 15));
    EXPECT_FALSE(radio.selected());
    EXPECT_TRUE(recorder.reports.isEmpty());
}

// Both follow one colour rule for their title: disabled, the disabled
// colour; else the selected or normal colour by the selected flag. Only the
// button shows a new normal colour at once.
TEST(WQRadioButton, TitleFollowsTheSameColourRuleAsWQButton)
{
    WQButton button(QRectF(0, 0, 100, 30));
    WQRadioButton radio(QRectF(0, 0, 120, 30));
    const auto paint = [](auto& control) {
        control.setNormalColor(Qt::blue);
        control.setSelectedColor(Qt::green);
        control.setDisabledColor(Qt::gray);
    };
    paint(button);
    paint(radio);
    EXPECT_EQ(labelColor(button.titleLabel()), QColor(Qt::blue));
    EXPECT_EQ(labelColor(radio.titleLabel()), QColor(Qt::white));  // stored until the next state change
    struct Case {
        bool enabled;
        bool selected;
        QColor colour;
    };
    // The disabled colour wins whatever the selected flag is. Otherwise the selected flag picks
    // green over blue.
    const Case cases[] = {{true, false, Qt::blue}, {true, true, Qt::green}, {false, true, Qt::gray},
                          {false, false, Qt::gray}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " selected " << c.selected);
        button.setEnabled(c.enabled);
        button.setSelected(c.selected);
        radio.setEnabled(c.enabled);
        radio.setSelected(c.selected);
        // titleColor applies the rule directly, and the painted label must agree with it.
        EXPECT_EQ(button.titleColor(c.enabled, c.selected), c.colour);
        EXPECT_EQ(labelColor(button.titleLabel()), c.colour);
        EXPECT_EQ(labelColor(radio.titleLabel()), c.colour);
    }
}

TEST(WQSwitchButton, EachClickTogglesOnceAndShowsItsLook)
{
    WQSwitchButton sw(QRectF(0, 0, 180, 23));
    Recorder recorder;
    sw.setDelegate(&recorder);
    // No look before the owner's first setSelected.
    EXPECT_TRUE(sw.imageView()->image().isNull());
    sw.setTitle(QStringLiteral("Keep Aspect Ratio"));
    sw.setNormalImage(resource("checkNoFiles.png"));
    sw.setHeightedImage(resource("checkNoFiles.png"));
    sw.setSelectedImage(resource("checkFiles.png"));
    sw.setNormalColor(Qt::white);
    // The first setSelected call is what applies an image. false shows the normal one.
    sw.setSelected(false);
    EXPECT_EQ(sw.imageView()->image(), resource("checkNoFiles.png"));

    click(&sw, centre(&sw));
    EXPECT_TRUE(sw.selected());
    EXPECT_EQ(sw.imageView()->image(), resource("checkFiles.png"));
    // The selected colour was never set: black.
    EXPECT_EQ(labelColor(sw.titleLabel()), QColor(Qt::black));
    // A double click toggles twice, off and back on, so three reports follow the earlier click: 1,
    // then 0, then 1.
    doubleClick(&sw, centre(&sw));
    EXPECT_TRUE(sw.selected());
    EXPECT_EQ(recorder.reports,
              QStringList({QStringLiteral("switch:1"), QStringLiteral("switch:0"), QStringLiteral("switch:1")}));
}

TEST(WQSwitchButton, EmptyTitleTogglesAndReportsButLeavesTheLabel)
{
    WQSwitchButton sw(QRectF(0, 0, 180, 23));
    Recorder recorder;
    sw.setDelegate(&recorder);
    // The colour is captured before the selected colour is set. With an empty title, the toggle
    // must leave the label's colour as it was, while still selecting and reporting.
    const QColor before = labelColor(sw.titleLabel());
    sw.setSelectedColor(Qt::red);
    click(&sw, centre(&sw));
    EXPECT_TRUE(sw.selected());
    EXPECT_TRUE(sw.titleLabel()->text().isEmpty());
    EXPECT_EQ(labelColor(sw.titleLabel()), before);
    EXPECT_EQ(recorder.reports.size(), 1);
}

TEST(EffectTableCellView, ReportsEveryPressWithItsRowAndShowsTheOwnersState)
{
    EffectTableCellView row(QRectF(0, 0, 200, 30));
    Recorder recorder;
    row.setDelegate(&recorder);
    // The row is given before any press, because each report carries it. The check image starts as
    // the unchecked one.
    row.setRow(7);
    EXPECT_EQ(row.checkView()->image(), resource("checkNoFiles.png"));
    // The double click and the right-button click together give two reports, each carrying row 7.
    doubleClick(&row, centre(&row));
    click(&row, centre(&row), Qt::RightButton);
    EXPECT_EQ(recorder.reports, QStringList({QStringLiteral("row:7"), QStringLiteral("row:7")}));
    // A press changes no look; the owner does.
    EXPECT_EQ(row.checkView()->image(), resource("checkNoFiles.png"));
    // The owner's selected(true) switches to the checked image and an orange title.
    // selected(false) brings the title back to white.
    row.selected(true);
    EXPECT_EQ(row.checkView()->image(), resource("checkFiles.png"));
    EXPECT_EQ(labelColor(row.titleLabel()), orangeColor());
    row.selected(false);
    EXPECT_EQ(labelColor(row.titleLabel()), QColor(Qt::white));
}
