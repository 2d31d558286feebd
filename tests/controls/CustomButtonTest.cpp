// WQCustomButton and its title area: when a press is reported, the looks of
// (enabled, selected), the five layouts, and presses reaching the title area
// that lies on top.
#include "ControlTestSupport.h"

#include "controls/ImageView.h"
#include "controls/WQCustomButton.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace controltest;

namespace {
// Loads a picture from the test bundle's resources, so the button's image views can be compared
// against it pixel for pixel.
QImage resource(const char* name) { return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + name); }

// Counts the delegate's reports: `ups` for mouse-up reports, `downs` for mouse-down ones, which
// every case here expects to stay at zero.
struct Recorder : WQCustomButtonDelegate {
    int ups = 0;
    int downs = 0;
    void actionMouseUpForCustomButtonBlock(WQCustomButton*) override { ++ups; }
    void actionMouseDownForCustomButtonBlock(WQCustomButton*) override { ++downs; }
};

enum class Gesture { Press, PressRelease, DoubleClick };
struct TimingCase {
    bool pressedBackground;
    bool enabled;
    bool onTitleArea;  // the press lands on the title area rather than the button itself
    Gesture gesture;
    // How many mouse-up reports the gesture should produce.
    int reports;
};

void PrintTo(const TimingCase& c, std::ostream* out)
{
    // Indexed by the enum's value, so this order must match `Gesture`.
    const char* gestures[] = {"press", "click", "double click"};
    *out << (c.pressedBackground ? "pressed background, " : "no pressed background, ")
         << (c.enabled ? "enabled, " : "disabled, ") << (c.onTitleArea ? "title area, " : "button, ")
         << gestures[int(c.gesture)];
}
}  // namespace

class CustomButtonTiming : public ::testing::TestWithParam<TimingCase> {};

// Without a pressed background the button reports on the press, so a lone press already counts 1;
// with one it reports on the release, so a lone press counts 0. A double click reports twice
// either way, and a disabled button never reports.
TEST_P(CustomButtonTiming, ReportsOnPressWithoutPressedBackgroundAndOnReleaseWithOne)
{
    const TimingCase c = GetParam();
    WQCustomButton button(QRectF(0, 0, 80, 40));
    Recorder recorder;
    button.setDelegate(&recorder);
    if (c.pressedBackground)
        button.setHightideBackImage(resource("edit_cancel_alternate.png"));
    button.setEnabled(c.enabled);
    // The cast gives both branches of the conditional one type.
    QWidget* target = c.onTitleArea ? static_cast<QWidget*>(button.titleBtn()) : &button;
    const QPointF at = centre(target);
    switch (c.gesture) {
    case Gesture::Press:
        press(target, at);
        break;
    case Gesture::PressRelease:
        click(target, at);
        break;
    case Gesture::DoubleClick:
        doubleClick(target, at);
        break;
    }
    EXPECT_EQ(recorder.ups, c.reports);
    EXPECT_EQ(recorder.downs, 0);
    // The pressed background stays after the release until the owner applies a look.
    if (c.pressedBackground && c.enabled) {
        EXPECT_EQ(button.backView()->image(), resource("edit_cancel_alternate.png"));
    }
}

// The title-area rows expect the same counts as the button rows, so a press on the title area
// counts as a press on the button.
INSTANTIATE_TEST_SUITE_P(Table, CustomButtonTiming,
                         ::testing::Values(TimingCase{false, true, false, Gesture::Press, 1},
                                           TimingCase{false, true, false, Gesture::PressRelease, 1},
                                           TimingCase{false, true, false, Gesture::DoubleClick, 2},
                                           TimingCase{false, true, true, Gesture::Press, 1},
                                           TimingCase{false, true, true, Gesture::DoubleClick, 2},
                                           TimingCase{true, true, false, Gesture::Press, 0},
                                           TimingCase{true, true, false, Gesture::PressRelease, 1},
                                           TimingCase{true, true, true, Gesture::PressRelease, 1},
                                           TimingCase{true, true, true, Gesture::DoubleClick, 2},
                                           TimingCase{false, false, false, Gesture::DoubleClick, 0},
                                           TimingCase{true, false, true, Gesture::DoubleClick, 0}));

