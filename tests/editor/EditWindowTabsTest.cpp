// The tool tabs: which panel, bar and tab each tab shows, the first tool by
// the opener's tool type, the notice for picture tools on a sound-only file,
// Refresh only while the player is not driven by playback, and real clicks.
#include "common/UserInput.h"
#include "controls/ImageView.h"
#include "editor/EditWindowFixture.h"

namespace {

enum Shown { kTrim, kRotate, kCrop, kEffect, kWater, kSubtitle };

// Which of the six panels is visible, which bar, which tab is selected.
struct Look {
    QList<bool> panels;  // trim, adjust, crop, effect, water, caption
    bool seekBar = false;
    bool trimBar = false;
    QList<bool> selected;  // trim, rotate, crop, effect, water, subtitle tabs
};

Look lookOf(EditVideoWindowController* edit)
{
    Look look;
    for (QWidget* p :
         {edit->panels.trim->trimView(), edit->panels.rotate->adjustView(), edit->panels.crop->cropView(),
          edit->panels.effect->kxfxView(), edit->panels.watermark->view(), edit->panels.subtitle->captionView()})
        look.panels << p->isVisibleTo(edit);
    look.seekBar = edit->strip->progressSlider()->isVisibleTo(edit);
    look.trimBar = edit->strip->cutProgressView()->isVisibleTo(edit);
    const ToolTabs* t = edit->tabs;
    for (WQCustomButton* tab :
         {t->trimItem(), t->rotateItem(), t->cropItem(), t->effecttem(), t->waterItem(), t->subtitleItem()})
        look.selected << tab->selected();
    return look;
}

Look expected(Shown shown)
{
    Look look;
    for (int i = 0; i < 6; ++i) {
        look.panels << (i == shown);
        look.selected << (i == shown);
    }
    look.seekBar = shown != kTrim;
    look.trimBar = shown == kTrim;
    return look;
}

void expectLook(EditVideoWindowController* edit, Shown shown, const char* what)
{
    const Look look = lookOf(edit);
    const Look want = expected(shown);
    EXPECT_EQ(look.panels, want.panels) << what;
    EXPECT_EQ(look.seekBar, want.seekBar) << what;
    EXPECT_EQ(look.trimBar, want.trimBar) << what;
    EXPECT_EQ(look.selected, want.selected) << what;
}

}  // namespace

struct EditWindowTabs : EditWindowFixture {};

TEST_F(EditWindowTabs, EachTabShowsItsPanelAndBar)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    EXPECT_TRUE(edit->tabs->subtitleItem()->isHidden());
    expectLook(edit, kTrim, "opened");
    struct Step {
        void (ToolTabs::*action)(WQCustomButton*);
        Shown shown;
        const char* what;
    };
    const Step steps[] = {
        {&ToolTabs::actionRotateItem, kRotate, "rotate"},
        {&ToolTabs::actionCropItem, kCrop, "crop"},
        {&ToolTabs::actionEffectItem, kEffect, "effect"},
        {&ToolTabs::actionWaterItem, kWater, "watermark"},
        {&ToolTabs::actionSubtitleItem, kSubtitle, "subtitle"},
        {&ToolTabs::actiontrimItem, kTrim, "trim"},
        {&ToolTabs::actionCropItem, kCrop, "crop again"},
        {&ToolTabs::actionCropItem, kCrop, "crop twice"},
    };
    for (const Step& step : steps) {
        (edit->tabs->*step.action)(nullptr);
        expectLook(edit, step.shown, step.what);
    }
}

