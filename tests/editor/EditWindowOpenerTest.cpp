// The main window's side: the tool commands and the rows' edit buttons open
// the real edit window with the entry's values, one at a time; its closing
// clears the editing flag once; a main view that goes away first is safe.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "editor/EditVideoWindowController.h"

struct EditWindowOpener : MainWindowFixture {
    EditVideoWindowController* openWindow() const
    {
        return qobject_cast<EditVideoWindowController*>(view->windows->_editWindow.data());
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

TEST_F(EditWindowOpener, ToolCommandOpensOneWindowOnTheSelectedFileWithItsValues)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "one.mp4")});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleDataPtr entry = view->files->entries().first();
    entry->cutTimeRange_start = 500000;
    entry->cutTimeRange_stop = 2000000;
    entry->convertRateAngle = 180;
    entry->effectTypes = {4};
    entry->waterParam.waterText = "mine";

    view->tools->actionCrop(nullptr);
    QPointer<EditVideoWindowController> edit = openWindow();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->toolItemType, EditVideoWindowController::Crop);
    EXPECT_TRUE(edit->tabs->cropItem()->selected());
    EXPECT_EQ(edit->filePath, entry->path);
    EXPECT_EQ(edit->videostream, entry->sourceData.exist);
    EXPECT_EQ(edit->edits.cutTimeRange_start, 500000);
    EXPECT_EQ(edit->edits.cutTimeRange_stop, 2000000);
    EXPECT_EQ(edit->edits.convertRateAngle, 180);
    EXPECT_EQ(edit->edits.effectTypes, QList<int32_t>{4});
    // The same entries, in a list of the window's own.
    EXPECT_EQ(edit->fileList, view->files->entries());
    EXPECT_EQ(edit->fileIndex, 0);
    // The window works on copies of the settings.
    EXPECT_EQ(edit->edits.waterParam.waterText, "mine");
    EXPECT_NE(&edit->edits.waterParam, &entry->waterParam);
    EXPECT_TRUE(view->windows->_editting);
    EXPECT_FALSE(controller->window()->isVisible());

    // One at a time: another command while it is open opens nothing.
    view->tools->actionTrim(nullptr);
    EXPECT_EQ(openWindow(), edit.data());

    edit->actionCancelBtn(nullptr);
    settle();
    EXPECT_TRUE(edit.isNull());
    EXPECT_FALSE(view->windows->_editting);
    EXPECT_TRUE(view->windows->_editWindow.isNull());
    EXPECT_TRUE(controller->window()->isVisible());
    // Cancel handed nothing back.
    EXPECT_EQ(entry->cutTimeRange_start, 500000);
    EXPECT_EQ(entry->waterParam.waterText, "mine");

    // Closed, the next command opens a new window.
    view->tools->actionEffect(nullptr);
    ASSERT_TRUE(openWindow());
    EXPECT_TRUE(openWindow()->tabs->effecttem()->selected());
    openWindow()->close();
    settle();
}

TEST_F(EditWindowOpener, DoneWritesTheEditsIntoTheEntry)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "one.mp4")});
    const SimpleDataPtr entry = view->files->entries().first();
    view->tools->actionTrim(nullptr);
    EditVideoWindowController* edit = openWindow();
    ASSERT_TRUE(edit);
    edit->panels.trim->state().start.hundredth->setText("50");
    edit->panels.trim->state().stop.second->setText("02");
    edit->panels.trim->state().stop.hundredth->setText("00");
    edit->actionDoneBtn(insides::doneButton(edit));
    settle();
    EXPECT_EQ(entry->cutTimeRange_start, 500000);
    EXPECT_EQ(entry->cutTimeRange_stop, 2000000);
    EXPECT_FALSE(view->windows->_editting);
}

TEST_F(EditWindowOpener, MainViewGoneFirstLeavesTheWindowSafeToClose)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "one.mp4")});
    view->tools->actionTrim(nullptr);
    QPointer<EditVideoWindowController> edit = openWindow();
    ASSERT_TRUE(edit);
    controller.reset();
    view = nullptr;
    // The window closed with its opener and refers to nothing of it.
    if (edit) {
        EXPECT_TRUE(edit->isClosed());
        EXPECT_TRUE(edit->fileList.isEmpty());
        EXPECT_FALSE(edit->mediaConvertDoneCallbackBlock);
        EXPECT_FALSE(edit->storeEditsBlock);
        EXPECT_FALSE(edit->isVisible());
    }
    settle();
    EXPECT_TRUE(edit.isNull());
    start();  // for TearDown
}
