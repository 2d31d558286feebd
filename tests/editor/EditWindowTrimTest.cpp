// The trim tool: time texts and fields in integer microseconds, typing in
// the fields, the range bar's handles, the mode, play selection, Reset.
#include "common/PopUpGestures.h"
#include "common/UserInput.h"
#include "controls/ImageView.h"
#include "editor/EditWindowFixture.h"
#include "editor/TrimTime.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QApplication>
#include <functional>
#include <QComboBox>
#include <QTest>
#include <QSpinBox>

namespace {
// Reads the box's fields in the order fields() returns them, which the expectations below treat as
// hour, minute, second, hundredth, so a box showing 01:02:05.50 gives {"01", "02", "05", "50"}.
QStringList texts(const TrimPanel::TrimBox& box)
{
    QStringList out;
    for (const WQTextField* field : box.fields())
        out << field->text();
    return out;
}
}  // namespace

// Splitting keeps whole hundredths and drops the rest, so 1359999 us shows 35 hundredths, not 36.
// Hours are not held to two digits, and a negative time shows as zero.
TEST(TrimTime, SplitFieldsAndTexts)
{
    struct Case {
        // The time in integer microseconds that is split into fields and text.
        qint64 us;
        QStringList fields;
        const char* text;
    };
    // Worked case: 3725678000 us is 3725.678 s, which is 1 h, 2 min and 5.678 s; the hundredths
    // keep 67 and the last 8 thousandths are dropped.
    const Case cases[] = {
        {0, {"00", "00", "00", "00"}, "00:00:00.00"},
        {1360000, {"00", "00", "01", "36"}, "00:00:01.36"},
        {1359999, {"00", "00", "01", "35"}, "00:00:01.35"},
        {3725678000, {"01", "02", "05", "67"}, "01:02:05.67"},
        {360000250000, {"100", "00", "00", "25"}, "100:00:00.25"},
        {-5, {"00", "00", "00", "00"}, "00:00:00.00"},
    };
    for (const Case& c : cases) {
        // The streamed value names the failing case, since the loop shares one assertion per
        // check.
        EXPECT_EQ(trimtime::fieldTexts(c.us), c.fields) << c.us;
        EXPECT_EQ(trimtime::text(c.us), c.text) << c.us;
    }
    // Read back in integers: 1.36 s is 1,360,000 us, not one below.
    EXPECT_EQ(trimtime::fromFields(0, 0, 1, 36), 1360000);
    // Fields are added, not checked against their ranges: 75 min is 4500 s, and 250 hundredths is
    // 2.5 s, giving 4502.5 s or 4502500000 us.
    EXPECT_EQ(trimtime::fromFields(0, 75, 0, 250), 4502500000);
    // The zero text pads with spaces, so it differs from text(0), which pads with zeros.
    EXPECT_EQ(trimtime::zeroText(), " 0: 0: 0. 0");
}

// Adds one helper to the shared fixture: the range is written into the file's entry before open(),
// so the window starts from that stored range.
struct EditWindowTrim : EditWindowFixture {
    // A file of `seconds` whose stored range is start..stop, opened on trim.
    EditVideoWindowController* openWithRange(qint64 start, qint64 stop)
    {
        SimpleDataPtr entry = addFile("one.mp4");
        entry->cutTimeRange_start = start;
        entry->cutTimeRange_stop = stop;
        // The file added just above is the only one, so it opens at index 0.
        return open(0);
    }
};

