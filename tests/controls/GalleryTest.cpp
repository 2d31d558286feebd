// Lays every control out in one window, in the looks their owners give
// them, and saves a screenshot to gallery/controls.png beside the test
// executable so that anyone can look at them.
#include "controls/ControlSupport.h"
#include "controls/EffectTableCellView.h"
#include "controls/ImageView.h"
#include "controls/MergeButton.h"
#include "controls/MouseMoveButton.h"
#include "controls/NSProgressView.h"
#include "controls/VerticalRuler.h"
#include "controls/WQButton.h"
#include "controls/WQCustomButton.h"
#include "controls/WQCutProgressView.h"
#include "controls/WQDragDropView.h"
#include "controls/WQProgressSlider.h"
#include "controls/WQRadioButton.h"
#include "controls/WQSwitchButton.h"
#include "controls/WQTextField.h"
#include "controls/ZQButton.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Loads an image from the Brisvale.bundle folder through bundleImage, so callers pass a path
// inside that folder, such as "Resources/checkFiles.png".
QImage resource(const QString& name) { return bundleImage(QStringLiteral("Brisvale.bundle/") + name); }

// Creates a child of `window` at `frame` and fills it with `colour`. The panel is then used as the
// parent of a group of controls.
QWidget* panel(QWidget* window, const QRectF& frame, const QColor& colour)
{
    auto* view = new QWidget(window);
    setUpFrame(view, frame);
    // Without auto-fill, Qt does not paint the palette's Window colour, and the panel would show
    // the window's background.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colour);
    view->setPalette(palette);
    return view;
}

// Adds a left-aligned title label in systemFont(11) at `frame`. The label is owned by `parent`, so
// the caller keeps no pointer to it.
void caption(QWidget* parent, const QRectF& frame, const QString& text, const QColor& colour)
{
    QLabel* label = makeTitleLabel(parent, systemFont(11), Qt::AlignLeft);
    setUpFrame(label, frame);
    label->setText(text);
    setLabelColor(label, colour);
}

