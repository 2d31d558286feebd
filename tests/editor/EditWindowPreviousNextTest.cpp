// Previous and next file against a recording player: the overlays survive
// the old player and fit the new picture; the file shown is written into its
// own entry and every panel then shows the neighbour's stored values; a bad
// range is never written; a file without a picture keeps its stored picture
// values; the ends of the list; the streams follow the file shown.
#include "common/QtPrinters.h"
#include "controls/ImageView.h"
#include "editor/EditWindowFixture.h"
#include "editor/PictureGeometry.h"
#include "editor/ValueSlider.h"
#include "foundation/MainStrings.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

namespace {

// Helpers that drive the panels through the handlers a user's clicks reach, plus a neighbour entry
// whose stored edits differ from the defaults in every panel, so that anything the window fails to
// load after a step shows up as a mismatch.
struct EditWindowPreviousNext : EditWindowFixture {
    // Tests give values in the panel's own units (brightness 40, volume 0.5); stepFor turns one
    // into the slider position, and setValue then takes the same path as a drag.
    static void move(ValueSlider* slider, double value) { slider->setValue(slider->stepFor(value)); }

    // Looks the effect up by id, not by position, so the answer holds whatever order effectTypes
    // has. It is true only when that row's check view shows the selected image, and false when the
    // id is absent or the row has no cell.
    static bool ticked(EditVideoWindowController* edit, int32_t id)
    {
        for (qsizetype i = 0; i < edit->panels.effect->effectTypes().size(); ++i) {
            if (edit->panels.effect->effectTypes()[i].id != id)
                continue;
            // value(i) gives a null pointer for an index without a cell, hence the check on row
            // before it is used.
            EffectTableCellView* row = edit->panels.effect->state().effectTableCells.value(i);
            return row && row->checkView()->image() == row->selectedImage();
        }
        return false;
    }

    // Goes through the mouse-down handler a click on the row reaches, so the effect is toggled and
    // recorded as in use. An id that is not listed presses nothing.
    static void pressEffect(EditVideoWindowController* edit, int32_t id)
    {
        for (qsizetype i = 0; i < edit->panels.effect->effectTypes().size(); ++i)
            if (edit->panels.effect->effectTypes()[i].id == id)
                edit->panels.effect->actionMouseDownForEffectTableCellViewBlock(
                    edit->panels.effect->state().effectTableCells[i], i);
    }

    // Every panel shown once, as a user looking through the tabs would.
    static void showEveryPanel(EditVideoWindowController* edit)
    {
        // Trim comes last, so the trim tab is the one left shown when this returns.
        for (WQCustomButton* tab : {edit->tabs->rotateItem(), edit->tabs->cropItem(), edit->tabs->effecttem(),
                                    edit->tabs->waterItem(), edit->tabs->subtitleItem(), edit->tabs->trimItem()})
            edit->tabs->actionMouseUpForCustomButtonBlock(tab);
        // Lets the work queued by the tab switches finish before the test goes on.
        settle();
    }

    // A second file of another size whose every edit is stored.
    SimpleDataPtr addEditedNeighbour()
    {
        // The 640x360 size differs from the fixture's default 320x240 picture, so aspect and crop
        // fields reveal which file the window shows.
        SimpleDataPtr b = addFile("b.mp4");
        b->sourceData.width = 640;
        b->sourceData.height = 360;
        // Two to six seconds, in microseconds, as every cutTimeRange value here is.
        b->cutTimeRange_start = 2000000;
        b->cutTimeRange_stop = 6000000;
        b->clipRect = QRectF(100, 60, 400, 200);
        // The crop top field is later expected to read 100, matching this top margin rather than
        // clipRect's top of 60.
        b->convertCropSize = RECT{100, 100, 140, 60};
        b->convertRateAngle = 0;
        b->brightness = -30;
        b->contrast = 20;
        b->saturation = 10;
        // A volume of 1.5 is shown as "150" in the volume label.
        b->volume = 1.5;
        b->hFlip = 1;
        b->effectTypes = {2};
        b->waterParam.waterType = WaterParam::Text;
        b->waterParam.waterText = QStringLiteral("B mark");
        b->waterParam.waterPercentClipRect = QRectF(0.5, 0.5, 0.25, 0.125);
        b->waterParam.waterAlph = 30;
        b->subtitleParam.subtitlePath = QStringLiteral("/media/b.srt");
        // 180 of the 360-pixel height, which the subtitle slider later shows as 0.5.
        b->subtitleParam.positon = 180;
        // The cut-out trim mode, which appears as index 1 of the preference box and as fanxuan on
        // the progress strip.
        b->isTrimFanxuan = true;
        return b;
    }
};

}  // namespace

