// What went wrong for a user trying the conversion, through the real main
// window and the real engine: outputs the merge cannot join by copying, and
// an output folder that takes no file. ffprobe checks what is left.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "controls/MergeButton.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
struct ConversionFaults : MainWindowFixture {
    QString out;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
    }
    QStringList outputs() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    bool batchAndMergeDone() const
    {
        return !view->conversion._convertstart && view->conversion.mergeOutputPath.isEmpty()
               && !view->conversion.joinHVC && view->frame._toolBarView->clickableArray().size() > 1;
    }
};
}  // namespace

TEST_F(ConversionFaults, MergeOfOutputsThatCannotBeCopiedTogetherSaysSo)
{
    // A landscape clip and a portrait one keep their own frame sizes.
    addThroughPanel({copy(fixtures::h264AacMp4(), "landscape.mp4"), copy(fixtures::rotatedMp4(), "portrait.mp4")});
    ASSERT_EQ(view->fileList._fileArray.size(), 2);
    view->bottomBar._mergeAllVideosBtn->setselected(true);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return batchAndMergeDone() && !dialogs.alerts.isEmpty(); }, 120000))
        << outputs().join(", ").toStdString();
    for (const SimpleDataPtr& entry : view->fileList._fileArray)
        EXPECT_EQ(entry->exportStatues, mainText("Finished")) << entry->name.toStdString();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.first().messageText, mainText("Merge_Failed"));
    // Both outputs stay, as converted; no merged file, not even a partial one.
    EXPECT_EQ(outputs(), QStringList({"landscape.mp4", "portrait.mp4"}));
    const ProbedMedia landscape = ffprobe(QDir(out).filePath("landscape.mp4"));
    const ProbedMedia portrait = ffprobe(QDir(out).filePath("portrait.mp4"));
    ASSERT_TRUE(landscape.video() && portrait.video());
    EXPECT_GT(landscape.video()->width, landscape.video()->height);
    EXPECT_TRUE(fixtures::decodesCleanly(QDir(out).filePath("portrait.mp4")));
}

TEST_F(ConversionFaults, OutputFolderThatTakesNoFileIsNamedBeforeAnythingStarts)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    view->bottomBar._outputPath = "/proc";  // readable, but no one may make a file there
    view->convertStartButtonAction();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.first().messageText, mainText("Output_Not_Writable"));
    EXPECT_EQ(dialogs.alerts.first().informativeText, "/proc");
    EXPECT_FALSE(view->conversion._convertstart);
    EXPECT_FALSE(view->conversion._hVC);
    settle(300);
    const SimpleDataPtr entry = view->fileList._fileArray.first();
    EXPECT_NE(entry->exportStatues, mainText("Fail"));
    EXPECT_NE(view->rowViewForEntry(entry)->exportStatuesLabel()->text(), mainText("Fail"));
}