// The main window's controls on its light background.
void buildMainPanel(QWidget* light)
{
    // One grey shared by every caption and button title on the light panel.
    const QColor ink(90, 90, 90);
    caption(light, QRectF(15, 395, 350, 18), QStringLiteral("ZQButton: normal, hover, selected"), ink);
    const char* titles[] = {"Convert ALL", "Convert ALL", "Convert Cancle"};
    for (int i = 0; i < 3; ++i) {
        auto* convert = new ZQButton(light);
        setUpFrame(convert, QRectF(15 + 120 * i, 350, 106, 37));
        convert->setFont(systemFont(14));
        // Calls each of the four title-colour setters through a member-function pointer, so every
        // state's title is white. The loop below does the same for the corner radii.
        for (auto set : {&ZQButton::setNormalColor, &ZQButton::setHoverColor, &ZQButton::setHighlightColor,
                         &ZQButton::setSelectedColor})
            (convert->*set)(Qt::white);
        convert->setBackgroundNormalColor(QColor(58, 135, 248));
        convert->setBackgroundHoverColor(QColor(78, 152, 255));
        convert->setBackgroundHighlightColor(QColor(40, 110, 220));
        convert->setBackgroundSelectedColor(QColor(136, 139, 146));
        for (auto set : {&ZQButton::setCornerNormalRadius, &ZQButton::setCornerHoverRadius,
                         &ZQButton::setCornerHighlightRadius, &ZQButton::setCornerSelectedRadius})
            (convert->*set)(4);
        convert->setTitle(QString::fromLatin1(titles[i]));
        // Maps the indices 0, 1 and 2 to the states 0, 1 and 3, which are the three looks the
        // caption names.
        convert->setButtonState(quint64(i == 2 ? 3 : i));
    }

    caption(light, QRectF(15, 310, 350, 18), QStringLiteral("MergeButton: off, on    MouseMoveButton"), ink);
    // This is the "on" switch at x 85 that the pixel check in the test samples 8 points in.
    auto* off = new MergeButton(QRectF(15, 280, 54, 24), light);
    off->setselected(false);
    auto* on = new MergeButton(QRectF(85, 280, 54, 24), light);
    on->setselected(true);
    auto* scroll = new MouseMoveButton(light);
    setUpFrame(scroll, QRectF(160, 278, 28, 28));
    scroll->setText(QStringLiteral("<"));

    caption(light, QRectF(15, 250, 350, 18), QStringLiteral("NSProgressView at 0.6"), ink);
    auto* progress = new NSProgressView(QRectF(15, 232, 300, 10), light);
    progress->setProgress(0.6f);

    caption(light, QRectF(15, 205, 350, 18), QStringLiteral("WQCustomButton: normal, selected, disabled; layouts 3, 1"),
            ink);
    const QString icon = QStringLiteral("MainImages/Main(Added-Files)_10.png");
    const QString dimmed = QStringLiteral("MainImages/Main(Added-Files)_26_18.png");
    // Index 1 is selected and index 2 is disabled, showing the dimmed image. Index 3 is the wide
    // 120×36 button with layout 1. The others are 60×60 with layout 3, and all are spaced 75
    // apart.
    for (int i = 0; i < 4; ++i) {
        const bool wide = i == 3;
        auto* button = new WQCustomButton(QRectF(15 + 75 * i, 140, wide ? 120 : 60, wide ? 36 : 60), light);
        button->setNormalImage(resource(icon));
        button->setSelectedImage(resource(icon));
        button->setDisableImage(resource(dimmed));
        button->setNormalBackImage(resource(QStringLiteral("Resources/edit_cancel_normal.png")));
        button->setSelectedBackImage(resource(QStringLiteral("Resources/edit_cancel_alternate.png")));
        button->setNormalTitleColor(ink);
        button->setSelectedTitleColor(orangeColor());
        button->setTitle(QStringLiteral("Trim"));
        button->setTitleLab(true);
        button->setCellTextPosition(wide ? 1 : 3);
        button->setEnabled(i != 2);
        button->setSelected(i == 1);
    }

    caption(light, QRectF(15, 110, 350, 18), QStringLiteral("WQTextField    WQDragDropView over a list"), ink);
    auto* field = new WQTextField(light);
    setUpFrame(field, QRectF(15, 80, 100, 24));
    field->setText(QStringLiteral("01:02:03.04"));
    auto* list = new QListWidget(light);
    setUpFrame(list, QRectF(130, 15, 235, 90));
    list->addItems({QStringLiteral("first.mp4"), QStringLiteral("second.mov"), QStringLiteral("third.mkv")});
    // Copying the list's geometry lays the drop area exactly over the list, which shows the
    // overlay as it is used in the main view.
    auto* drop = new WQDragDropView(light);
    drop->setGeometry(list->geometry());
}

