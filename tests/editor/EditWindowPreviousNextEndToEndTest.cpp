// Previous and next through the real main window, the real player and the
// real engine: the first file's trim and brightness stay in its entry after
// Next, the window shows the second file (picture and panels), Cancel leaves
// the second entry as it was and the first file's row shows its new length
// and size; Next then Done hands the second file's edits back to its entry,
// and its lossless output matches what the preview showed.
#include "app/CustomTableCellView.h"
#include "editor/ThroughMainWindow.h"
#include "editor/TrimBoxInput.h"
#include "editor/ValueSlider.h"
#include "model/TargetPlan.h"

#include <QLabel>

namespace {

using namespace throughmain;

// 480x270 colour bars with a tone, 2 s: unlike the still pattern in size,
// shape and picture.
QString barsMkv()
{
    return fixtures::mediaFixture({QStringLiteral("bars-480x270"),
                                   QStringLiteral("mkv"),
                                   {"-f", "lavfi", "-i", "smptebars=s=480x270:r=25:d=2", "-f", "lavfi", "-i",
                                    "sine=frequency=660:sample_rate=44100:duration=2", "-pix_fmt", "yuv420p", "-c:v",
                                    "ffv1", "-c:a", "aac", "-t", "2"}});
}

struct PreviousNextThroughMainWindow : Fixture {
    SimpleDataPtr a;
    SimpleDataPtr b;

    void SetUp() override
    {
        Fixture::SetUp();
        addLossless(stillPatternMkv(), {"a.mkv"});
        const QList<SimpleDataPtr> entries = addLossless(barsMkv(), {"b.mkv"});
        ASSERT_EQ(entries.size(), 2);
        a = entries[0];
        b = entries[1];
    }

    static bool rowShows(CustomTableCellView* row, const QString& text)
    {
        for (const QLabel* label : row->findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(PreviousNextThroughMainWindow, NextKeepsTheFirstFilesEditsAndCancelRefreshesItsRow)
{
    const qint64 bStop = b->cutTimeRange_stop;
    const int32_t bBrightness = b->brightness;
    EditVideoWindowController* edit = openEditFromRow(a);
    ASSERT_TRUE(edit);
    typeIntoTrimBox(edit, edit->panels.trim->state().start, {"00", "00", "00", "50"});
    typeIntoTrimBox(edit, edit->panels.trim->state().stop, {"00", "00", "01", "50"});
    clickLikeUser(edit->tabs->effecttem(), edit->tabs->effecttem()->rect().center());
    edit->panels.effect->state().brightnessSlider->setValue(edit->panels.effect->state().brightnessSlider->stepFor(40));

    clickLikeUser(insides::nextFileButton(edit), insides::nextFileButton(edit)->rect().center());
    QCoreApplication::processEvents();

    EXPECT_EQ(a->cutTimeRange_start, 500000);
    EXPECT_EQ(a->cutTimeRange_stop, 1500000);
    EXPECT_EQ(a->brightness, 40);
    EXPECT_EQ(edit->fileIndex, 1);
    EXPECT_EQ(edit->filePath, b->path);
    EXPECT_TRUE(edit->panels.effect->kxfxView()->isVisible());
    EXPECT_EQ(edit->panels.effect->state().brightnessValueLabel->text(), "0");
    EXPECT_EQ(edit->panels.crop->state().original_SizeLabel->text(), "480 x 270");
    // The preview shows the second file's own picture, unbrightened.
    const QImage bars = ffmpegPicture(b->path, 0);
    ASSERT_FALSE(bars.isNull());
    EXPECT_GE(previewMatches(edit, bars, 35), 35);
    const QRectF picture = edit->pictureRect();
    EXPECT_NEAR(picture.width() / picture.height(), 480.0 / 270.0, 0.01);
    // The view follows the snapshot's picture a moment later; the gallery shows it.
    waitFor([] { return false; }, 1000);
    saveToGallery(edit, QStringLiteral("edit-window-after-next"));
    clickLikeUser(edit->tabs->cropItem(), edit->tabs->cropItem()->rect().center());
    saveToGallery(edit, QStringLiteral("edit-window-after-next-crop"));

    // A resize afterwards is laid out on the new file.
    edit->resize(edit->width() + 100, edit->height() + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->panels.crop->state().cliper->frameSize(), edit->pictureRect().size());

    QPointer<EditVideoWindowController> guard(edit);
    clickLikeUser(insides::cancelButton(edit), insides::cancelButton(edit)->rect().center());
    ASSERT_TRUE(waitFor([&] { return guard.isNull(); }, 5000));

    EXPECT_EQ(b->cutTimeRange_stop, bStop);
    EXPECT_EQ(b->brightness, bBrightness);
    // The row of the first file shows one second and the size it now makes.
    const TargetPlan target = targetPlan(*a, view->targetSettings);
    const double rate = double(target.bitrate) + double(target.a_bitrate);
    EXPECT_DOUBLE_EQ(target.fileSize, 1.0 * rate * 0.125);
    CustomTableCellView* row = insides::shownRow(view, a);
    ASSERT_TRUE(row);
    EXPECT_TRUE(rowShows(row, CustomTableCellView::targetSizeText(target.fileSize)));
    EXPECT_TRUE(rowShows(row, CustomTableCellView::timeToString(CustomTableCellView::targetLength(*a))));
    EXPECT_EQ(CustomTableCellView::timeToString(CustomTableCellView::targetLength(*a)), "00:00:01");
    // The window can be opened again.
    EditVideoWindowController* again = openEditFromRow(b);
    ASSERT_TRUE(again);
    again->close();
}

TEST_F(PreviousNextThroughMainWindow, NextThenDoneHandsTheSecondFilesEditsBackAndItsOutputMatchesThePreview)
{
    EditVideoWindowController* edit = openEditFromRow(a);
    ASSERT_TRUE(edit);
    clickLikeUser(insides::nextFileButton(edit), insides::nextFileButton(edit)->rect().center());
    QCoreApplication::processEvents();
    clickLikeUser(edit->tabs->effecttem(), edit->tabs->effecttem()->rect().center());
    edit->panels.effect->state().brightnessSlider->setValue(
        edit->panels.effect->state().brightnessSlider->stepFor(-50));
    // What the preview shows once it has the darker picture.
    const QImage bars = ffmpegPicture(b->path, 0);
    QImage shown;
    waitFor(
        [&] {
            shown = snapshot(edit);
            return !shown.isNull() && psnr(shown, bars) < 30;
        },
        10000);
    ASSERT_FALSE(shown.isNull());
    ASSERT_LT(psnr(shown, bars), 30);
    pressDone(edit);

    EXPECT_EQ(b->brightness, -50);
    EXPECT_EQ(a->brightness, 0);
    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 2);
    const QImage out = ffmpegPicture(outputs[1], 0);
    EXPECT_EQ(out.size(), QSize(480, 270));
    EXPECT_GE(psnr(out, shown), 35);
    // The first file was written by the step without a change: as it came.
    EXPECT_GE(psnr(ffmpegPicture(outputs[0], 0), ffmpegPicture(a->path, 0)), 35);
}
