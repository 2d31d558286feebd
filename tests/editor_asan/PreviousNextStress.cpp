// The edit window under AddressSanitizer: ten previous and next steps over
// files of different sizes, one with sound only, each carrying a crop, a
// watermark, a subtitle and effects, with every panel shown, the overlays
// used and the window resized in between. The editor is built with the
// sanitizer; a use of a deleted overlay, panel or player ends the run.
#include "editor/EditWindowFixture.h"
#include "editor/ValueSlider.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

struct PreviousNextUnderAsan : EditWindowFixture {
    // Holds the watermark picture. The folder is removed when the fixture is destroyed, after the
    // test body.
    QTemporaryDir folder;

    // Clicks each of the six tabs in turn, settling after each click and again after growing the
    // window by 7 by 3 pixels. Each panel is therefore laid out and painted at a new size while
    // shown, and each call grows the window by 42 by 18.
    void showEveryPanel(EditVideoWindowController* edit)
    {
        for (WQCustomButton* tab : {edit->tabs->rotateItem(), edit->tabs->cropItem(), edit->tabs->effecttem(),
                                    edit->tabs->waterItem(), edit->tabs->subtitleItem(), edit->tabs->trimItem()}) {
            edit->tabs->actionMouseUpForCustomButtonBlock(tab);
            settle();
            edit->resize(edit->width() + 7, edit->height() + 3);
            settle();
        }
    }

    // Some edits on the file shown, through the panels, while they exist.
    static void editShownFile(EditVideoWindowController* edit, int step)
    {
        // Returns without any edit while the effect panel has no brightness slider, or while the
        // shown file's videostream is not positive.
        if (!edit->panels.effect->state().brightnessSlider || edit->videostream <= 0)
            return;
        // The step number drives the value, so each step asks for a different one: step 3 asks the
        // slider for its step at 30.
        edit->panels.effect->state().brightnessSlider->setValue(
            edit->panels.effect->state().brightnessSlider->stepFor(step * 10));
        if (!edit->panels.effect->state().effectTableCells.isEmpty())
            edit->panels.effect->actionMouseDownForEffectTableCellViewBlock(
                edit->panels.effect->state().effectTableCells.first(), 0);
        // Only a crop box wider than 100 is edited. The new box is inset 5 at the top left and 15
        // at the right and bottom, so a 400 wide box becomes 380 wide from x 5.
        if (edit->panels.crop->state().cliper && edit->panels.crop->state().cliper->frameSize().width() > 100) {
            const QSizeF O = edit->panels.crop->state().cliper->frameSize();
            edit->panels.crop->actionMovedForWQUICliperBlock(edit->panels.crop->state().cliper, QRectF(5, 5, O.width() - 20, O.height() - 20));
        }
        // Reports the end of a move with the overlay's current box, as a release on the overlay
        // would.
        if (edit->panels.watermark->state().watermarkView)
            edit->panels.watermark->actionMouseMoveEndForWaterViewBlock(edit->panels.watermark->state().watermarkView,
                                                      edit->panels.watermark->state().watermarkView->getclipRectFrame());
    }
};

}  // namespace

TEST_F(PreviousNextUnderAsan, TenStepsWithEveryPanelShownInBetween)
{
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("mark.png");
    // A 40 by 20 red picture saved as the file's image watermark.
    QImage mark(40, 20, QImage::Format_ARGB32);
    mark.fill(Qt::red);
    ASSERT_TRUE(mark.save(picture));

    SimpleDataPtr a = addFile("a.mp4");
    a->waterParam.waterType = WaterParam::Image;
    a->waterParam.waterImagePath = picture;
    a->waterParam.waterPercentClipRect = QRectF(0.1, 0.1, 0.2, 0.1);
    a->effectTypes = {2, 9};
    SimpleDataPtr b = addFile("b.mp4");
    b->sourceData.width = 640;
    b->sourceData.height = 360;
    b->clipRect = QRectF(100, 60, 400, 200);
    b->convertRateAngle = 90;
    b->waterParam.waterType = WaterParam::Text;
    b->waterParam.waterText = QStringLiteral("mark");
    b->subtitleParam.subtitlePath = QStringLiteral("/media/b.srt");
    // The third file is added with false and carries no edits.
    addFile("c.m4a", false);
    SimpleDataPtr d = addFile("d.mp4");
    d->sourceData.width = 180;
    d->sourceData.height = 320;
    d->brightness = -20;

    // Opens on the first file with the Watermark panel chosen.
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Watermark);
    // Six steps forward and four back. From index 0 the shown file goes 1, 2, 3, 2, 3, 2, 1, 0, 1,
    // 2, so no step passes either end of the four files.
    const bool forward[] = {true, true, true, false, true, false, false, false, true, true};
    for (int step = 0; step < 10; ++step) {
        editShownFile(edit, step);
        showEveryPanel(edit);
        // Steps 0, 3, 6 and 9 toggle playback before moving, so some moves happen while playing.
        if (step % 3 == 0)
            edit->action_playPauseBtn();
        forward[step] ? edit->actionDownFilesBtn() : edit->actionUpFile();
        settle();
        // After each move both overlays must exist and sit on the current player's view, not on
        // one left from the previous file.
        ASSERT_TRUE(edit->panels.crop->state().cliper) << step;
        ASSERT_TRUE(edit->panels.watermark->state().watermarkView) << step;
        EXPECT_EQ(edit->panels.crop->state().cliper->parentWidget(), player().view()) << step;
        EXPECT_EQ(edit->panels.watermark->state().watermarkView->parentWidget(), player().view()) << step;
    }
    // One player for the opening plus one per step: 1 + 10 = 11.
    EXPECT_EQ(players.size(), 11);
    showEveryPanel(edit);
    // Done must be reported once and close the window once.
    edit->actionDoneBtn(insides::doneButton(edit));
    settle();
    EXPECT_EQ(dones.size(), 1);
    EXPECT_EQ(closebacks, 1);
}
