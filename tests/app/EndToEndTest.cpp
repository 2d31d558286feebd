// The whole road through the real main window and the real engine: files
// added, a preset chosen, one file trimmed and one cut out, merging on,
// Convert pressed; and a frame size typed into the advanced settings. ffprobe
// checks what is left in the output folder.
#include "app/MainWindowFixture.h"
#include "app/PresetItemButton.h"
#include "app/SettingWindowController.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "common/UserInput.h"
#include "controls/MergeButton.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "model/TargetPlan.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// Adds nothing to MainWindowFixture; both tests use its started main window, its temporary folder
// and its helpers as they stand.
struct EndToEnd : MainWindowFixture {};

TEST_F(EndToEnd, ConvertTrimCutOutAndMergeThreeFiles)
{
    // The output folder is set before any file is added. Counting the files in it afterwards then
    // sees only what this run wrote.
    const QString out = folder.filePath("out");
    QDir().mkpath(out);
    view->bottomBar->setOutputPath(out);
    const QString source = fixtures::h264AacMp4();  // 3 s, 320x240, H.264 and AAC
    addThroughPanel({copy(source, "first.mp4"), copy(source, "second.mp4"), copy(source, "third.mp4")});
    ASSERT_EQ(view->files->entries().size(), 3);

    // The picker's first video preset: H.264 and AAC in MP4.
    view->picker->actionFunctionItem(view->picker->state()._function_Items.first());
    // Takes the preset button tagged 1. If several carried that tag, the loop would keep the last
    // one it found.
    PresetItemButton* mp4 = nullptr;
    for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
        if (item->tag() == 1)
            mp4 = item;
    ASSERT_TRUE(mp4);
    view->picker->actionFunctionItemScrollChild(mp4);
    // Checked before any edit, so a wrong preset fails here rather than as a mismatch in the
    // probed output.
    ASSERT_EQ(view->targetSettings._extNameSelectTitle, "mp4");

    // Times are in microseconds. This entry keeps 0.5 s to 2 s, which is 1.5 s.
    const SimpleDataPtr trimmed = view->files->entries().at(1);
    trimmed->cutTimeRange_start = 500000;
    trimmed->cutTimeRange_stop = 2000000;
    const SimpleDataPtr cutOut = view->files->entries().at(2);
    // With isTrimFanxuan set, the range from 1 s to 2 s is cut out and the rest is kept, which is
    // 2 s of the 3 s clip. Adding the whole first file gives 3 + 1.5 + 2 = 6.5 s, the duration
    // checked below.
    cutOut->isTrimFanxuan = true;
    cutOut->cutTimeRange_start = 1000000;
    cutOut->cutTimeRange_stop = 2000000;
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);

    view->convertStartButtonAction();
    // The batch ending is not enough to stop waiting. The wait holds until the queue has no merge
    // output path left and exactly one file remains in the folder. The timeout is long because the
    // real engine encodes three files.
    ASSERT_TRUE(waitFor(
        [&] {
            return !view->batchRuns() && insides::queueState(view).mergeOutputPath.isEmpty()
                   && QDir(out).entryList(QDir::Files).size() == 1;
        },
        120000));
    for (const SimpleDataPtr& entry : view->files->entries())
        EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << entry->name.toStdString();

    // Hidden files are counted too, so any leftover hidden part also fails the single-file check.
    const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    EXPECT_TRUE(left.first().endsWith(".mp4"));
    const ProbedMedia merged = ffprobe(QDir(out).filePath(left.first()));
    ASSERT_TRUE(merged.ok);
    ASSERT_TRUE(merged.video() && merged.audio());
    EXPECT_EQ(merged.video()->codecName, "h264");
    EXPECT_EQ(merged.video()->width, 320);
    EXPECT_EQ(merged.video()->height, 240);
    EXPECT_EQ(merged.audio()->codecName, "aac");
    EXPECT_EQ(merged.audio()->channels, 2);
    // 3 s whole, 1.5 s trimmed, 2 s around the cut.
    EXPECT_NEAR(merged.duration, 6.5, 0.15);
    // Decodes the whole merged file, which can catch damage at the joins that the probe's stream
    // fields would not show.
    EXPECT_TRUE(fixtures::decodesCleanly(QDir(out).filePath(left.first())));
}

TEST_F(EndToEnd, CustomFrameSizeTypedIntoTheAdvancedSettings)
{
    const QString out = folder.filePath("out");
    QDir().mkpath(out);
    view->bottomBar->setOutputPath(out);
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});  // 320x240
    ASSERT_EQ(view->files->entries().size(), 1);

    // The first start chose the first video preset; its gear opens the dialog.
    PresetItemButton* chosen = nullptr;
    // The button whose tag equals _selectItemIndex is the chosen preset. Its gear must be visible
    // for the click below to reach it.
    for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
        if (item->tag() == view->picker->state()._selectItemIndex)
            chosen = item;
    ASSERT_TRUE(chosen && chosen->gear()->isVisible());

    QString lastSize;
    bool wide = false;
    // The click below returns only after the dialog closes, so the dialog steps are queued on a
    // zero timer and run once the dialog is shown.
    QTimer::singleShot(0, [&] {
        SettingWindowController* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<SettingWindowController*>(window); found && found->isVisible())
                dialog = found;
        // If no visible dialog is found, nothing is recorded, and the checks on lastSize and wide
        // fail.
        if (!dialog)
            return;
        // popUp(2) is the frame-size list. Its last item is expected to be "Custom".
        QComboBox* sizes = dialog->popUp(2);
        lastSize = sizes->itemText(sizes->count() - 1);
        // Custom is picked through the open popup with Return, as a user would pick it, so the
        // dialog's own handling of the choice runs.
        sizes->showPopup();
        sizes->view()->setCurrentIndex(sizes->model()->index(sizes->findText("Custom"), 0));
        QTest::keyClick(sizes->view(), Qt::Key_Return);
        // Read while the dialog is still open: picking Custom should widen it to 480 and show the
        // width field.
        wide = dialog->isWideLayout() && dialog->width() == 480 && dialog->customWidth()->isVisible();
        QTest::keyClicks(dialog->customWidth(), "480");
        QTest::keyClicks(dialog->customHeight(), "270");
        dialog->close();
    });
    clickLikeUser(chosen->gear(), chosen->gear()->rect().center());  // returns when the dialog closes
    EXPECT_EQ(lastSize, "Custom");
    EXPECT_TRUE(wide);
    EXPECT_EQ(UserDefaults::string("resolutionSelectTitle"), "Custom");
    // The plan built from the stored settings must already hold the typed 480x270 before anything
    // converts.
    const TargetPlan target = targetPlan(*view->files->entries().first(), view->targetSettings);
    EXPECT_EQ(target.frame.width, 480);
    EXPECT_EQ(target.frame.height, 270);

    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    // No merge follows this single file, so the batch ending is enough to stop waiting.
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 60000));
    EXPECT_EQ(view->files->entries().first()->exportStatues(), mainText("Finished"));
    const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    const ProbedMedia converted = ffprobe(QDir(out).filePath(left.first()));
    ASSERT_TRUE(converted.ok && converted.video());
    // The probe confirms the engine really scaled 320x240 to 480x270, not only the plan.
    EXPECT_EQ(converted.video()->width, 480);
    EXPECT_EQ(converted.video()->height, 270);
}