// The edit window's controls on its dark background.
void buildEditPanel(QWidget* dark)
{
    // A light grey, so the captions stay readable on the dark panel.
    const QColor ink(200, 203, 210);
    caption(dark, QRectF(15, 395, 330, 18), QStringLiteral("WQProgressSlider at 0.4"), ink);
    // The pixel check samples this slider's frame, which spans y 365 to 385.
    auto* slider = new WQProgressSlider(QRectF(15, 365, 300, 20), dark);
    slider->setProgress(0.4f);

    caption(dark, QRectF(15, 340, 330, 18), QStringLiteral("WQCutProgressView: normal, inverse (0.2 to 0.7)"), ink);
    for (int i = 0; i < 2; ++i) {
        // Two strips at y 295 and y 250, each 45 below the one before. Only the second has
        // setIsFanxuan(true), the one the caption calls inverse. Both get the same range and
        // progress.
        auto* trim = new WQCutProgressView(QRectF(15, 295 - 45 * i, 300, 40), dark);
        trim->setIsFanxuan(i == 1);
        trim->setLowerValue(0.2f, 0.7f);
        trim->setProgress(0.45f);
    }

    caption(dark, QRectF(15, 225, 250, 18), QStringLiteral("WQRadioButton    WQSwitchButton"), ink);
    const char* kinds[] = {"None", "Image", "Text"};
    for (int i = 0; i < 3; ++i) {
        // Three radios 80 wide placed edge to edge, with only "Image" selected.
        auto* radio = new WQRadioButton(QRectF(15 + 80 * i, 195, 80, 25), dark);
        radio->setTitle(QString::fromLatin1(kinds[i]));
        radio->setSelected(i == 1);
    }
    auto* keep = new WQSwitchButton(QRectF(15, 165, 180, 23), dark);
    keep->setTitle(QStringLiteral("Keep Aspect Ratio"));
    keep->setNormalColor(Qt::white);
    keep->setSelectedColor(Qt::white);
    keep->setNormalImage(resource(QStringLiteral("Resources/checkNoFiles.png")));
    keep->setSelectedImage(resource(QStringLiteral("Resources/checkFiles.png")));
    keep->setSelected(true);

    caption(dark, QRectF(15, 135, 250, 18), QStringLiteral("EffectTableCellView    VerticalRuler"), ink);
    const char* effects[] = {"Old film", "Sharpen", "Emboss"};
    for (int i = 0; i < 3; ++i) {
        // The rows step down 30 each, at y 100, 70 and 40, and the middle row is selected.
        auto* row = new EffectTableCellView(QRectF(15, 100 - 30 * i, 220, 30), dark);
        row->titleLabel()->setText(QString::fromLatin1(effects[i]));
        row->setRow(i);
        row->selected(i == 1);
    }
    auto* ruler = new VerticalRuler(QRectF(245, 40, 10, 90), dark);
    ruler->setVerticalRulerValue(0.3f);

    caption(dark, QRectF(270, 135, 100, 18), QStringLiteral("WQButton"), ink);
    const char* buttons[] = {"Cancel", "Done"};
    for (int i = 0; i < 2; ++i) {
        // Two buttons at y 95 and 55. Their title frame (0, -4, 100, 30) sits four points below
        // the top of a 30-high button.
        auto* button = new WQButton(QRectF(270, 95 - 40 * i, 100, 30), dark);
        button->setTitle(QString::fromLatin1(buttons[i]));
        button->setNormalColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.7f));
        button->setSelectedColor(Qt::black);
        button->setFont(stSongFont(14));
        button->setTitleLabelFrame(QRectF(0, -4, 100, 30));
        button->setSelected(false);
    }
}
}  // namespace

TEST(Gallery, EveryControlLaidOutAndSaved)
{
    QWidget window;
    // The panels fill the window with 5-point margins: 5 + 380 + 5 = 390 is where the second panel
    // starts, and 390 + 385 + 5 = 780. In height, 5 + 420 + 5 = 430.
    window.resize(780, 430);
    buildMainPanel(panel(&window, QRectF(5, 5, 380, 420), QColor(246, 247, 249)));
    buildEditPanel(panel(&window, QRectF(390, 5, 385, 420), QColor(43, 45, 51)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Waiting for the window to be exposed first means grab() captures painted controls rather
    // than an unshown window.
    const QImage shot = window.grab().toImage();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    // mkpath also succeeds when the folder already exists, so repeated runs overwrite the same
    // file.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/controls.png")));

    // The artwork is drawn, not left empty: the slider's played part is
    // orange and the merge switch's "on" half blue.
    const QColor played = shot.pixelColor(390 + 15 + 40, 430 - 5 - 375);
    EXPECT_GT(played.red(), 200);
    EXPECT_LT(played.blue(), 100);
    // The same flip places the merge switch's middle at y 280 + 12 = 292, which is window y 133.
    // The x is 8 points into the "on" switch at panel x 85.
    const QColor on = shot.pixelColor(5 + 85 + 8, 430 - 5 - 292);
    EXPECT_GT(on.blue(), 200);
    EXPECT_LT(on.red(), 120);
}
