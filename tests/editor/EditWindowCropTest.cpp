// The crop tool in the edit window against a recording player: the overlay
// on the picture rectangle, the stored crop as the one authority (tab clicks
// and relayouts never change it), the four fields, the keep-aspect switch,
// Reset, drags on the overlay, and the overlay surviving a new player.
#include "common/QtPrinters.h"
#include "common/UserInput.h"
#include "editor/EditWindowFixture.h"
#include "editor/PictureGeometry.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>
#include <QResizeEvent>

namespace {

struct EditWindowCrop : EditWindowFixture {
    static QStringList fields(EditVideoWindowController* edit)
    {
        const auto& c = edit->panels.crop->state();
        return {c.cropWidthField->text(), c.cropHeightField->text(), c.cropLeftField->text(), c.cropTopField->text()};
    }
    static QList<int32_t> margins(EditVideoWindowController* edit)
    {
        const RECT& m = edit->edits.convertCropSize;
        return {m.left, m.top, m.right, m.bottom};
    }
    static void endEditing(EditVideoWindowController* edit, WQTextField* field, const QString& text)
    {
        field->setText(text);
        field->setModified(true);  // as typing leaves it
        edit->panels.crop->cropFieldDidEndEditing(field);
    }
    // The overlay's rectangle in video pixels, as the stored crop should be.
    static QRectF overlayInPixels(EditVideoWindowController* edit)
    {
        WQUICliper* c = edit->panels.crop->state().cliper;
        const QRectF r = c->getclipRectFrame();
        const QSizeF O = c->frameSize();
        const QSizeF V = insides::videoSize(edit);
        return QRectF(r.x() / O.width() * V.width(), r.y() / O.height() * V.height(), r.width() / O.width() * V.width(),
                      r.height() / O.height() * V.height());
    }
    static void expectNear(const QRectF& a, const QRectF& b, qreal tolerance, const char* label)
    {
        EXPECT_NEAR(a.x(), b.x(), tolerance) << label;
        EXPECT_NEAR(a.y(), b.y(), tolerance) << label;
        EXPECT_NEAR(a.width(), b.width(), tolerance) << label;
        EXPECT_NEAR(a.height(), b.height(), tolerance) << label;
    }
    // Presses, drags in five steps and releases on the overlay (y-up points).
    static void drag(WQUICliper* c, const QPointF& from, const QPointF& to)
    {
        const qreal H = c->frameSize().height();
        const auto send = [&](QEvent::Type type, const QPointF& up, Qt::MouseButtons buttons) {
            const QPointF qt(up.x(), H - up.y());
            QMouseEvent event(type, qt, c->mapToGlobal(qt), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(c, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 5.0, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

}  // namespace

// The overlay lies on the picture as the player draws it: the display
// aspect fitted into the player's view, portrait when turned sideways.
TEST_F(EditWindowCrop, OverlayCoversThePictureRectangle)
{
    struct Case {
        int angle;
        double aspect;  // the probe's display aspect; 0 for square pixels
        QSizeF videoSize;
        const char* label;
    };
    const Case cases[] = {
        {0, 0, {320, 240}, "4:3"},
        {90, 0, {240, 320}, "turned right"},
        {-90, 0, {240, 320}, "stored as -90"},
        {0, 16.0 / 9.0, {320, 240}, "wide pixels"},
    };
    for (const Case& c : cases) {
        files.clear();
        SimpleDataPtr entry = addFile("one.mp4");
        entry->convertRateAngle = c.angle;
        entry->sourceData.aspect = c.aspect;
        EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
        WQUICliper* cliper = edit->panels.crop->state().cliper;
        ASSERT_TRUE(cliper) << c.label;
        EXPECT_EQ(cliper->parentWidget(), player().view()) << c.label;
        EXPECT_TRUE(cliper->isVisibleTo(edit)) << c.label;
        EXPECT_EQ(insides::videoSize(edit), c.videoSize) << c.label;
        const QRectF expected =
            editgeometry::pictureRect(entry->sourceData, c.angle, QRectF(QPointF(), player().view()->size()));
        expectNear(cliper->frameRect(), expected, 1e-6, c.label);
        EXPECT_LE((QRectF(cliper->geometry()).topLeft() - flipRect(expected, player().view()->height()).topLeft())
                      .manhattanLength(),
                  1.0)
            << c.label;
        // A file opened without a crop: the whole picture, margins 0.
        EXPECT_EQ(edit->edits.clipRect, QRectF(QPointF(), c.videoSize)) << c.label;
        EXPECT_EQ(margins(edit), QList<int32_t>({0, 0, 0, 0})) << c.label;
        expectNear(cliper->getclipRectFrame(), QRectF(QPointF(), cliper->frameSize()), 1e-3, c.label);
        EXPECT_EQ(fields(edit), QStringList({QString::number(int(c.videoSize.width())),
                                             QString::number(int(c.videoSize.height())), "0", "0"}))
            << c.label;
        edit->close();
        settle();
    }
}

// The stored crop is the one authority: clicking the tabs, resizing the
// window and laying it out again leave it exactly as it was.
TEST_F(EditWindowCrop, TabsAndRelayoutsNeverChangeTheStoredCrop)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->clipRect = QRectF(33.3, 21.7, 101.9, 77.1);
    entry->convertCropSize = RECT{32, 140, 184, 20};
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    const QRectF stored = edit->edits.clipRect;
    EXPECT_EQ(stored, entry->clipRect);
    const QList<int32_t> storedMargins = margins(edit);
    const QStringList shown = fields(edit);
    for (int i = 0; i < 20; ++i) {
        edit->tabs->actionCropItem(edit->tabs->cropItem());
        edit->tabs->actionRotateItem(edit->tabs->rotateItem());
        edit->resize(1252 + 37 * (i % 5), 644 + 23 * (i % 3));
        QCoreApplication::processEvents();
        edit->changesize();
    }
    edit->resize(1252, 644);
    edit->tabs->actionCropItem(edit->tabs->cropItem());
    // Leaving a field without typing in it changes nothing either.
    for (WQTextField* field :
         {edit->panels.crop->state().cropWidthField, edit->panels.crop->state().cropHeightField, edit->panels.crop->state().cropLeftField, edit->panels.crop->state().cropTopField})
        edit->panels.crop->cropFieldDidEndEditing(field);
    EXPECT_EQ(edit->edits.clipRect, stored);
    EXPECT_EQ(margins(edit), storedMargins);
    EXPECT_EQ(fields(edit), shown);
    expectNear(overlayInPixels(edit), stored, 1e-3, "overlay");

    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones.last().edits.clipRect, stored);
    EXPECT_EQ(dones.last().edits.convertCropSize.right, 184);
}

// A crop that came with the file reaching off the picture is brought back
// onto it, so no margin is negative.
TEST_F(EditWindowCrop, StoredCropOffThePictureIsBroughtBack)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->clipRect = QRectF(250, -20, 200, 100);
    entry->convertCropSize = RECT{250, 160, -130, -20};
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    EXPECT_EQ(edit->edits.clipRect, QRectF(120, 0, 200, 100));
    EXPECT_EQ(margins(edit), QList<int32_t>({120, 140, 0, 0}));
}

TEST_F(EditWindowCrop, FieldRules)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    const auto& c = edit->panels.crop->state();
    // The picture is fitted 701.33 points wide and 526 high: 60 points are
    // 27.4 pixels of the width and 27.4 of the height.
    const QRectF F = edit->pictureRect();
    const double minW = 320 / F.width() * 60;

