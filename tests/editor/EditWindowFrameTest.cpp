// The edit window's frame: size and place on several screens, the relayout,
// the first activation only sizing it, the picture rectangle on the display
// aspect, and the main window hidden while it is open.
#include "editor/EditWindowFixture.h"
#include "editor/PictureGeometry.h"
#include "controls/ImageView.h"
#include "foundation/Geometry.h"
#include "model/PictureShape.h"

#include <QEvent>

struct EditWindowFrame : EditWindowFixture {};

TEST_F(EditWindowFrame, SizeAndPlaceFollowTheScreen)
{
    struct Case {
        const char* name;
        QSizeF screen;
        std::optional<QRect> available;  // none: all of the screen
        QRect client;                    // empty: the window, frame included, fills the available area
    };
    const Case cases[] = {
        {"1440 x 900", {1440, 900}, std::nullopt, QRect(94, 128, 1252, 644)},
        {"1280 x 800", {1280, 800}, std::nullopt, QRect(14, 78, 1252, 644)},
        // Too short for the whole window: its title bar stays on the screen.
        {"1024 x 600", {1024, 600}, std::nullopt, QRect()},
        // A desktop panel along the bottom: Cancel and Done stay above it.
        {"1024 x 600, panel below", {1024, 600}, QRect(0, 0, 1024, 570), QRect()},
        // A panel along the top: the window is centred in the rest.
        {"1280 x 720, panel above", {1280, 720}, QRect(0, 60, 1280, 660), QRect(14, 68, 1252, 644)},
    };
    addFile("one.mp4");
    for (const Case& c : cases) {
        setMainScreenSizeForTesting(c.screen);
        setMainScreenAvailableGeometryForTesting(c.available);
        const QRect available = c.available.value_or(QRect(QPoint(0, 0), c.screen.toSize()));
        EditVideoWindowController* edit = open(0);
        const QRect client = c.client.isNull() ? available.marginsRemoved(edit->windowFrameMargins()) : c.client;
        EXPECT_EQ(edit->geometry(), client) << c.name;
        EXPECT_TRUE(available.contains(edit->frameGeometry())) << c.name;
        EXPECT_EQ(edit->minimumSize(), client.size()) << c.name;
        // The client area is the whole window: the preview reaches its top.
        EXPECT_EQ(upFrame(insides::playerView(edit)), QRectF(0, 117, client.width() - 396, client.height() - 117))
            << c.name;
        EXPECT_EQ(upFrame(insides::rightContentView(edit)), QRectF(client.width() - 396, 70, 396, client.height() - 70))
            << c.name;
        EXPECT_EQ(edit->windowTitle(), "Brisvale Video Converter");
        edit->close();
        settle();
    }
}

TEST_F(EditWindowFrame, RelayoutMovesTheRightEdgeAndKeepsThePanelHeight)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    const QRectF play = upFrame(insides::playPauseButton(edit));
    EXPECT_EQ(play, QRectF((856 - 40) / 2.0, 15, 40, 40));
    EXPECT_EQ(upFrame(insides::previousFileButton(edit)), QRectF((856 - 40) / 2.0 - 51, 19, 31, 32));
    EXPECT_EQ(upFrame(edit->panels.trim->trimView()), QRectF(0, 574 - 534, 396, 468));

    edit->resize(1352, 744);
    EXPECT_EQ(upFrame(insides::cancelButton(edit)), QRectF(1352 - 240, 20, 100, 30));
    EXPECT_EQ(upFrame(insides::doneButton(edit)), QRectF(1352 - 120, 20, 100, 30));
    EXPECT_EQ(upFrame(insides::playerView(edit)), QRectF(0, 117, 956, 627));
    EXPECT_EQ(upFrame(edit->strip->playerBottomView()), QRectF(0, 70, 956, 48));
    EXPECT_EQ(upFrame(edit->strip->cutProgressView()), QRectF(80, 9, 956 - 160, 30));
    EXPECT_EQ(upFrame(edit->strip->wqPlayerRightTimeLabel()), QRectF(956 - 80, 14, 80, 20));
    // Built once from the first width: previous, play and next stay.
    EXPECT_EQ(upFrame(insides::playPauseButton(edit)), play);
    // Taller: the right panel grows, the tool panel keeps 468 under the tabs.
    const qreal RH = 744 - 70;
    EXPECT_EQ(upFrame(insides::rightTopView(edit)), QRectF(0, RH - 66, 396, 66));
    for (QWidget* panel :
         {edit->panels.trim->trimView(), edit->panels.rotate->adjustView(), edit->panels.effect->kxfxView()})
        EXPECT_EQ(upFrame(panel), QRectF(0, RH - 534, 396, 468));
    // The player's view fills the preview but its lowest point.
    EXPECT_EQ(upFrame(player().view()), QRectF(0, 1, 956, 626));
}