TEST(WQCustomButton, LooksOfEachStateWithTheirDefaultColours)
{
    WQCustomButton button(QRectF(0, 0, 80, 40));
    const QImage normal = resource("checkNoFiles.png");
    const QImage selected = resource("checkFiles.png");
    const QImage disabled = resource("play_drag_normal.png");
    button.setNormalImage(normal);
    button.setSelectedImage(selected);
    button.setDisableImage(disabled);
    button.setNormalBackImage(resource("edit_cancel_normal.png"));
    button.setSelectedBackImage(resource("edit_cancel_alternate.png"));
    button.setTitle(QStringLiteral("MP4"));
    // Nothing is shown before the first setSelected.
    EXPECT_TRUE(button.imageView()->image().isNull());
    EXPECT_TRUE(button.titleBtn()->attributedStringTitle().isEmpty());

    // Light grey for an enabled, unselected button; light blue for the selected one and for both
    // disabled rows.
    const QColor lightGrey = QColor::fromRgbF(0.828f, 0.828f, 0.828f);
    const QColor lightBlue = QColor::fromRgbF(0.404f, 0.756f, 1.0f);
    struct Row {
        bool enabled, selected;
        QImage image, back;
        QColor colour;
    } rows[] = {
        {true, false, normal, resource("edit_cancel_normal.png"), lightGrey},
        {true, true, selected, resource("edit_cancel_alternate.png"), lightBlue},
        {false, true, disabled, QImage(), lightBlue},
        {false, false, disabled, QImage(), lightBlue},
    };
    // Each row changes enabled first and then selected, because `setSelected` is what applies the
    // look for the current state.
    for (const Row& row : rows) {
        button.setEnabled(row.enabled);
        button.setSelected(row.selected);
        EXPECT_EQ(button.imageView()->image(), row.image);
        EXPECT_EQ(button.backView()->image(), row.back);
        const AttributedString title = button.titleBtn()->attributedStringTitle();
        EXPECT_EQ(title.string, QStringLiteral("MP4"));
        EXPECT_EQ(title.foregroundColor.value(), row.colour);
        // The same alignment is expected in every state.
        EXPECT_EQ(title.alignment.value(), 2);
    }
}

// A font size of 0 comes out as 12 pixels, and with no title set the title shows two blanks.
TEST(WQCustomButton, MissingTitleBecomesTwoBlanksAndSmallSizesBecomeTwelve)
{
    WQCustomButton button(QRectF(0, 0, 80, 40));
    button.setFontsize(0);
    button.setSelected(false);
    const AttributedString title = button.titleBtn()->attributedStringTitle();
    EXPECT_EQ(title.string, QStringLiteral("  "));
    ASSERT_TRUE(title.font.has_value());
    EXPECT_EQ(title.font->pixelSize(), 12);
}