    struct Step {
        WQTextField* CropPanel::CropState::*field;
        const char* typed;
        QStringList fields;  // width, height, left, top
        QList<int32_t> margins;
        const char* label;
    };
    const Step steps[] = {
        {&CropPanel::CropState::cropWidthField,
         "100",
         {"100", "240", "00", "00"},
         {0, 0, 220, 0},
         "width 100"},
        {&CropPanel::CropState::cropHeightField,
         "80",
         {"100", "80", "00", "160"},
         {0, 160, 220, 0},
         "height 80: the crop keeps its bottom edge"},
        {&CropPanel::CropState::cropLeftField,
         "30",
         {"100", "80", "30", "160"},
         {30, 160, 190, 0},
         "left 30"},
        {&CropPanel::CropState::cropTopField,
         "20",
         {"100", "80", "30", "20"},
         {30, 20, 190, 140},
         "top 20"},
        {&CropPanel::CropState::cropLeftField,
         "-5",
         {"100", "80", "00", "20"},
         {0, 20, 220, 140},
         "a negative left gives 0"},
        {&CropPanel::CropState::cropLeftField,
         "999",
         {"100", "80", "220", "20"},
         {220, 20, 0, 140},
         "left beyond the room gives W - width"},
        {&CropPanel::CropState::cropTopField,
         "0",
         {"100", "80", "220", "00"},
         {220, 0, 0, 160},
         "top 0 puts it against the top edge"},
        {&CropPanel::CropState::cropWidthField,
         "500",
         {"320", "80", "00", "00"},
         {0, 0, 0, 160},
         "wider than the picture: the whole width from x 0"},
        {&CropPanel::CropState::cropHeightField,
         "abc",
         {"320", "27", "00", "00"},
         {0, 0, 0, 212},
         "no number: raised to the minimum"},
    };
    for (const Step& s : steps) {
        endEditing(edit, c.*(s.field), QString::fromLatin1(s.typed));
        if (QLatin1String(s.label) == QLatin1String("no number: raised to the minimum")) {
            EXPECT_NEAR(edit->edits.clipRect.height(), 27, 1) << s.label;
            EXPECT_EQ(c.cropHeightField->text(), QString::asprintf("%02.f", edit->edits.clipRect.height()));
            continue;
        }
        EXPECT_EQ(fields(edit), s.fields) << s.label;
        EXPECT_EQ(margins(edit), s.margins) << s.label;
        expectNear(overlayInPixels(edit), edit->edits.clipRect, 0.01, s.label);
    }
    // Below the minimum the field shows the minimum.
    endEditing(edit, c.cropWidthField, "5");
    EXPECT_EQ(c.cropWidthField->text(), QString::asprintf("%02.f", minW));
    EXPECT_GE(edit->panels.crop->state().cliper->getclipRectFrame().width(), 60 - 1e-3);
}

TEST_F(EditWindowCrop, KeepAspectSwitchAndReset)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    const auto& c = edit->panels.crop->state();
    endEditing(edit, c.cropWidthField, "100");
    EXPECT_EQ(c.cliper->crop_Type(), WQUICliper::FreeCrop);

