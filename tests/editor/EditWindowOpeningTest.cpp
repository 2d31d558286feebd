// Opening on stored edits: the trim fields, handles, labels and preview
// position show the stored range; the player gets the stored settings in
// order; an unknown duration never reaches a control as NaN.
#include "editor/EditWindowFixture.h"

#include <QComboBox>
#include <cmath>

namespace {
// Reads the box's fields in the order fields() gives them; for a trim box that is hours, minutes,
// seconds and hundredths, as the expected lists below show.
QStringList texts(const TrimPanel::TrimBox& box)
{
    QStringList out;
    for (const WQTextField* field : box.fields())
        out << field->text();
    return out;
}
}  // namespace

struct EditWindowOpening : EditWindowFixture {};

TEST_F(EditWindowOpening, StoredRangeShowsInFieldsHandlesLabelsAndPreview)
{
    // A 4000 s recording player, so a stored stop past the hour still lies inside the file.
    seconds = 4000;
    SimpleDataPtr entry = addFile("long.mp4");
    // Stored times are in microseconds: 90000000 is 90 s, shown as 00:01:30.00; 3725678000 is
    // 3725.678 s, or 1 h 2 min 5.678 s, whose hundredths show as 67 because the fraction is cut
    // off, not rounded.
    entry->cutTimeRange_start = 90000000;
    entry->cutTimeRange_stop = 3725678000;
    EditVideoWindowController* edit = open(0);
    EXPECT_EQ(texts(edit->panels.trim->state().start), QStringList({"00", "01", "30", "00"}));
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"01", "02", "05", "67"}));
    // Handles and progress are fractions of the duration, here 90 / 4000.
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->lowerValue(), 90.0f / 4000.0f);
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->upperValue(), 3725.678f / 4000.0f);
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->progress(), 90.0f / 4000.0f);
    EXPECT_DOUBLE_EQ(player().current, 90.0);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), "00:01:30.00");
    // The right label counts what is left from the preview position: 4000 - 90 = 3910 s, which is
    // 1:05:10.
    EXPECT_EQ(edit->strip->wqPlayerRightTimeLabel()->text(), "01:05:10.00");
    // Index 0 is keep mode, the one used when isTrimFanxuan is false; the next test shows index 1
    // for delete mode.
    EXPECT_EQ(edit->panels.trim->state().preferenceBtn->currentIndex(), 0);
    EXPECT_FALSE(edit->strip->cutProgressView()->isFanxuan());
    EXPECT_FALSE(edit->playback.isPlaying());
    EXPECT_EQ(edit->playback.observeTimer(), nullptr);
    // Opening only seeks to the start: nothing plays and no position timer runs.
    EXPECT_EQ(record.plays, 0);
}

TEST_F(EditWindowOpening, WholeFileWhenNoStopIsStored)
{
    // With no stop stored, the stop becomes the whole 12.5 s length, both in the fields and as
    // 12500000 µs in the window's edits.
    seconds = 12.5;
    SimpleDataPtr entry = addFile("one.mp4");
    entry->isTrimFanxuan = true;
    EditVideoWindowController* edit = open(0);
    EXPECT_EQ(texts(edit->panels.trim->state().start), QStringList({"00", "00", "00", "00"}));
    EXPECT_EQ(texts(edit->panels.trim->state().stop), QStringList({"00", "00", "12", "50"}));
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->lowerValue(), 0.0f);
    EXPECT_FLOAT_EQ(edit->strip->cutProgressView()->upperValue(), 1.0f);
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 12500000);
    EXPECT_EQ(edit->panels.trim->state().preferenceBtn->currentIndex(), 1);
    EXPECT_TRUE(edit->strip->cutProgressView()->isFanxuan());
}

TEST_F(EditWindowOpening, StoredSettingsReachThePlayerInOrder)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->convertRateAngle = 90;
    entry->hFlip = 1;
    entry->volume = 1.5;
    entry->brightness = 40;
    entry->contrast = -20;
    entry->saturation = 10;
    entry->effectTypes = {3, 7};
    entry->subtitleParam.subtitlePath = "/subs/film.SRT";
    entry->cutTimeRange_start = 2000000;
    entry->cutTimeRange_stop = 5000000;
    open(0);
    QStringList settings;
    // Layout sends setFrame calls whose number is not the point here, so only the other calls are
    // compared.
    for (const QString& call : record.calls)
        if (!call.startsWith("setFrame"))
            settings << call;
    // The first hand-over of the (absent) watermark clears the player once.
    EXPECT_EQ(settings,
              QStringList({"SetDrawTextCallback", "ClearWatermask", "SetSubtitle /subs/film.SRT", "ClearImageEffect",
                           "AddImageEffect 3", "AddImageEffect 7", "SetRotateAngle 90", "SetHFlip 1", "SetVFlip 0",
                           "SetVolume 1.5", "SetBCS 40 -20 10", "seek 2.000000"}));
    // The stored subtitle path arrives as one subtitle record with position -1 and a font size of
    // 30.
    ASSERT_EQ(record.subtitles.size(), 1);
    EXPECT_EQ(record.subtitles[0].position, -1);
    EXPECT_EQ(record.subtitles[0].font_size, 30);
    // SetDrawTextCallback, the first call above, leaves the player holding a drawing callback.
    EXPECT_NE(player().drawText, nullptr);
}

TEST_F(EditWindowOpening, UnknownDurationShowsZerosAndNoNumberIsNaN)
{
    // A zero-length player stands for a file whose duration is unknown; the labels then take a
    // blank-padded form instead of the usual 00:00:00.00.
    seconds = 0;
    SimpleDataPtr entry = addFile("broken.mp4");
    entry->cutTimeRange_start = 1000000;
    entry->cutTimeRange_stop = 3000000;
    EditVideoWindowController* edit = open(0);
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), " 0: 0: 0. 0");
    EXPECT_EQ(edit->strip->wqPlayerRightTimeLabel()->text(), " 0: 0: 0. 0");
    const auto finite = [&] {
        const WQCutProgressView* bar = edit->strip->cutProgressView();
        return std::isfinite(bar->lowerValue()) && std::isfinite(bar->upperValue()) && std::isfinite(bar->progress())
               && std::isfinite(edit->strip->progressSlider()->progress());
    };
    EXPECT_TRUE(finite());
    // Each control that divides by or multiplies with the duration is driven once: play, a tick, a
    // seek and a drag on the cut bar, a tab change and the seek bar.
    edit->action_playPauseBtn();
    edit->changePlayerSlider();
    edit->panels.trim->actionSeekToTimeForCutProgressViewBlock(edit->strip->cutProgressView(), 0.5f);
    edit->panels.trim->actionMouseMovedForCutProgressViewBlock(edit->strip->cutProgressView(), 0.2f, 0.6f, 1);
    edit->tabs->actionEffectItem(nullptr);
    edit->strip->actionProgressForProgressSliderBlock(edit->strip->progressSlider(), 0.3f);
    edit->changePlayerSlider();
    EXPECT_TRUE(finite());
    for (double seek : record.seeks)
        EXPECT_TRUE(std::isfinite(seek));
    EXPECT_EQ(edit->strip->wqPlayerLeftTimeLabel()->text(), " 0: 0: 0. 0");
}