// Each case gives the rectangles, in `upFrame`'s coordinates, that a 100 by 40 button gives its
// image and title area. Code 0 puts a 40 by 40 image at x = 60 with the title in the 60 points
// left of it; code 1 mirrors this. Codes 4 and 7, and code 1 without `titleLab`, leave the title
// at the rectangle a new button has.
TEST(WQCustomButton, LayoutCodesPlaceImageAndTitleArea)
{
    struct Case {
        quint64 code;
        bool titleLab;
        QRectF image;
        QRectF title;
    };
    const qreal w = 100, h = 40;
    const QRectF creationImage(0, 15, w, h - 15);
    const QRectF creationTitle(-2, 0, w + 4, h);
    const Case cases[] = {
        {0, true, QRectF(w - h, 0, h, h), QRectF(0, 0, w - h, h)},
        {1, true, QRectF(0, 0, h, h), QRectF(h, 0, w - h, h)},
        {2, true, QRectF(0, 0, w, h - 15), QRectF(0, h - 15, w, 18)},
        {3, true, QRectF(0, 18, w, h - 15), QRectF(0, 4, w, 18)},
        {4, true, QRectF(0, 0, w, h), creationTitle},
        {7, true, creationImage, creationTitle},
        {1, false, QRectF(0, 0, h, h), creationTitle},
    };
    for (const Case& c : cases) {
        WQCustomButton button(QRectF(0, 0, w, h));
        button.setTitleLab(c.titleLab);
        button.setCellTextPosition(c.code);
        EXPECT_EQ(button.cellTextPosition(), c.code);
        EXPECT_EQ(upFrame(button.imageView()), c.image) << "code " << c.code;
        EXPECT_EQ(upFrame(button.titleBtn()), c.title) << "code " << c.code;

        // Made with an empty frame and placed afterwards, as a list row
        // places its buttons: the parts are laid out for the final size.
        QWidget window;
        window.resize(300, 200);
        window.show();
        // The window owns the button and deletes it at the end of each pass.
        auto* placed = new WQCustomButton(QRectF(), &window);
        placed->show();
        placed->setTitleLab(c.titleLab);
        placed->setCellTextPosition(c.code);
        setUpFrame(placed, QRectF(50, 60, w, h));
        // Lets any queued layout run before the rectangles are read.
        QCoreApplication::processEvents();
        // The background fills the final 100 by 40 frame, even though the button was made with an
        // empty frame.
        EXPECT_EQ(upFrame(placed->backView()), QRectF(0, 0, w, h)) << "placed, code " << c.code;
        EXPECT_EQ(upFrame(placed->imageView()), c.image) << "placed, code " << c.code;
        EXPECT_EQ(upFrame(placed->titleBtn()), c.title) << "placed, code " << c.code;
    }
}

// A title rectangle set with `setTitleRect` stays where it was put when the button grows to 120 by
// 50, while the background follows the new size.
TEST(WQCustomButton, TitleRectangleGivenByHandStaysOverAResize)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    auto* button = new WQCustomButton(QRectF(0, 0, 80, 40), &window);
    button->show();
    button->setTitleRect(QRectF(5, 5, 30, 20));
    setUpFrame(button, QRectF(0, 0, 120, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(upFrame(button->titleBtn()), QRectF(5, 5, 30, 20));
    EXPECT_EQ(upFrame(button->backView()), QRectF(0, 0, 120, 50));
}

// The drawn title's bounding rectangle has a real width, and its centre matches the title area's
// centre to within 0.01 points.
TEST(WQCustomButton, AttributedTitleIsCentredInTheTitleArea)
{
    WQCustomButton button(QRectF(0, 0, 100, 40));
    button.setTitle(QStringLiteral("Video"));
    button.setSelected(false);
    const QRectF drawn = button.titleBtn()->attributedTitleRect();
    const QRectF area(button.titleBtn()->rect());
    EXPECT_GT(drawn.width(), 0);
    EXPECT_NEAR(drawn.center().x(), area.center().x(), 0.01);
    EXPECT_NEAR(drawn.center().y(), area.center().y(), 0.01);
}

// The button sits at (20, 20) in the window, so its point (50, 20) maps into the window before the
// click. That point belongs to the title area, and the title area is what `childAt` returns there.
TEST(WQCustomButton, PressesThroughTheWindowReachTheTitleAreaOnTop)
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new WQCustomButton(QRectF(20, 20, 100, 40), &window);
    Recorder recorder;
    button->setDelegate(&recorder);
    window.show();
    // Input through the window needs it to be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint inside = button->mapTo(&window, QPoint(50, 20));
    EXPECT_EQ(window.childAt(inside), button->titleBtn());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(recorder.ups, 1);
    // The title area never makes a click of its own.
    int platformClicks = 0;
    // Connected only after the first click, so just the second click is counted; the delegate
    // still gets its second report.
    QObject::connect(button->titleBtn(), &QAbstractButton::clicked, [&] { ++platformClicks; });
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(platformClicks, 0);
    EXPECT_EQ(recorder.ups, 2);
}