TEST_F(EditWindowTrim, TypingAStartRewritesTheBoxMovesTheHandleAndSeeks)
{
    // At 10000 s the file is long enough for a start past the first hour.
    seconds = 10000;
    addFile("long.mp4");
    EditVideoWindowController* edit = open(0);
    // A minute of 62 carries into the hour: with the second and hundredth typed next, the box
    // reads 01:02:05.50.
    type(edit, edit->panels.trim->state().start.minute, "62");
    type(edit, edit->panels.trim->state().start.second, "05");
    type(edit, edit->panels.trim->state().start.hundredth, "50");
    EXPECT_EQ(texts(edit->panels.trim->state().start), QStringList({"01", "02", "05", "50"}));
    // 1 h 2 min 5.5 s is 3725.5 s, stored as 3725500000 us.
    EXPECT_EQ(edit->edits.cutTimeRange_start, 3725500000);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "01:02:05.50");
    EXPECT_DOUBLE_EQ(record.seeks.last(), 3725.5);
    // The handle's value is the start as a fraction of the file: 3725.5 / 10000.
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->lowerValue(), float(3725.5 / 10000));
    // Four characters are cut to two before they are read; three are read whole.
    type(edit, edit->panels.trim->state().start.second, "1234");
    EXPECT_EQ(edit->panels.trim->state().start.second->text(), "12");
    // 75 minutes added to the hour already in the box, 1 h, carry to 2 h 15 min. The second keeps
    // the 12 cut from "1234".
    type(edit, edit->panels.trim->state().start.minute, "075");
    EXPECT_EQ(texts(edit->panels.trim->state().start), QStringList({"02", "15", "12", "50"}));
}

TEST_F(EditWindowTrim, TypedTimesStayInsideTheFile)
{
    // A 60 s file with a stored range of 10 s to 20 s.
    seconds = 60;
    SimpleDataPtr entry = addFile("one.mp4");
    entry->cutTimeRange_start = 10000000;
    entry->cutTimeRange_stop = 20000000;
    EditVideoWindowController* edit = open(0);
    // An end beyond the file is the file's end.
    type(edit, edit->panels.trim->state().stop.minute, "05");
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "01", "00", "00"}));
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 60000000);
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->upperValue(), 1.0f);
    // An end before the start: while it is typed the stored end and the
    // handle stand at the start and the box keeps what is typed; the end of
    // editing keeps it to the file only.
    type(edit, edit->panels.trim->state().stop.minute, "00");
    type(edit, edit->panels.trim->state().stop.second, "05");
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "00", "05", "00"}));
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 10000000);
    // The handle stands at the start, 10 s of 60, while the box still shows the 5 s that was
    // typed.
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->upperValue(), 10.0f / 60);
    // Ending the edit keeps the end inside the file but not after the start, so 5 s is stored even
    // though it is before the 10 s start.
    edit->panels.trim->controlTextDidEndEditing(edit->panels.trim->state().stop.second);
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "00", "05", "00"}));
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 5000000);
    // A start later than the end becomes the end.
    type(edit, edit->panels.trim->state().start.second, "30");
    EXPECT_EQ(texts(edit->panels.trim->state().start), QStringList({"00", "00", "05", "00"}));
}

TEST_F(EditWindowTrim, StartMovedBehindTheStoredEndSendsTheEndToTheFilesEnd)
{
    seconds = 60;
    SimpleDataPtr entry = addFile("one.mp4");
    // Only the end is stored, at 10 s. Reset, just below, moves it to the file's end before the
    // start is typed.
    entry->cutTimeRange_stop = 10000000;
    EditVideoWindowController* edit = open(0);
    // Reset puts the end box at the file's full 60 s, which shows as 00:01:00.00.
    edit->panels.trim->resetTrimBtnTouchUp();
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "01", "00", "00"}));
    type(edit, edit->panels.trim->state().start.second, "30");
    // 30 s of 60 puts the start handle at 0.5.
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->lowerValue(), 0.5f);
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->upperValue(), 1.0f);
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 60000000);
}