// Next replaces the player, so the crop and watermark overlays must be moved onto the new player's
// view and resized to the new picture.
TEST_F(EditWindowPreviousNext, OverlaysMoveOntoTheNewPlayersViewAndFitTheNewPicture)
{
    addFile("a.mp4");
    SimpleDataPtr b = addFile("b.mp4");
    b->sourceData.width = 640;
    b->sourceData.height = 360;
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    // The QPointer turns null when the widget is deleted, which is how the test sees the old view
    // go with the old player.
    const QPointer<QWidget> oldView = player().view();
    ASSERT_TRUE(edit->panels.crop->state().cliper && edit->panels.watermark->state().watermarkView);

    // actionDownFilesBtn is the Next step and actionUpFile the Previous one.
    edit->actionDownFilesBtn();
    settle();

    EXPECT_EQ(players.size(), 2);
    EXPECT_TRUE(oldView.isNull()) << "the old player's view goes with it";
    ASSERT_TRUE(edit->panels.crop->state().cliper);
    ASSERT_TRUE(edit->panels.watermark->state().watermarkView);
    EXPECT_EQ(edit->panels.crop->state().cliper->parentWidget(), player().view());
    EXPECT_EQ(edit->panels.watermark->state().watermarkView->parentWidget(), player().view());
    EXPECT_TRUE(edit->panels.crop->state().cliper->isVisible()) << "the crop tab stays shown";
    // Fitted on the 16:9 picture of the new file.
    const QRectF picture = edit->pictureRect();
    // 640 / 360 is about 1.778, against 1.333 for the first file's 320x240.
    EXPECT_NEAR(picture.width() / picture.height(), 640.0 / 360.0, 0.01);
    // Both overlays are sized to the picture rectangle inside the view, not to the whole view.
    EXPECT_EQ(edit->panels.crop->state().cliper->frameSize(), picture.size());
    EXPECT_EQ(edit->panels.watermark->state().watermarkView->frameSize(), picture.size());

    // A resize afterwards lays both out on the new player's view again.
    edit->resize(1300, 700);
    settle();
    const QRectF bigger = edit->pictureRect();
    EXPECT_GT(bigger.width(), picture.width());
    EXPECT_EQ(edit->panels.crop->state().cliper->frameSize(), bigger.size());
    EXPECT_EQ(edit->panels.watermark->state().watermarkView->frameSize(), bigger.size());

    // Stepping back restores the first file's 4:3 picture on yet another player view.
    edit->actionUpFile();
    settle();
    EXPECT_EQ(edit->panels.crop->state().cliper->parentWidget(), player().view());
    EXPECT_NEAR(edit->pictureRect().width() / edit->pictureRect().height(), 320.0 / 240.0, 0.01);
}

