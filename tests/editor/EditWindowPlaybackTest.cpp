// Preview playback against the recording player: play and pause, the seek
// bar, keep mode held to the range without looping, delete mode skipping
// the range, and the end of playback.
#include "common/UserInput.h"
#include "editor/EditImageButton.h"
#include "editor/EditWindowFixture.h"
#include "foundation/Bundle.h"
#include "common/Wait.h"

#include <QTimer>

namespace {
// Play and pause are told apart by comparing the button's image with these bundle pictures.
QImage resource(const char* name) { return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + name); }
QImage playImage(EditVideoWindowController* edit)
{
    return static_cast<EditImageButton*>(insides::playPauseButton(edit))->image();
}

}  // namespace

struct EditWindowPlayback : EditWindowFixture {};

TEST_F(EditWindowPlayback, PlayAndPauseRunThePositionTimer)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    EXPECT_EQ(playImage(edit), resource("edit_btnplay_normal.png"));
    // A real click on the button starts playback, a 200 ms position timer and the trim panel's
    // play button all at once.
    clickLikeUser(insides::playPauseButton(edit), insides::playPauseButton(edit)->rect().center());
    EXPECT_TRUE(edit->playback.isPlaying());
    EXPECT_TRUE(player().playing);
    ASSERT_NE(edit->playback.observeTimer(), nullptr);
    EXPECT_EQ(edit->playback.observeTimer()->interval(), 200);
    EXPECT_EQ(playImage(edit), resource("edit_btnpause_normal.png"));
    EXPECT_TRUE(edit->panels.trim->state().playTrimBtn->selected());
    // Pausing drops the timer altogether instead of stopping it, so observeTimer() is null again.
    edit->action_playPauseBtn();
    EXPECT_FALSE(edit->playback.isPlaying());
    EXPECT_FALSE(player().playing);
    EXPECT_EQ(edit->playback.observeTimer(), nullptr);
    EXPECT_EQ(playImage(edit), resource("edit_btnplay_normal.png"));
    EXPECT_FALSE(edit->panels.trim->state().playTrimBtn->selected());
}

TEST_F(EditWindowPlayback, KeepRangeStaysInsideEndsAtTheLeftHandleAndStaysStopped)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->cutTimeRange_start = 500000;
    entry->cutTimeRange_stop = 2000000;
    EditVideoWindowController* edit = open(0);
    // The preview is put before the 0.5 s start, and the record is cleared after play, so only the
    // tick's own calls are compared.
    player().current = 0;
    edit->action_playPauseBtn();
    record.clear();
    // Before the range: pulled to the left handle's exact time.
    edit->changePlayerSlider();
    EXPECT_EQ(record.calls, QStringList({"pause", "seek 0.500000", "play"}));
    // Inside the range, and a frame's slack before the handle: nothing.
    for (double t : {0.49, 0.5, 1.0, 1.99, 2.0}) {
        record.clear();
        player().current = t;
        edit->changePlayerSlider();
        EXPECT_TRUE(record.calls.isEmpty()) << t << " " << record.calls.join(", ").toStdString();
    }
    // Past the right handle: stopped, and ended right here.
    player().current = 2.1;
    edit->changePlayerSlider();
    EXPECT_EQ(record.calls, QStringList({"stop", "stop", "seek 0.500000"}));
    EXPECT_FALSE(edit->playback.isPlaying());
    EXPECT_TRUE(edit->playback.needRefresh);
    EXPECT_EQ(edit->playback.observeTimer(), nullptr);
    EXPECT_EQ(playImage(edit), resource("edit_btnplay_normal.png"));
    EXPECT_DOUBLE_EQ(player().current, 0.5);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:00:02.00");
    // Still stopped a second later: nothing started the range again.
    record.clear();
    ::settle(1000);
    EXPECT_EQ(record.plays, 0);
    EXPECT_FALSE(edit->playback.isPlaying());
}

TEST_F(EditWindowPlayback, RangeInsideOneSecondPlays)
{
    SimpleDataPtr entry = addFile("one.mp4");
    // A 0.4 s range, 3.2 to 3.6 s: the first tick pulls the preview to 3.2, and a tick at 3.4
    // inside it changes nothing.
    entry->cutTimeRange_start = 3200000;
    entry->cutTimeRange_stop = 3600000;
    EditVideoWindowController* edit = open(0);
    player().current = 0;
    edit->action_playPauseBtn();
    edit->changePlayerSlider();
    EXPECT_DOUBLE_EQ(record.seeks.last(), 3.2);
    record.clear();
    player().current = 3.4;
    edit->changePlayerSlider();
    EXPECT_TRUE(record.calls.isEmpty());
    EXPECT_TRUE(edit->playback.isPlaying());
}