TEST_F(EditWindowTrim, DraggingAHandleRewritesOnlyItsBox)
{
    seconds = 10;
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    WQCutProgressView* bar = edit->strip->cutProgressView();
    // Moving at 0.25 of a 10 s file, with 1 as the last argument, rewrites only the start box, to
    // 2.5 s.
    edit->panels.trim->actionMouseMovedForCutProgressViewBlock(bar, 0.25f, 1.0f, 1);
    EXPECT_EQ(texts(edit->panels.trim->state().start), QStringList({"00", "00", "02", "50"}));
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "00", "10", "00"}));
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:00:02.50");
    EXPECT_DOUBLE_EQ(record.seeks.last(), 2.5);
    // With 2 as the last argument, only the end box changes, to 0.5 × 10 s = 5 s. The start keeps
    // 2.5 s.
    edit->panels.trim->actionMouseMovedForCutProgressViewBlock(bar, 0.25f, 0.5f, 2);
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "00", "05", "00"}));
    EXPECT_EQ(edit->strip->wqPlayerRightTimeLabel()->text(), "00:00:05.00");
    EXPECT_EQ(edit->edits.cutTimeRange_start, 2500000);
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 5000000);
}

TEST_F(EditWindowTrim, SteppersWriteIntoTheFieldClickedLast)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    // Before any field was clicked a step writes nothing.
    edit->panels.trim->state().start.stepper->setValue(1);
    EXPECT_EQ(texts(edit->panels.trim->state().start), QStringList({"00", "00", "00", "00"}));
    // Pressing a field makes it the stepper's target and sets the stepper back to 0, so later
    // steps count from there.
    edit->panels.trim->actionMouseDownForTextFieldBlock(edit->panels.trim->state().start.second);
    EXPECT_EQ(edit->panels.trim->state().edittingField, edit->panels.trim->state().start.second);
    EXPECT_EQ(edit->panels.trim->state().start.stepper->value(), 0);
    edit->panels.trim->state().start.stepper->stepBy(1);
    EXPECT_EQ(edit->panels.trim->state().start.second->text(), "01");
    EXPECT_EQ(edit->edits.cutTimeRange_start, 1000000);
    edit->panels.trim->state().start.stepper->stepBy(-1);
    EXPECT_EQ(edit->panels.trim->state().start.second->text(), "00");
    // One step below 00 seconds wraps to 59, which stores a start of 59 s.
    edit->panels.trim->state().start.stepper->stepBy(-1);  // wraps from 0 to 59
    EXPECT_EQ(edit->panels.trim->state().start.second->text(), "59");
    // With the start no longer before the end, a step writes nothing.
    edit->panels.trim->state().start.stepper->stepBy(-1);
    EXPECT_EQ(edit->panels.trim->state().start.second->text(), "59");
    // A step neither moves the handles nor seeks.
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->lowerValue(), 0.0f);
}

TEST_F(EditWindowTrim, ModeChoiceStartsPlaybackAndReskinsTheBar)
{
    SimpleDataPtr entry = addFile("one.mp4");
    // The range is 2 s to 4 s, so the two modes can be told apart by where they seek.
    entry->cutTimeRange_start = 2000000;
    entry->cutTimeRange_stop = 4000000;
    EditVideoWindowController* edit = open(0);
    // Mode 1 turns the bar to its other look, starts playback and seeks to the file's start, 0 s,
    // not the range's start.
    edit->panels.trim->actionPreferencesBtn(1);
    EXPECT_TRUE(edit->strip->cutProgressView()->isFanxuan());
    EXPECT_TRUE(edit->playback.isPlaying());
    EXPECT_DOUBLE_EQ(record.seeks.last(), 0.0);
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->progress(), 0.0f);
    // Back in mode 0, playback goes on from the range's start, 2 s.
    edit->panels.trim->actionPreferencesBtn(0);
    EXPECT_FALSE(edit->strip->cutProgressView()->isFanxuan());
    EXPECT_TRUE(edit->playback.isPlaying());
    EXPECT_DOUBLE_EQ(record.seeks.last(), 2.0);
}