TEST_F(EditWindowPreviousNext, NextWritesTheShownFileAndEveryPanelShowsTheNeighbour)
{
    SimpleDataPtr a = addFile("a.mp4");
    SimpleDataPtr b = addEditedNeighbour();
    // Copies taken before the window opens, to compare against after Cancel.
    const auto storedWater = b->waterParam;
    const auto storedSubtitle = b->subtitleParam;
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Effect);
    // The four boxes are hours, minutes, seconds and hundredths: "01","00" gives 1000000 µs, and
    // "00","50" gives 500000 µs.
    typeIntoTrimBox(edit, edit->panels.trim->state().start, {"00", "00", "01", "00"});
    typeIntoTrimBox(edit, edit->panels.trim->state().stop, {"00", "00", "05", "00"});
    move(edit->panels.effect->state().brightnessSlider, 40);
    move(edit->panels.effect->state().volueSlider, 0.5);
    // Effect 9 is ticked on the first file only; it must reach the first entry and never the
    // second file's preview.
    pressEffect(edit, 9);
    // Clearing the record leaves only the player calls the step itself makes.
    record.clear();

    edit->actionDownFilesBtn();
    settle();

    // The first entry holds its edits.
    EXPECT_EQ(a->cutTimeRange_start, 1000000);
    EXPECT_EQ(a->cutTimeRange_stop, 5000000);
    EXPECT_FALSE(a->isTrimFanxuan);
    EXPECT_EQ(a->brightness, 40);
    EXPECT_DOUBLE_EQ(a->volume, 0.5);
    EXPECT_EQ(a->effectTypes, QList<int32_t>{9});
    // Compares addresses: the entry's waterParam must be a separate object from the window's
    // working edits.
    EXPECT_NE(&a->waterParam, &edit->edits.waterParam) << "the entry has its own copy";

    // The window and its preview show the second file.
    EXPECT_EQ(edit->fileIndex, 1);
    EXPECT_EQ(record.opened.last(), b->path);
    EXPECT_TRUE(edit->panels.effect->kxfxView()->isVisible()) << "the effect tab stays shown";
    // The call lists brightness, contrast and saturation in that order: -30, 20, 10 as stored in
    // the neighbour.
    EXPECT_TRUE(record.calls.contains("SetBCS -30 20 10"));
    EXPECT_TRUE(record.calls.contains("SetHFlip 1"));
    EXPECT_TRUE(record.calls.contains("AddImageEffect 2"));
    EXPECT_FALSE(record.calls.contains("AddImageEffect 9"));
    ASSERT_FALSE(record.subtitles.isEmpty());
    EXPECT_STREQ(record.subtitles.last().subtitle_path, "/media/b.srt");

    // Trim: its range, its mode.
    EXPECT_TRUE(edit->strip->cutProgressView()->isFanxuan());
    // Index 1 is the cut-out mode, matching isTrimFanxuan being true.
    EXPECT_EQ(edit->panels.trim->state().preferenceBtn->currentIndex(), 1);
    EXPECT_EQ(edit->panels.trim->startBoxMicroseconds(), 2000000);
    EXPECT_EQ(edit->panels.trim->stopBoxMicroseconds(), 6000000);

    // Effect panel: sliders, labels, ticks, volume.
    const auto& e = edit->panels.effect->state();
    EXPECT_EQ(e.brightnessValueLabel->text(), "-30");
    EXPECT_EQ(e.contrastValueLabel->text(), "20");
    EXPECT_EQ(e.saturationValueLabe->text(), "10");
    EXPECT_EQ(e.volueValueLabel->text(), "150");
    EXPECT_EQ(e.brightnessSlider->integerValue(), -30);
    EXPECT_DOUBLE_EQ(e.volueSlider->doubleValue(), 1.5);
    EXPECT_TRUE(ticked(edit, 2));
    EXPECT_FALSE(ticked(edit, 9));

    // Subtitle panel: its file in force, its position (180 of 360 pixels).
    EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentText(), "b.srt");
    EXPECT_EQ(edit->panels.subtitle->captionPath(), "/media/b.srt");
    // 180 / 360 = 0.5.
    EXPECT_NEAR(edit->panels.subtitle->state().subtitleAlphSlider->doubleValue(), 0.5, 0.001);
    EXPECT_TRUE(edit->panels.subtitle->state().subtitleAlphSlider->isEnabled());

    // Crop: its rectangle, fields and picture size.
    EXPECT_EQ(edit->edits.clipRect, QRectF(100, 60, 400, 200));
    EXPECT_EQ(edit->panels.crop->state().original_SizeLabel->text(), "640 x 360");
    EXPECT_EQ(edit->panels.crop->state().cropWidthField->text(), "400");
    EXPECT_EQ(edit->panels.crop->state().cropHeightField->text(), "200");
    EXPECT_EQ(edit->panels.crop->state().cropLeftField->text(), "100");
    EXPECT_EQ(edit->panels.crop->state().cropTopField->text(), "100");

    // Watermark: its text and transparency in the panel and on the overlay.
    EXPECT_EQ(edit->panels.watermark->state().waterContentLabel->text(), "B mark");
    EXPECT_EQ(edit->panels.watermark->state().waterAlphSlider->value(), 30);
    EXPECT_EQ(edit->panels.watermark->state().watermarkView->waterMarkString(), "B mark");
    ASSERT_FALSE(record.textMarks.isEmpty()) << "the preview shows its mark";
    EXPECT_STREQ(record.textMarks.last().text, "B mark");

    // Cancel: the second entry is as it was.
    edit->actionCancelBtn(insides::cancelButton(edit));
    settle();
    EXPECT_EQ(closebacks, 1);
    EXPECT_TRUE(dones.isEmpty());
    EXPECT_EQ(b->cutTimeRange_start, 2000000);
    EXPECT_EQ(b->cutTimeRange_stop, 6000000);
    EXPECT_EQ(b->clipRect, QRectF(100, 60, 400, 200));
    EXPECT_EQ(b->brightness, -30);
    EXPECT_DOUBLE_EQ(b->volume, 1.5);
    EXPECT_EQ(b->effectTypes, QList<int32_t>{2});
    EXPECT_EQ(b->waterParam, storedWater) << "unchanged";
    EXPECT_EQ(b->waterParam.waterText, "B mark");
    EXPECT_EQ(b->waterParam.waterPercentClipRect, QRectF(0.5, 0.5, 0.25, 0.125));
    EXPECT_EQ(b->subtitleParam, storedSubtitle) << "unchanged";
    EXPECT_EQ(b->subtitleParam.positon, 180);
    EXPECT_TRUE(b->isTrimFanxuan);
}

