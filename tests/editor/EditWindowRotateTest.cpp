// The rotate and flip tool against a recording player: the angle table in
// both directions, the flips as the picture is shown, what a rotation and
// Reset reset (crop, watermark, subtitle) and keep (effects, picture
// adjustment), stored angles outside the table, and Refresh only while
// playback does not drive the player.
#include "editor/EditWindowFixture.h"
#include "foundation/MainStrings.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

struct EditWindowRotate : EditWindowFixture {
    // Presses a rotate panel button as the user does: through the
    // dispatcher of the panel, the buttons' delegate.
    static void press(EditVideoWindowController* edit, WQCustomButton* button)
    {
        button->setSelected(true);  // the pressed look the dispatcher undoes
        edit->panels.rotate->actionMouseUpForCustomButtonBlock(button);
        EXPECT_FALSE(button->selected());
    }
};

}  // namespace

TEST_F(EditWindowRotate, QuarterTurnsBothWays)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Rotate);
    record.clear();
    for (int i = 0; i < 4; ++i)
        press(edit, edit->panels.rotate->state().right_ratioBtn);
    EXPECT_EQ(record.callsStartingWith("SetRotateAngle"),
              QStringList({"SetRotateAngle 90", "SetRotateAngle 180", "SetRotateAngle 270", "SetRotateAngle 0"}));
    record.clear();
    for (int i = 0; i < 4; ++i)
        press(edit, edit->panels.rotate->state().left_ratioBtn);
    EXPECT_EQ(record.callsStartingWith("SetRotateAngle"),
              QStringList({"SetRotateAngle 270", "SetRotateAngle 180", "SetRotateAngle 90", "SetRotateAngle 0"}));
    EXPECT_EQ(edit->edits.convertRateAngle, 0);
}

// A 320 x 240 picture turned right: the picture is portrait, the crop the
// whole turned picture, both in the stored values and on the overlay.
TEST_F(EditWindowRotate, TurningReshapesThePictureAndTheCrop)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    edit->panels.crop->state().cropWidthField->setText("100");
    edit->panels.crop->state().cropWidthField->setModified(true);
    edit->panels.crop->cropFieldDidEndEditing(edit->panels.crop->state().cropWidthField);
    edit->panels.crop->state().keepAspectBtn->up();
    ASSERT_EQ(edit->panels.crop->state().cliper->crop_Type(), WQUICliper::AspectLockedCrop);
    edit->tabs->actionRotateItem(edit->tabs->rotateItem());
    press(edit, edit->panels.rotate->state().right_ratioBtn);
    EXPECT_EQ(insides::videoSize(edit), QSizeF(240, 320));
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 240, 320));
    const RECT& m = edit->edits.convertCropSize;
    EXPECT_EQ(QList<int32_t>({m.left, m.top, m.right, m.bottom}), QList<int32_t>({0, 0, 0, 0}));
    WQUICliper* cliper = edit->panels.crop->state().cliper;
    EXPECT_EQ(cliper->frameRect(), edit->pictureRect());
    EXPECT_LT(cliper->frameSize().width(), cliper->frameSize().height());
    EXPECT_EQ(cliper->getclipRectFrame().size(),
              QSizeF(float(cliper->frameSize().width()), float(cliper->frameSize().height())));
    EXPECT_EQ(cliper->crop_Type(), WQUICliper::FreeCrop);
    EXPECT_FALSE(edit->panels.crop->state().keepAspectBtn->selected());
    edit->tabs->actionCropItem(edit->tabs->cropItem());
    EXPECT_EQ(edit->panels.crop->state().cropWidthField->text(), "240");
    EXPECT_EQ(edit->panels.crop->state().cropHeightField->text(), "320");
}

TEST_F(EditWindowRotate, FlipsMirrorThePictureAsShown)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Rotate);
    struct Step {
        WQCustomButton* RotatePanel::RotateState::*button;
        const char* call;
        int hFlip, vFlip;
    };
    const Step upright[] = {
        {&RotatePanel::RotateState::horizontal_mirrorBtn, "SetHFlip 1", 1, 0},
        {&RotatePanel::RotateState::horizontal_mirrorBtn, "SetHFlip 0", 0, 0},
        {&RotatePanel::RotateState::vertical_mirrorBtn, "SetVFlip 1", 0, 1},
        {&RotatePanel::RotateState::vertical_mirrorBtn, "SetVFlip 0", 0, 0},
    };
    const Step sideways[] = {
        {&RotatePanel::RotateState::horizontal_mirrorBtn, "SetVFlip 1", 0, 1},
        {&RotatePanel::RotateState::vertical_mirrorBtn, "SetHFlip 1", 1, 1},
        {&RotatePanel::RotateState::horizontal_mirrorBtn, "SetVFlip 0", 1, 0},
    };
    for (const Step& s : upright) {
        record.clear();
        press(edit, edit->panels.rotate->state().*(s.button));
        EXPECT_EQ(record.calls.filter(QRegularExpression("^Set[HV]Flip")), QStringList({s.call}));
        EXPECT_EQ(edit->edits.hFlip, s.hFlip);
        EXPECT_EQ(edit->edits.vFlip, s.vFlip);
    }
    press(edit, edit->panels.rotate->state().right_ratioBtn);
    for (const Step& s : sideways) {
        record.clear();
        press(edit, edit->panels.rotate->state().*(s.button));
        EXPECT_EQ(record.calls.filter(QRegularExpression("^Set[HV]Flip")), QStringList({s.call}));
        EXPECT_EQ(edit->edits.hFlip, s.hFlip);
        EXPECT_EQ(edit->edits.vFlip, s.vFlip);
    }
}