TEST_F(EditWindowTrim, PlaySelectionTogglesFromTheStart)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->cutTimeRange_start = 3000000;
    entry->cutTimeRange_stop = 6000000;
    EditVideoWindowController* edit = open(0);
    // The player is placed at 8 s, outside the 3 s to 6 s range, to show that play begins at the
    // range's start and not where the player was.
    player().current = 8;
    edit->panels.trim->playTrimBtnTouchUp();
    EXPECT_TRUE(edit->playback.isPlaying());
    EXPECT_TRUE(edit->panels.trim->state().playTrimBtn->selected());
    EXPECT_DOUBLE_EQ(player().current, 3.0);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:00:03.00");
    // A second press pauses and leaves the player where it was, at 3 s.
    edit->panels.trim->playTrimBtnTouchUp();
    EXPECT_FALSE(edit->playback.isPlaying());
    EXPECT_FALSE(edit->panels.trim->state().playTrimBtn->selected());
    EXPECT_DOUBLE_EQ(player().current, 3.0);
}

TEST_F(EditWindowTrim, RangeBarPressPausesAndReleaseResumes)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    WQCutProgressView* bar = edit->strip->cutProgressView();
    // Playback is started so that the press has something to pause and the release something to
    // resume.
    edit->action_playPauseBtn();
    // Cleared here so only the bar's calls are compared below.
    record.clear();
    edit->panels.trim->actionSeekToTimeForCutProgressViewBlock(bar, 0.4f);
    edit->panels.trim->actionMouseDownForCutProgressViewBlock(bar, 0.4f);
    // 0.4 of the file is a seek to 4 s, so the file is 10 s long; the press then pauses.
    EXPECT_EQ(record.calls, QStringList({"seek 4.000000", "pause"}));
    // While the bar is held, the observe timer is gone, so ticks cannot move the bar under the
    // pointer.
    EXPECT_EQ(edit->playback.observeTimer(), nullptr);
    edit->panels.trim->actionMouseUpForCutProgressViewBlock(bar, 0.4f);
    // The first two calls came from the press. The release pauses, seeks to the same place and
    // plays again.
    EXPECT_EQ(record.calls.mid(2), QStringList({"pause", "seek 4.000000", "play"}));
    EXPECT_NE(edit->playback.observeTimer(), nullptr);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:00:04.00");
    EXPECT_EQ(edit->strip->wqPlayerRightTimeLabel()->text(), "00:00:06.00");
}

TEST_F(EditWindowTrim, OnlyAnItemChosenFromTheModeListChangesTheMode)
{
    EditVideoWindowController* edit = openWithRange(2000000, 4000000);
    QComboBox* mode = edit->panels.trim->state().preferenceBtn;
    // Each stray gesture must leave the mode list at index 0, with no change of look and no
    // playback.
    for (const popupgesture::Gesture& gesture : popupgesture::strayGestures()) {
        mode->setFocus();
        gesture.apply(mode);
        EXPECT_EQ(mode->currentIndex(), 0) << gesture.name;
        EXPECT_FALSE(edit->strip->cutProgressView()->isFanxuan()) << gesture.name;
        EXPECT_FALSE(edit->playback.isPlaying()) << gesture.name;
        EXPECT_EQ(record.plays, 0) << gesture.name;
    }
    // Done hands back the mode the user left alone.
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_FALSE(dones[0].edits.isTrimFanxuan);
    EXPECT_EQ(dones[0].edits.cutTimeRange_start, 2000000);
    EXPECT_EQ(dones[0].edits.cutTimeRange_stop, 4000000);
}

TEST_F(EditWindowTrim, ModeChosenFromTheOpenedListActs)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    // Choosing from the opened list acts like actionPreferencesBtn(1): a new look and playback.
    popupgesture::chooseFromList(edit->panels.trim->state().preferenceBtn, 1);
    EXPECT_EQ(edit->panels.trim->state().preferenceBtn->currentIndex(), 1);
    EXPECT_TRUE(edit->strip->cutProgressView()->isFanxuan());
    EXPECT_TRUE(edit->playback.isPlaying());
}

