// The file list while a batch runs, the batch started by the convert button
// as a user starts it and held running by the recording engine stand-in,
// whose first conversion waits until the test lets it end: nothing adds to
// or deletes from the list, no row offers deleting, editing or playing (rows
// that scroll on meanwhile neither), and the batch's end gives it all back.
#include "FakeMediaCore.h"
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/ZQButton.h"
#include "foundation/UserDefaults.h"
#include "jobs/EngineJob.h"

#include <gtest/gtest.h>

namespace {
struct ListDuringBatch : MainWindowFixture {
    void SetUp() override
    {
        fakeengine::reset();
        MainWindowFixture::SetUp();
        useOutputFolder();
        // No target settings: each file keeps what it is.
        for (const TargetSettingInfo& setting : kTargetSettings)
            UserDefaults::remove(setting.key);
    }
    void TearDown() override
    {
        fakeengine::script().automatic = true;
        for (int i = 0; i < 10; ++i)
            fakeengine::release();
        EngineJob::waitForAllCalls();
        MainWindowFixture::TearDown();
    }

    // The convert button pressed; the batch's first conversion then waits.
    void startBatchThatWaits()
    {
        fakeengine::script().automatic = false;
        clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
        ASSERT_TRUE(waitFor([] { return fakeengine::waitForWaitingStart(10); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(view->batchRuns());
    }
    // The waiting conversion and every one after it end, and with them the batch.
    void letBatchEnd()
    {
        fakeengine::script().automatic = true;
        fakeengine::release();
        ASSERT_TRUE(waitFor([this] { return !view->batchRuns(); }, 30000));
        EngineJob::waitForAllCalls();
        QCoreApplication::processEvents();
    }
    // The view of the row at `index`, scrolled into view first.
    CustomTableCellView* rowOf(int index) const { return rowShowing(view->files->entries().value(index)); }
};
}  // namespace

TEST_F(ListDuringBatch, NothingChangesTheListWhileABatchRuns)
{
    const QString video = copy(fixtures::h264AacMp4(), "clip.mp4");
    const QString song = copy(fixtures::audioWithCover(), "song.mp3");
    addThroughPanel({video});
    startBatchThatWaits();
    EXPECT_EQ(clickableItems(), QList<bool>(6, false));
    EXPECT_TRUE(rowOf(0)->deletedFilesBtn->isHidden());
    EXPECT_FALSE(rowOf(0)->editFilesBtn->enabled());

    dialogs.openAnswers.enqueue({song});
    view->actionAddFile();
    EXPECT_TRUE(dialogs.openPanels.size() == 1);  // the panel did not open again
    view->dragDropView(insides::dropArea(view), {song});
    view->addFile({song});
    view->deleteEntry(view->files->entries()[0]);
    view->actionDeletedFile(rowOf(0));
    EXPECT_EQ(listedNames(), QStringList({"clip.mp4"}));

    // Choosing a row does not bring the tools back meanwhile.
    view->tableViewSelectionDidChange(0);
    view->reloadFileTable();
    EXPECT_EQ(clickableItems(), QList<bool>(6, false));

    letBatchEnd();
    EXPECT_FALSE(rowOf(0)->deletedFilesBtn->isHidden());
    EXPECT_TRUE(rowOf(0)->editFilesBtn->enabled());
    EXPECT_EQ(clickableItems(), kAllTools);
}

// A batch disables every row, those that scroll on later too, and its end
// enables them all again.
TEST_F(ListDuringBatch, EveryRowDisabledWhileItRunsThoseScrolledOnLaterToo)
{
    const int count = 40;
    addThroughPanel(copies(fixtures::h264AacMp4(), count));
    ASSERT_EQ(view->files->size(), count);
    startBatchThatWaits();
    for (const qint64 row : {qint64(count - 1), qint64(0), qint64(count / 2)}) {
        SCOPED_TRACE(testing::Message() << "disabled, row " << row);
        insides::fileTable(view)->scrollRowToVisible(row);
        ASSERT_TRUE(insides::shownRowAt(view, row));
        for (CustomTableCellView* shown : insides::shownRows(view)) {
            EXPECT_FALSE(shown->deletedFilesBtn->isVisible()) << shown->row();
            EXPECT_FALSE(shown->editFilesBtn->enabled()) << shown->row();
            EXPECT_FALSE(shown->playBtn->enabled()) << shown->row();
        }
    }
    letBatchEnd();
    for (const qint64 row : {qint64(0), qint64(count - 1)}) {
        SCOPED_TRACE(testing::Message() << "enabled, row " << row);
        insides::fileTable(view)->scrollRowToVisible(row);
        ASSERT_TRUE(insides::shownRowAt(view, row));
        for (CustomTableCellView* shown : insides::shownRows(view)) {
            EXPECT_TRUE(shown->deletedFilesBtn->isVisible()) << shown->row();
            EXPECT_TRUE(shown->editFilesBtn->enabled()) << shown->row();
            EXPECT_TRUE(shown->playBtn->enabled()) << shown->row();
        }
    }
}