// A rotation removes the watermark and the subtitle and returns the crop;
// effects, picture adjustment and volume stay. Reset also returns the
// orientation and the flips, and keeps the subtitle.
TEST_F(EditWindowRotate, WhatARotationAndResetResetAndKeep)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->waterParam.waterType = WaterParam::Text;
    entry->waterParam.waterText = "mark";
    entry->waterParam.waterImagePath = "/pictures/logo.png";
    entry->subtitleParam.subtitlePath = "/subs/one.srt";
    entry->effectTypes = {3};
    entry->brightness = 20;
    entry->clipRect = QRectF(10, 10, 100, 100);
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Rotate);
    record.clear();
    press(edit, edit->panels.rotate->state().left_ratioBtn);
    EXPECT_EQ(edit->edits.waterParam.waterType, WaterParam::None);
    EXPECT_EQ(edit->edits.waterParam.waterText, mainText("watermark"));
    EXPECT_EQ(edit->edits.waterParam.waterImagePath, "/pictures/logo.png");
    EXPECT_TRUE(edit->edits.subtitleParam.subtitlePath.isEmpty());
    ASSERT_EQ(record.subtitles.size(), 1);
    EXPECT_STREQ(record.subtitles.last().subtitle_path, "");
    EXPECT_EQ(record.callsStartingWith("ClearWatermask").size(), 1);
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 240, 320));
    // Effects, picture adjustment and volume are not touched.
    EXPECT_TRUE(record.callsStartingWith("ClearImageEffect").isEmpty());
    EXPECT_TRUE(record.callsStartingWith("AddImageEffect").isEmpty());
    EXPECT_TRUE(record.callsStartingWith("SetBCS").isEmpty());
    EXPECT_TRUE(record.callsStartingWith("SetVolume").isEmpty());
    EXPECT_EQ(edit->edits.effectTypes, QList<int32_t>({3}));

    // Reset at 270 with both flips set: back to upright, subtitle kept.
    press(edit, edit->panels.rotate->state().horizontal_mirrorBtn);
    press(edit, edit->panels.rotate->state().vertical_mirrorBtn);
    edit->edits.subtitleParam.subtitlePath = "/subs/two.srt";
    record.clear();
    press(edit, edit->panels.rotate->state().reset_ratioBtn);
    EXPECT_EQ(record.calls.filter(QRegularExpression("^Set(RotateAngle|HFlip|VFlip)")),
              QStringList({"SetRotateAngle 0", "SetHFlip 0", "SetVFlip 0"}));
    EXPECT_EQ(edit->edits.subtitleParam.subtitlePath, "/subs/two.srt");
    EXPECT_TRUE(record.subtitles.isEmpty());
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 320, 240));

    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones.last().edits.convertRateAngle, 0);
    EXPECT_EQ(dones.last().edits.waterParam.waterType, WaterParam::None);
    EXPECT_EQ(dones.last().edits.brightness, 20);
}

// Angles stored outside 0..270 are brought into the table on opening, so
// the buttons step from them.
TEST_F(EditWindowRotate, StoredAnglesOutsideTheTableAreNormalised)
{
    struct Case {
        int stored, normalised, afterRight;
    };
    const Case cases[] = {{-90, 270, 0}, {450, 90, 180}, {-180, 180, 270}, {720, 0, 90}, {360, 0, 90}};
    for (const Case& c : cases) {
        files.clear();
        record.clear();
        SimpleDataPtr entry = addFile("one.mp4");
        entry->convertRateAngle = c.stored;
        EditVideoWindowController* edit = open(0, EditVideoWindowController::Rotate);
        EXPECT_EQ(edit->edits.convertRateAngle, c.normalised) << c.stored;
        EXPECT_EQ(record.callsStartingWith("SetRotateAngle").value(0),
                  QStringLiteral("SetRotateAngle %1").arg(c.normalised))
            << c.stored;
        press(edit, edit->panels.rotate->state().right_ratioBtn);
        EXPECT_EQ(edit->edits.convertRateAngle, c.afterRight) << c.stored;
        edit->close();
        settle();
    }
}

TEST_F(EditWindowRotate, RefreshOnlyWhilePlaybackDoesNotDriveThePlayer)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Rotate);
    record.clear();
    press(edit, edit->panels.rotate->state().right_ratioBtn);
    press(edit, edit->panels.rotate->state().horizontal_mirrorBtn);
    press(edit, edit->panels.rotate->state().reset_ratioBtn);
    EXPECT_EQ(record.refreshes, 3);
    // Playing, the first tick hands the player to playback.
    edit->action_playPauseBtn();
    edit->changePlayerSlider();
    edit->action_playPauseBtn();
    record.clear();
    press(edit, edit->panels.rotate->state().left_ratioBtn);
    press(edit, edit->panels.rotate->state().vertical_mirrorBtn);
    press(edit, edit->panels.rotate->state().reset_ratioBtn);
    EXPECT_EQ(record.refreshes, 0);
}

// The notice says what a rotation does, and that effects stay.
TEST_F(EditWindowRotate, NoticeSaysWhatStays)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Rotate);
    const QString notice = edit->panels.rotate->state().notice->text();
    EXPECT_EQ(notice, mainText("Rotate will reset all other settings:  Crop, Effect, Wartermark and Subtitle"));
    EXPECT_TRUE(notice.contains("Effects")) << qPrintable(notice);
    EXPECT_TRUE(notice.contains("stay")) << qPrintable(notice);
}