TEST_F(EditWindowTrim, HandlesDraggedPastEachOtherNeverCross)
{
    EditVideoWindowController* edit = openWithRange(2000000, 6000000);
    WQCutProgressView* bar = edit->strip->cutProgressView();
    ASSERT_TRUE(bar->isVisible());
    const auto handleCentre = [bar](QWidget* handle) { return handle->geometry().center(); };
    // Both targets lie 5 points inside the bar's ends, past the other handle.
    const int pastRight = bar->width() - 5;
    const int pastLeft = 5;

    dragLikeUser(bar, handleCentre(bar->handLeftView()), QPoint(pastRight, handleCentre(bar->handLeftView()).y()));
    EXPECT_LE(bar->lowerValue(), bar->upperValue());
    EXPECT_LE(edit->edits.cutTimeRange_start, edit->edits.cutTimeRange_stop);
    EXPECT_LE(edit->panels.trim->startBoxMicroseconds(), edit->panels.trim->stopBoxMicroseconds());
    // The handles' frames must not overlap either, not only their values.
    EXPECT_LE(bar->handLeftView()->geometry().right(), bar->handRightView()->geometry().left());

    dragLikeUser(bar, handleCentre(bar->handRightView()), QPoint(pastLeft, handleCentre(bar->handRightView()).y()));
    EXPECT_LE(bar->lowerValue(), bar->upperValue());
    EXPECT_LE(edit->edits.cutTimeRange_start, edit->edits.cutTimeRange_stop);
    EXPECT_LE(edit->panels.trim->startBoxMicroseconds(), edit->panels.trim->stopBoxMicroseconds());
}

TEST_F(EditWindowTrim, PlayHeadStaysAtThePreviewsPlaceThroughResizes)
{
    EditVideoWindowController* edit = openWithRange(3000000, 10000000);
    WQCutProgressView* bar = edit->strip->cutProgressView();
    const QPoint handle = bar->handLeftView()->geometry().center();
    // Dragging the start handle by a fifth of the bar's width moves the preview with it, past 0.45
    // of the file.
    dragLikeUser(bar, handle, handle + QPoint(bar->width() / 5, 0));
    const double shown = player().current / seconds;
    ASSERT_GT(shown, 0.45);
    // The knob is drawn at the preview's place: within a point of the track.
    const double onePoint = 1.0 / (bar->width() - 2 * WQCutProgressView::kTrackInset);
    EXPECT_NEAR(bar->knobValue(), shown, onePoint);
    const QSize first = edit->size();
    // Larger, back to the first size, then smaller; the knob must keep its place after each
    // layout.
    for (const QSize& size : {QSize(1600, 880), first, QSize(1400, 700)}) {
        edit->resize(size);
        settle();
        EXPECT_NEAR(bar->knobValue(), shown, onePoint) << size.width();
    }
    // The seek bar, shown on every other tab, too.
    edit->tabs->actionRotateItem(edit->tabs->rotateItem());
    edit->resize(first);
    settle();
    WQProgressSlider* slider = edit->strip->progressSlider();
    // The seek bar shows progress at a different scale, so it only has to agree within a
    // hundredth.
    EXPECT_NEAR(slider->progress(), shown, 0.01);
}

TEST_F(EditWindowTrim, LeavingAnUntouchedFieldChangesNothing)
{
    EditVideoWindowController* edit = openWithRange(2000000, 8000000);
    // Focus can only be checked once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit));
    ASSERT_EQ(QApplication::focusWidget(), edit->panels.trim->state().start.hour);
    // The preview moved away from the range's start by a click on the bar.
    WQCutProgressView* bar = edit->strip->cutProgressView();
    // A click halfway along the bar, at y 4, moves the preview past 4 s and away from the 2 s
    // start.
    clickLikeUser(bar, QPoint(bar->width() / 2, 4));
    const QList<double> seeks = record.seeks;
    ASSERT_GT(seeks.last(), 4.0);
    // The focus walks through the fields and away, nothing typed.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), edit->panels.trim->state().start.hour);
    // Since no field changed, leaving them neither seeks nor rewrites the range.
    EXPECT_EQ(record.seeks, seeks);
    EXPECT_EQ(edit->edits.cutTimeRange_start, 2000000);
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 8000000);
    // A field whose text did change ends its edit on leaving.
    edit->panels.trim->state().start.second->setFocus();
    edit->panels.trim->state().start.second->selectAll();
    // "03" replaces the selected text, so leaving the field stores 3 s and seeks there.
    QTest::keyClicks(edit->panels.trim->state().start.second, "03");
    QTest::keyClick(edit->panels.trim->state().start.second, Qt::Key_Tab);
    EXPECT_EQ(edit->edits.cutTimeRange_start, 3000000);
    EXPECT_DOUBLE_EQ(record.seeks.last(), 3.0);
}