    // On: the whole picture again, dragging keeps the picture's proportions.
    c.keepAspectBtn->up();
    ASSERT_TRUE(c.keepAspectBtn->selected());
    EXPECT_EQ(c.cliper->crop_Type(), WQUICliper::AspectLockedCrop);
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 320, 240));
    EXPECT_EQ(margins(edit), QList<int32_t>({0, 0, 0, 0}));
    EXPECT_EQ(fields(edit), QStringList({"320", "240", "0", "0"}));
    // Typing a width keeps the proportions.
    endEditing(edit, c.cropWidthField, "160");
    EXPECT_EQ(fields(edit), QStringList({"160", "120", "00", "120"}));
    // A locked drag of the top right corner keeps 4:3 in pixels.
    const QRectF r = c.cliper->getclipRectFrame();
    drag(c.cliper, c.cliper->handleSquare(2).center(), QPointF(r.right(), r.top() + r.height() * 1.5));
    EXPECT_NEAR(edit->edits.clipRect.width() / edit->edits.clipRect.height(), 4.0 / 3.0, 0.01);

    // Off: the crop stays, dragging is free.
    const QRectF kept = edit->edits.clipRect;
    c.keepAspectBtn->up();
    EXPECT_EQ(c.cliper->crop_Type(), WQUICliper::FreeCrop);
    EXPECT_EQ(edit->edits.clipRect, kept);

    // Reset: the whole picture; the drag mode stays.
    c.keepAspectBtn->up();
    endEditing(edit, c.cropWidthField, "100");
    record.clear();
    edit->panels.crop->actionMouseUpForWQButtonBlock(c.edit_cropCancelBtn);
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 320, 240));
    EXPECT_EQ(margins(edit), QList<int32_t>({0, 0, 0, 0}));
    EXPECT_EQ(fields(edit), QStringList({"320", "240", "0", "0"}));
    EXPECT_EQ(c.cliper->crop_Type(), WQUICliper::AspectLockedCrop);
    EXPECT_EQ(record.refreshes, 1);  // the window has just opened
    EXPECT_TRUE(record.callsStartingWith("SetRotateAngle").isEmpty());
}