TEST_F(EditWindowFrame, OnlyTheFirstActivationSizesAndCentresTheWindow)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    edit->windowDidBecomeMain();
    EXPECT_EQ(edit->geometry(), QRect(94, 128, 1252, 644));
    // Moved and resized by the user; an alert closing activates it again.
    edit->setGeometry(10, 20, 1300, 700);
    edit->windowDidBecomeMain();
    EXPECT_EQ(edit->geometry(), QRect(10, 20, 1300, 700));
}

TEST_F(EditWindowFrame, MainWindowHiddenWhileOpenAndShownAfter)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_TRUE(edit->isVisible());
    edit->close();
    settle();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(window.isNull());  // deleted itself
}

TEST_F(EditWindowFrame, PictureRectangleFollowsTheDisplayAspectAndTheTurn)
{
    struct Case {
        int width, height;
        double aspect;  // the probe's display aspect; 0 = square pixels
        int angle;
        QSizeF storage;
        QSizeF shape;
    };
    const Case cases[] = {
        {320, 240, 0, 0, {320, 240}, {320, 240}},
        {720, 576, 16.0 / 9.0, 0, {720, 576}, {1024, 576}},   // wide pixels
        {720, 576, 16.0 / 9.0, 90, {576, 720}, {576, 1024}},  // and turned
        {320, 240, 0, -270, {240, 320}, {240, 320}},
        {320, 240, 0, 180, {320, 240}, {320, 240}},
    };
    for (const Case& c : cases) {
        FileData source;
        source.width = c.width;
        source.height = c.height;
        source.aspect = c.aspect;
        EXPECT_EQ(pictureshape::turnedSize(source, c.angle), c.storage) << c.width << " " << c.angle;
        const QSizeF shape = editgeometry::displayShape(source, c.angle);
        EXPECT_NEAR(shape.width() / shape.height(), c.shape.width() / c.shape.height(), 1e-9);
    }
    // In the window: a 720 x 576 picture of 16:9 fills the preview's width.
    SimpleDataPtr wide = addFile("wide.mpg");
    wide->sourceData.width = 720;
    wide->sourceData.height = 576;
    wide->sourceData.aspect = 16.0 / 9.0;
    EditVideoWindowController* edit = open(0);
    const QRectF picture = edit->pictureRect();
    EXPECT_NEAR(picture.width() / picture.height(), 16.0 / 9.0, 1e-6);
    EXPECT_DOUBLE_EQ(picture.width(), 856);
    EXPECT_EQ(edit->getVideoSizeForTrack(), QSizeF(720, 576));
}

TEST_F(EditWindowFrame, AreasThatHoldControlsTakeClicks)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    for (QWidget* holder :
         {static_cast<QWidget*>(edit->strip->playerBottomView()), static_cast<QWidget*>(insides::rightContentView(edit)),
          static_cast<QWidget*>(insides::rightTopView(edit)),
          static_cast<QWidget*>(edit->panels.trim->state().trimTimeBackImageV)})
        EXPECT_FALSE(holder->testAttribute(Qt::WA_TransparentForMouseEvents));
}