// Done after a step must report the entry shown (files[1]) with that entry's stored values, not
// the first file's.
TEST_F(EditWindowPreviousNext, NextThenDoneHandsBackTheNeighboursValuesAndIndex)
{
    addFile("a.mp4");
    addEditedNeighbour();
    EditVideoWindowController* edit = open(0);
    edit->actionDownFilesBtn();
    settle();
    edit->actionDoneBtn(insides::doneButton(edit));
    settle();
    ASSERT_EQ(dones.size(), 1);
    const EditResult& r = dones[0];
    EXPECT_EQ(r.entry, files[1]);
    EXPECT_EQ(r.edits.cutTimeRange_start, 2000000);
    EXPECT_EQ(r.edits.cutTimeRange_stop, 6000000);
    EXPECT_TRUE(r.edits.isTrimFanxuan);
    EXPECT_EQ(r.edits.brightness, -30);
    EXPECT_EQ(r.edits.contrast, 20);
    EXPECT_EQ(r.edits.saturation, 10);
    EXPECT_DOUBLE_EQ(r.edits.volume, 1.5);
    EXPECT_EQ(r.edits.effectTypes, QList<int32_t>{2});
    EXPECT_EQ(r.edits.clipRect, QRectF(100, 60, 400, 200));
    EXPECT_EQ(r.edits.hFlip, 1);
    EXPECT_EQ(r.edits.waterParam.waterText, "B mark");
    EXPECT_EQ(r.edits.subtitleParam.subtitlePath, "/media/b.srt");
    EXPECT_EQ(closebacks, 1);
}