TEST_F(EditWindowTrim, AnEndTypedDigitByDigitIsNotRewrittenUnderTheFingers)
{
    EditVideoWindowController* edit = openWithRange(3000000, 10000000);
    WQTextField* field = edit->panels.trim->state().stop.second;
    WQCutProgressView* bar = edit->strip->cutProgressView();
    // The click makes the field current, and selecting all lets the first key replace "10".
    clickLikeUser(field, field->rect().center());
    field->selectAll();

    // "0" lies before the start: the stored end, the handle and the preview
    // stand at the start, the field keeps what was typed.
    QTest::keyClick(field, Qt::Key_0);
    EXPECT_EQ(field->text(), "0");
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 3000000);
    EXPECT_FLOAT_EQ(bar->upperValue(), 0.3f);
    EXPECT_DOUBLE_EQ(record.seeks.last(), 3.0);
    // With "06" the end is past the start: 6 s is stored, the handle moves to 0.6 and the preview
    // seeks to 6 s.
    QTest::keyClick(field, Qt::Key_6);
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "00", "06", "00"}));
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 6000000);
    EXPECT_FLOAT_EQ(bar->upperValue(), 0.6f);
    EXPECT_DOUBLE_EQ(record.seeks.last(), 6.0);
    // Leaving the field after a valid end changes nothing more.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 6000000);
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.cutTimeRange_start, 3000000);
    EXPECT_EQ(dones[0].edits.cutTimeRange_stop, 6000000);
}

TEST_F(EditWindowTrim, AnEndLeftBeforeTheStartIsRefusedAtDone)
{
    EditVideoWindowController* edit = openWithRange(3000000, 10000000);
    WQTextField* field = edit->panels.trim->state().stop.second;
    clickLikeUser(field, field->rect().center());
    field->selectAll();
    // 2 s is before the 3 s start, so while it is typed the stored end stays at the start.
    QTest::keyClicks(field, "02");
    EXPECT_EQ(field->text(), "02");
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 3000000);
    // The end of editing applies its own rule: kept to the file, not to the start.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "00", "02", "00"}));
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 2000000);
    // Done refuses an end before the start: it reports nothing back and shows the range warning.
    edit->actionDoneBtn(insides::doneButton(edit));
    EXPECT_TRUE(dones.isEmpty());
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].informativeText, mainText("Trim_Range_Invalid"));
}

TEST_F(EditWindowTrim, SteppersAreDrawnAndStepWhereTheirArrowsAre)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    for (const TrimPanel::TrimBox* box : {&edit->panels.trim->state().start, &edit->panels.trim->state().stop}) {
        QSpinBox* stepper = box->stepper;
        ASSERT_TRUE(stepper->isVisible());
        // The stepper's up frame must sit at this exact place within the panel.
        EXPECT_EQ(upFrame(stepper), QRectF(131, 0, 20, 26));
        // The box with and without its stepper: both arrows show.
        QWidget* back = stepper->parentWidget();
        const QImage with = back->grab(stepper->geometry()).toImage();
        stepper->hide();
        // The same area grabbed again with the stepper hidden, so any pixel that differs was drawn
        // by the stepper.
        const QImage without = back->grab(stepper->geometry()).toImage();
        stepper->show();
        // The upper and lower halves of the 20 by 26 arrow area, one per arrow.
        for (const QRect half : {QRect(0, 0, 20, 13), QRect(0, 13, 20, 13)}) {
            int differing = 0;
            for (int y = half.top(); y <= half.bottom(); ++y)
                for (int x = half.left(); x <= half.right(); ++x)
                    differing += qGray(with.pixel(x, y)) / 32 != qGray(without.pixel(x, y)) / 32;
            // More than 40 of the 260 pixels in each half must change, which shows that both
            // arrows are drawn.
            EXPECT_GT(differing, 40) << "half at y " << half.y();
        }
        // A click on the upper arrow steps up, on the lower one down.
        WQTextField* field = box->second;
        // Pressing the second field makes it the target, so steps land there.
        clickLikeUser(field, field->rect().center());
        const int before = field->text().toInt();
        // Point (10, 6) lies in the upper arrow's half and (10, 20) in the lower one's.
        clickLikeUser(stepper, QPoint(10, 6));
        EXPECT_EQ(field->text().toInt(), before + 1);
        clickLikeUser(stepper, QPoint(10, 20));
        EXPECT_EQ(field->text().toInt(), before);
    }
}