TEST_F(EditWindowPlayback, DeleteModeSkipsTheRange)
{
    SimpleDataPtr entry = addFile("one.mp4");
    // Delete mode: the 1 to 2 s range is skipped, so only a tick strictly inside it, 1.2, jumps to
    // the stop; ticks on its ends or outside it leave the player alone.
    entry->isTrimFanxuan = true;
    entry->cutTimeRange_start = 1000000;
    entry->cutTimeRange_stop = 2000000;
    EditVideoWindowController* edit = open(0);
    edit->action_playPauseBtn();
    struct Tick {
        double at;
        QStringList calls;
    };
    const Tick ticks[] = {{0.4, {}}, {1.0, {}}, {1.2, {"pause", "seek 2.000000", "play"}}, {2.0, {}}, {2.6, {}}};
    for (const Tick& tick : ticks) {
        record.clear();
        player().current = tick.at;
        edit->changePlayerSlider();
        EXPECT_EQ(record.calls, tick.calls) << tick.at;
    }
    EXPECT_TRUE(edit->playback.isPlaying());
}

TEST_F(EditWindowPlayback, EndOfPlaybackLeavesTheStoppedState)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    edit->tabs->actionEffectItem(nullptr);  // the seek bar under the preview
    edit->action_playPauseBtn();
    // A tick at 7 s sets the labels before the end; the end's rewind to 0 does not change the left
    // label.
    player().current = 7;
    edit->changePlayerSlider();
    record.clear();
    player().endBlock();
    EXPECT_EQ(record.calls, QStringList({"stop", "seek 0.000000"}));
    EXPECT_FALSE(edit->playback.isPlaying());
    EXPECT_EQ(edit->playback.observeTimer(), nullptr);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:00:07.00");
    EXPECT_EQ(edit->strip->wqPlayerRightTimeLabel()->text(), "00:00:00.00");
}

TEST_F(EditWindowPlayback, SeekBarPausesOnPressAndSeeksAlsoWhilePaused)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    edit->tabs->actionEffectItem(nullptr);
    // The slider sends presses to the window only because its delegate answers this.
    EXPECT_TRUE(edit->strip->progressSlider()->delegate()->respondsToMouseDownForProgressSlider());
    // Paused: a click seeks and shows both times; nothing starts.
    record.clear();
    WQProgressSlider* slider = edit->strip->progressSlider();
    // The middle of a 10 s seek bar is about 5 s; the 0.3 s tolerance leaves room for the slider's
    // insets.
    clickLikeUser(slider, QPoint(slider->width() / 2, slider->height() / 2));
    ASSERT_FALSE(record.seeks.isEmpty());
    EXPECT_NEAR(record.seeks.last(), 5.0, 0.3);
    EXPECT_EQ(record.plays, 0);
    EXPECT_FALSE(edit->playback.isPlaying());
    // Playing: the press pauses and stops the timer, the release resumes.
    edit->action_playPauseBtn();
    record.clear();
    // A press pauses the player but keeps isPlaying true, which is how the release knows to
    // resume.
    edit->strip->actionMouseDownForProgressSliderBlock(slider, 0.5f);
    EXPECT_EQ(record.calls, QStringList{"pause"});
    EXPECT_EQ(edit->playback.observeTimer(), nullptr);
    EXPECT_TRUE(edit->playback.isPlaying());
    // 0.25 of 10 s gives 2.5 s elapsed and 7.5 s left on the labels.
    edit->strip->actionProgressForProgressSliderBlock(slider, 0.25f);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:00:02.50");
    EXPECT_EQ(edit->strip->wqPlayerRightTimeLabel()->text(), "00:00:07.50");
    edit->strip->actionMouseUpForProgressSliderBlock(slider, 0.25f);
    EXPECT_EQ(record.calls.last(), "play");
    EXPECT_NE(edit->playback.observeTimer(), nullptr);
    EXPECT_EQ(playImage(edit), resource("edit_btnpause_normal.png"));
}

TEST_F(EditWindowPlayback, TickFollowsTheSeekBarOnOtherTabs)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    // On the crop tab the tick drives the seek bar: 2.5 s of 10 is 0.25, and needRefresh stays
    // false.
    edit->tabs->actionCropItem(nullptr);
    edit->action_playPauseBtn();
    player().current = 2.5;
    edit->changePlayerSlider();
    EXPECT_FLOAT_EQ(edit->strip->progressSlider()->progress(), 0.25f);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:00:02.50");
    EXPECT_EQ(edit->strip->wqPlayerRightTimeLabel()->text(), "00:00:07.50");
    EXPECT_FALSE(edit->playback.needRefresh);
}