TEST_F(EditWindowPreviousNext, CropAndWatermarkOfTheFirstNeverReachTheSecond)
{
    addFile("a.mp4");
    SimpleDataPtr b = addFile("b.mp4");
    b->sourceData.width = 640;
    b->sourceData.height = 360;
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Crop);
    // A crop and a text watermark on the first file, as the user makes them.
    edit->panels.crop->state().cropWidthField->setText("200");
    edit->panels.crop->state().cropWidthField->setModified(true);
    edit->panels.crop->cropFieldDidEndEditing(edit->panels.crop->state().cropWidthField);
    ASSERT_EQ(edit->edits.clipRect.width(), 200);
    edit->tabs->actionMouseUpForCustomButtonBlock(edit->tabs->waterItem());
    // Picking the text content type makes a text watermark, checked on the next line.
    edit->panels.watermark->actionMouseUpForWQRadioButtonBlock(edit->panels.watermark->state().textCntentTypeBtn);
    ASSERT_EQ(edit->edits.waterParam.waterType, WaterParam::Text);
    // Cleared so that any mark given to the new preview is seen below.
    record.clear();

    edit->actionDownFilesBtn();
    settle();

    // Zero means the whole picture: the second file's, in fields and overlay.
    EXPECT_EQ(edit->edits.clipRect, QRectF(0, 0, 640, 360));
    EXPECT_EQ(edit->panels.crop->state().cropWidthField->text(), "640");
    EXPECT_EQ(edit->panels.crop->state().cropHeightField->text(), "360");
    // The selection frame fills the crop overlay, so nothing is cropped.
    EXPECT_EQ(edit->panels.crop->state().cliper->getclipRectFrame().size(), edit->panels.crop->state().cliper->frameSize());
    EXPECT_EQ(edit->edits.waterParam.waterType, WaterParam::None);
    EXPECT_TRUE(edit->panels.watermark->state().noneCntentTypeBtn->selected());
    EXPECT_FALSE(edit->panels.watermark->state().watermarkView->isVisible());
    EXPECT_TRUE(edit->panels.watermark->state().watermarkView->waterMarkString().isEmpty());
    EXPECT_TRUE(record.textMarks.isEmpty()) << "the new preview is given no mark";
    EXPECT_TRUE(record.imageMarks.isEmpty());

    edit->actionDoneBtn(insides::doneButton(edit));
    settle();
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.clipRect, QRectF(0, 0, 640, 360));
    const RECT margins = dones[0].edits.convertCropSize;
    // The test checks only that the four margins sum to zero.
    EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 0);
    EXPECT_EQ(dones[0].edits.waterParam.waterType, WaterParam::None);
}

TEST_F(EditWindowPreviousNext, AtTheEndsOfTheListNothingChanges)
{
    // Each case sets how many entries exist, which one is opened and whether Next or Previous is
    // pressed at the end of the list.
    struct Case {
        const char* name;
        int files;
        int openAt;
        bool next;
    };
    const Case cases[] = {
        {"one entry, next", 1, 0, true},
        {"one entry, previous", 1, 0, false},
        {"previous on the first", 2, 0, false},
        {"next on the last", 2, 1, true},
    };
    for (const Case& c : cases) {
        // The fixture is built once per test, so files, players and the player record are reset
        // for every case.
        files.clear();
        players.clear();
        record = PlayerRecord();
        for (int i = 0; i < c.files; ++i)
            addFile(QStringLiteral("f%1.mp4").arg(i))->brightness = 7;
        EditVideoWindowController* edit = open(c.openAt);
        move(edit->panels.effect->state().brightnessSlider, 40);
        c.next ? edit->actionDownFilesBtn() : edit->actionUpFile();
        settle();
        // One player means no second file was opened.
        EXPECT_EQ(players.size(), 1) << c.name;
        EXPECT_EQ(edit->fileIndex, c.openAt) << c.name;
        for (const SimpleDataPtr& entry : files)
            EXPECT_EQ(entry->brightness, 7) << c.name;
        // A step at an end hands nothing back and raises no alert.
        EXPECT_TRUE(steps.isEmpty()) << c.name;
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << c.name;
        // The window is closed before the next case builds its own.
        edit->close();
        settle();
    }
}