TEST_F(EditWindowTrim, EveryMoveOfTheUserLandsInTheEditsAndTheViewsShowThem)
{
    // A 10 s file, so each time maps to a handle value by dividing by 10000000 us.
    seconds = 10;
    EditVideoWindowController* edit = openWithRange(2000000, 8000000);
    const TrimPanel::TrimState& trim = edit->panels.trim->state();
    WQCutProgressView* bar = edit->strip->cutProgressView();
    struct Move {
        // The name is streamed into each failure message, so it shows which move broke.
        const char* name;
        std::function<void()> act;
        qint64 start;
        qint64 stop;
        // Whether the delete mode is on, as kept in isTrimFanxuan and shown by the bar's look.
        bool cutsOut;
    };
    const Move moves[] = {
        {"Reset", [&] { edit->panels.trim->resetTrimBtnTouchUp(); }, 0, 10000000, false},
        {"the start handle",
         [&] {
             // The bar moves its handle, then reports the move.
             bar->setLowerValue(0.3f);
             // Because the bar has already moved its handle, the report is handled with the handle
             // where the user left it.
             edit->panels.trim->actionMouseMovedForCutProgressViewBlock(bar, 0.3f, 1.0f, 1);
         },
         3000000, 10000000, false},
        {"the delete mode", [&] { popupgesture::chooseFromList(trim.preferenceBtn, 1); }, 3000000, 10000000, true},
        {"a typed end", [&] { type(edit, trim.stop.second, "07"); }, 3000000, 7000000, true},
        {"the keep mode", [&] { popupgesture::chooseFromList(trim.preferenceBtn, 0); }, 3000000, 7000000, false},
    };
    // Each move builds on the one before, so the expected values chain from Reset onward.
    for (const Move& move : moves) {
        move.act();
        EXPECT_EQ(edit->edits.cutTimeRange_start, move.start) << move.name;
        EXPECT_EQ(edit->edits.cutTimeRange_stop, move.stop) << move.name;
        EXPECT_EQ(edit->edits.isTrimFanxuan, move.cutsOut) << move.name;
        EXPECT_EQ(texts(trim.start), trimtime::fieldTexts(move.start)) << move.name;
        EXPECT_EQ(texts(trim.stop), trimtime::fieldTexts(move.stop)) << move.name;
        // float(3000000) / 10000000 gives 0.3 for the start after the handle move.
        EXPECT_FLOAT_EQ(bar->lowerValue(), float(move.start) / 10000000) << move.name;
        EXPECT_FLOAT_EQ(bar->upperValue(), float(move.stop) / 10000000) << move.name;
        EXPECT_EQ(bar->isFanxuan(), move.cutsOut) << move.name;
    }
    // Done reports the last state: 3 s to 7 s, in keep mode.
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.cutTimeRange_start, 3000000);
    EXPECT_EQ(dones[0].edits.cutTimeRange_stop, 7000000);
    EXPECT_FALSE(dones[0].edits.isTrimFanxuan);
}