TEST_F(EditWindowTabs, FirstToolFollowsTheToolType)
{
    addFile("one.mp4");
    struct Case {
        qint64 toolType;
        Shown shown;
    };
    const Case cases[] = {{1, kTrim},      {2, kRotate}, {4, kCrop}, {8, kEffect}, {16, kWater},
                          {32, kSubtitle}, {3, kTrim},   {0, kTrim}, {64, kTrim}};
    for (const Case& c : cases) {
        EditVideoWindowController* edit = open(0, c.toolType);
        expectLook(edit, c.shown, qPrintable(QString::number(c.toolType)));
        edit->close();
        settle();
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(EditWindowTabs, SoundOnlyFileKeepsTheTrimPanelAndTellsWhy)
{
    addFile("song.m4a", false);
    // Opened on a picture tool: the trim tab, and no notice.
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    expectLook(edit, kTrim, "opened on crop");
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    for (WQCustomButton* tab : {edit->tabs->rotateItem(), edit->tabs->cropItem(), edit->tabs->effecttem(),
                                edit->tabs->waterItem(), edit->tabs->subtitleItem()}) {
        edit->tabs->actionMouseUpForCustomButtonBlock(tab);
        expectLook(edit, kTrim, "picture tab on sound only");
    }
    ASSERT_EQ(dialogs.alerts.size(), 5);
    EXPECT_EQ(dialogs.alerts.first().messageText, "");
    EXPECT_EQ(dialogs.alerts.first().informativeText, "This tool needs a picture; this file has sound only.");
    EXPECT_EQ(dialogs.alerts.first().buttons, QStringList{"OK"});
    // The trim tab is never refused.
    edit->tabs->actionMouseUpForCustomButtonBlock(edit->tabs->trimItem());
    expectLook(edit, kTrim, "trim tab");
    EXPECT_EQ(dialogs.alerts.size(), 5);
    // Rotation, flips, volume and picture adjustment still reach the player.
    EXPECT_EQ(record.callsStartingWith("SetRotateAngle").size(), 1);
    EXPECT_EQ(record.callsStartingWith("SetBCS").size(), 1);
    EXPECT_TRUE(record.callsStartingWith("AddImageEffect").isEmpty());
    EXPECT_TRUE(record.callsStartingWith("ClearImageEffect").isEmpty());
}

// A picture of no size would make the crop's fractions divide by zero: only
// the trim tab stays usable, and asking for the crop tool shows nothing.
TEST_F(EditWindowTabs, PictureWithoutASizeLeavesOnlyTrim)
{
    for (const bool zeroWidth : {true, false}) {
        files.clear();
        SimpleDataPtr entry = addFile("odd.mp4");
        (zeroWidth ? entry->sourceData.width : entry->sourceData.height) = 0;
        EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
        EXPECT_TRUE(edit->tabs->trimItem()->enabled());
        for (WQCustomButton* tab : {edit->tabs->rotateItem(), edit->tabs->cropItem(), edit->tabs->effecttem(),
                                    edit->tabs->waterItem(), edit->tabs->subtitleItem()})
            EXPECT_FALSE(tab->enabled());
        EXPECT_TRUE(edit->tabs->trimItem()->selected());
        EXPECT_FALSE(edit->panels.crop->cropView()->isVisibleTo(edit));
        EXPECT_FALSE(edit->panels.crop->state().cliper);
        edit->tabs->actionCropItem(edit->tabs->cropItem());
        EXPECT_TRUE(edit->panels.trim->trimView()->isVisibleTo(edit));
        // Done hands back no crop.
        edit->actionDoneBtn(insides::doneButton(edit));
        ASSERT_FALSE(dones.isEmpty());
        EXPECT_TRUE(dones.last().edits.clipRect.isNull());
        settle();
    }
}

TEST_F(EditWindowTabs, RefreshOnlyWhilePlaybackDoesNotDriveThePlayer)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    record.clear();
    edit->tabs->actiontrimItem(edit->tabs->trimItem());
    EXPECT_EQ(record.refreshes, 0);
    edit->tabs->actionEffectItem(edit->tabs->effecttem());
    EXPECT_EQ(record.refreshes, 1);
    // Playing, the first tick hands the player to playback.
    edit->action_playPauseBtn();
    edit->changePlayerSlider();
    edit->action_playPauseBtn();
    edit->tabs->actionRotateItem(edit->tabs->rotateItem());
    EXPECT_EQ(record.refreshes, 1);
}

TEST_F(EditWindowTabs, RealClicksReachTheTabsAndTheirPanels)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    clickLikeUser(edit->tabs->effecttem(), edit->tabs->effecttem()->rect().center());
    expectLook(edit, kEffect, "clicked effect");
    clickLikeUser(edit->tabs->trimItem(), edit->tabs->trimItem()->rect().center());
    expectLook(edit, kTrim, "clicked trim");
    // The trim panel's reset button, inside the panel.
    edit->panels.trim->state().start.second->setText("05");
    clickLikeUser(edit->panels.trim->state().resetTrimBtn, edit->panels.trim->state().resetTrimBtn->rect().center());
    EXPECT_EQ(edit->panels.trim->state().start.second->text(), "00");
    // A disabled tab takes no click and shows no notice.
    edit->tabs->cropItem()->setEnabled(false);
    clickLikeUser(edit->tabs->cropItem(), edit->tabs->cropItem()->rect().center());
    expectLook(edit, kTrim, "disabled crop");
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}