TEST_F(EditWindowPreviousNext, BadRangeIsNeverWrittenAndTheWindowSaysSo)
{
    struct Case {
        const char* name;
        QStringList start;
        QStringList stop;
        bool cutOut;
        const char* alertKey;
    };
    // Two ranges whose stop is not after their start, and a cut-out of the whole ten-second file,
    // which would leave nothing to keep.
    const Case cases[] = {
        {"stop before start", {"00", "00", "05", "00"}, {"00", "00", "02", "00"}, false, "Trim_Range_Not_Kept"},
        {"stop at start", {"00", "00", "03", "00"}, {"00", "00", "03", "00"}, false, "Trim_Range_Not_Kept"},
        {"cut out the whole file",
         {"00", "00", "00", "00"},
         {"00", "00", "10", "00"},
         true,
         "Trim_Range_Empty_Not_Kept"},
    };
    for (const Case& c : cases) {
        files.clear();
        dialogs.alerts.clear();
        SimpleDataPtr a = addFile("a.mp4");
        // The stored one-to-four-second range must survive each bad range typed below.
        a->cutTimeRange_start = 1000000;
        a->cutTimeRange_stop = 4000000;
        addFile("b.mp4");
        EditVideoWindowController* edit = open(0);
        if (c.cutOut) {
            // The combo box index and its handler are both set, so the cut-out mode is really in
            // force.
            edit->panels.trim->state().preferenceBtn->setCurrentIndex(1);
            edit->panels.trim->actionPreferencesBtn(1);
        }
        typeIntoTrimBox(edit, edit->panels.trim->state().start, c.start);
        typeIntoTrimBox(edit, edit->panels.trim->state().stop, c.stop);
        move(edit->panels.effect->state().brightnessSlider, 40);
        edit->actionDownFilesBtn();
        settle();
        // The step still goes ahead; only the range is refused.
        EXPECT_EQ(edit->fileIndex, 1) << c.name;
        EXPECT_EQ(a->cutTimeRange_start, 1000000) << c.name;
        EXPECT_EQ(a->cutTimeRange_stop, 4000000) << c.name;
        // The cut-out mode is not written without its range, so the stored mode stays false.
        EXPECT_FALSE(a->isTrimFanxuan) << c.name << ": the mode stays with its range";
        EXPECT_EQ(a->brightness, 40) << c.name << ": the other edits are written";
        ASSERT_EQ(dialogs.alerts.size(), 1) << c.name;
        // The alert text is the localised string for the case, with the file name put in.
        EXPECT_EQ(dialogs.alerts[0].informativeText, mainText(c.alertKey).arg("a.mp4")) << c.name;
        edit->close();
        settle();
    }
}

TEST_F(EditWindowPreviousNext, FileWithoutPictureKeepsItsStoredPictureValues)
{
    addFile("a.mp4");
    // The false argument makes an entry without a picture: after the step videostream is 0 and
    // audiostream 1.
    SimpleDataPtr sound = addFile("b.m4a", false);
    sound->brightness = 12;
    sound->contrast = -5;
    sound->saturation = 3;
    sound->clipRect = QRectF(10, 10, 100, 80);
    sound->convertCropSize = RECT{10, 150, 210, 10};
    sound->convertRateAngle = 90;
    sound->waterParam.waterType = WaterParam::Text;
    sound->waterParam.waterText = QStringLiteral("kept");
    sound->waterParam.waterPercentClipRect = QRectF(0.1, 0.1, 0.2, 0.2);
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Effect);

    edit->actionDownFilesBtn();
    settle();
    EXPECT_EQ(edit->videostream, 0);
    EXPECT_EQ(edit->audiostream, 1);
    // The effect tab needs a picture, so the window falls back to the trim tab and hides the
    // picture overlays.
    EXPECT_TRUE(edit->panels.trim->trimView()->isVisible()) << "the picture tab gives way to trim";
    EXPECT_FALSE(edit->panels.effect->kxfxView()->isVisible());
    EXPECT_FALSE(edit->panels.crop->state().cliper->isVisible());
    EXPECT_FALSE(edit->panels.watermark->state().watermarkView->isVisible());
    // Showing every panel on the sound file must still leave its stored picture values alone when
    // stepping away.
    showEveryPanel(edit);

    edit->actionUpFile();
    settle();
    EXPECT_EQ(edit->videostream, 1);
    EXPECT_EQ(sound->brightness, 12);
    EXPECT_EQ(sound->contrast, -5);
    EXPECT_EQ(sound->saturation, 3);
    EXPECT_EQ(sound->clipRect, QRectF(10, 10, 100, 80));
    EXPECT_EQ(sound->convertCropSize.top, 150);
    EXPECT_EQ(sound->convertRateAngle, 90);
    EXPECT_EQ(sound->waterParam.waterType, WaterParam::Text);
    EXPECT_EQ(sound->waterParam.waterText, "kept");
    EXPECT_EQ(sound->waterParam.waterPercentClipRect, QRectF(0.1, 0.1, 0.2, 0.2));
    // Only the range is written when leaving: the shown 0 to 10 seconds replaces the stored
    // defaults.
    EXPECT_EQ(sound->cutTimeRange_start, 0);
    EXPECT_EQ(sound->cutTimeRange_stop, 10000000) << "the range shown is written";
}