// A drag on the overlay stores the crop in pixels: the bottom left handle to
// the centre keeps the top right quarter.
TEST_F(EditWindowCrop, DraggingTheOverlayStoresTheCrop)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    WQUICliper* c = edit->panels.crop->state().cliper;
    const QSizeF O = c->frameSize();
    drag(c, c->handleSquare(3).center(), QPointF(O.width() / 2, O.height() / 2));
    expectNear(edit->edits.clipRect, QRectF(160, 120, 160, 120), 0.01, "bottom left to the centre");
    EXPECT_EQ(margins(edit), QList<int32_t>({160, 0, 0, 120}));
    EXPECT_EQ(fields(edit), QStringList({"160", "120", "160", "0"}));
    // Moved against the left border: no margin below 0.
    drag(c, QPointF(O.width() * 0.75, O.height() * 0.75), QPointF(-300, O.height() * 0.75));
    EXPECT_EQ(margins(edit), QList<int32_t>({0, 0, 160, 120}));
}

// The overlay lives on the player's view: a player made again gets it, and
// an overlay deleted with a view is never touched again.
TEST_F(EditWindowCrop, OverlayFollowsANewPlayerAndSurvivesItsLoss)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    QPointer<WQUICliper> cliper = edit->panels.crop->state().cliper.data();
    const QRectF stored = edit->edits.clipRect;
    edit->initplayer();
    ASSERT_EQ(players.size(), 2);
    ASSERT_TRUE(cliper);
    EXPECT_EQ(cliper->parentWidget(), player().view());
    edit->changesize();
    expectNear(cliper->frameRect(), edit->pictureRect(), 1e-6, "fitted on the new view");
    EXPECT_EQ(edit->edits.clipRect, stored);
    // A file without a crop given to the window later: the whole picture.
    edit->edits.clipRect = QRectF();
    edit->changesize();
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 320, 240));
    expectNear(cliper->getclipRectFrame(), QRectF(QPointF(), cliper->frameSize()), 1e-3, "whole picture");

    // The view goes, and the overlay with it.
    delete player().view();
    EXPECT_FALSE(cliper);
    EXPECT_FALSE(edit->panels.crop->state().cliper);
    edit->tabs->actionCropItem(edit->tabs->cropItem());
    edit->tabs->actionRotateItem(edit->tabs->rotateItem());
    edit->changesize();
    edit->panels.crop->actionMouseUpForWQButtonBlock(edit->panels.crop->state().edit_cropCancelBtn);
    edit->panels.rotate->rotateRight();
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 240, 320));
}

// A crop dragged below the overlay's 60-point minimum is kept as the user
// made it: tab clicks, relayouts and a step of the window's size show it
// again without widening it (on a 1920 x 1080 picture a 45 x 45 crop once
// became 135 x 135 after Rotate then Crop).
TEST_F(EditWindowCrop, ASmallDraggedCropNeverGrowsByItself)
{
    SimpleDataPtr entry = addFile("wide.mp4");
    entry->sourceData.width = 1920;
    entry->sourceData.height = 1080;
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    WQUICliper* c = edit->panels.crop->state().cliper;
    ASSERT_TRUE(c);
    const QSizeF O = c->frameSize();
    const double pointsPerPixel = O.width() / 1920;
    // The top right corner dragged down and left until 45 pixels are left
    // each way above the bottom left corner.
    const QPointF corner(45 * pointsPerPixel, 45 * O.height() / 1080);
    drag(c, c->handleSquare(2).center(), corner);
    const QRectF dragged = edit->edits.clipRect;
    ASSERT_LT(c->getclipRectFrame().width(), WQUICliper::kMinimumCrop);
    ASSERT_NEAR(dragged.width(), 45, 1);
    ASSERT_NEAR(dragged.height(), 45, 1);
    const QList<int32_t> draggedMargins = margins(edit);
    const QStringList shown = fields(edit);

    clickLikeUser(edit->tabs->rotateItem(), edit->tabs->rotateItem()->rect().center());
    clickLikeUser(edit->tabs->cropItem(), edit->tabs->cropItem()->rect().center());
    EXPECT_EQ(edit->edits.clipRect, dragged) << "Rotate then Crop";
    edit->resize(1400, 760);
    QCoreApplication::processEvents();
    edit->resize(1252, 644);
    QCoreApplication::processEvents();
    clickLikeUser(edit->tabs->cropItem(), edit->tabs->cropItem()->rect().center());
    EXPECT_EQ(edit->edits.clipRect, dragged) << "resized and back";
    EXPECT_EQ(margins(edit), draggedMargins);
    EXPECT_EQ(fields(edit), shown);
    // The overlay shows the crop as it is stored.
    expectNear(overlayInPixels(edit), dragged, 0.05, "overlay");

    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones.last().edits.clipRect, dragged);
}