TEST_F(EditWindowPreviousNext, OpenedOnSoundTheStepToAPictureBuildsThePictureTools)
{
    addFile("a.m4a", false);
    SimpleDataPtr b = addFile("b.mp4");
    b->brightness = 25;
    b->effectTypes = {2};
    EditVideoWindowController* edit = open(0);
    // Opened on a file without a picture, the window builds no picture panels, so the slider
    // pointer is null.
    ASSERT_FALSE(edit->panels.effect->state().brightnessSlider) << "sound only: no picture panels";

    edit->actionDownFilesBtn();
    settle();
    ASSERT_TRUE(edit->panels.effect->state().brightnessSlider);
    ASSERT_TRUE(edit->panels.crop->state().cliper);
    ASSERT_TRUE(edit->panels.watermark->state().watermarkView);
    // The crop overlay built on the step is placed on the current player's view.
    EXPECT_EQ(edit->panels.crop->state().cliper->parentWidget(), player().view());
    edit->tabs->actionMouseUpForCustomButtonBlock(edit->tabs->effecttem());
    settle();
    EXPECT_TRUE(edit->panels.effect->kxfxView()->isVisible());
    EXPECT_TRUE(edit->panels.effect->state().brightnessSlider->isVisible());
    EXPECT_TRUE(edit->panels.effect->state().brightnessValueLabel->isVisible());
    EXPECT_EQ(edit->panels.effect->state().brightnessValueLabel->text(), "25");
    EXPECT_TRUE(ticked(edit, 2));
    edit->tabs->actionMouseUpForCustomButtonBlock(edit->tabs->cropItem());
    settle();
    EXPECT_TRUE(edit->panels.crop->state().cliper->isVisible());
    EXPECT_TRUE(edit->panels.crop->state().cropWidthField->isVisible());
    // 320 is the default picture width the fixture gives a file, the same one that sets the 4:3
    // aspect in the first test.
    EXPECT_EQ(edit->panels.crop->state().cropWidthField->text(), "320");
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "no sound-only notice for a picture";
}

// Stepping while playing must stop playback and its observe timer, and show the new file paused at
// its kept start.
TEST_F(EditWindowPreviousNext, SteppingWhilePlayingShowsTheNewFilePaused)
{
    addFile("a.mp4");
    SimpleDataPtr b = addFile("b.mp4");
    b->cutTimeRange_start = 3000000;
    b->cutTimeRange_stop = 8000000;
    EditVideoWindowController* edit = open(0);
    edit->action_playPauseBtn();
    ASSERT_TRUE(edit->playback.isPlaying());
    edit->actionDownFilesBtn();
    settle();
    EXPECT_FALSE(edit->playback.isPlaying());
    EXPECT_FALSE(edit->playback.observeTimer());
    EXPECT_FALSE(player().playing);
    EXPECT_FALSE(edit->panels.trim->state().playTrimBtn->selected());
    ASSERT_FALSE(record.seeks.isEmpty());
    // Seeks are recorded in seconds: b's start of 3000000 µs becomes 3.0.
    EXPECT_DOUBLE_EQ(record.seeks.last(), 3.0);
}

// Next, Next, Previous passes through a, b and c in turn; each step hands back the file it leaves,
// in that order, and ends on index 1.
TEST_F(EditWindowPreviousNext, EachStepHandsBackTheFileItLeaves)
{
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        addFile(name);
    EditVideoWindowController* edit = open(0);
    edit->actionDownFilesBtn();
    edit->actionDownFilesBtn();
    edit->actionUpFile();
    settle();
    EXPECT_EQ(edit->fileIndex, 1);
    FileList handedBack;
    for (const EditResult& step : steps) {
        handedBack << step.entry;
        // applyToAll is 0 on each step result, since a step concerns only the file left.
        EXPECT_EQ(step.applyToAll, 0) << "a step is for one file";
    }
    EXPECT_EQ(handedBack, (FileList{files[0], files[1], files[2]}));
    EXPECT_TRUE(dones.isEmpty());
}
