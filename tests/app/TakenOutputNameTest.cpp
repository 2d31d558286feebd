// An output name that a link already holds, also a link that leads nowhere,
// is taken like any file: the next free name is chosen, the engine writes
// it, and the batch goes on to its last file. Through the real main window
// and the real engine.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

struct TakenOutputName : MainWindowFixture {};

TEST_F(TakenOutputName, ALinkThatLeadsNowhereTakesItsNameAndTheBatchGoesOn)
{
    const QString out = useOutputFolder();
    ASSERT_TRUE(QFile::link(folder.filePath("gone.mp4"), out + "/clip.mp4"));  // nothing is at gone.mp4
    addThroughPanel({copy(fixtures::mpeg4Mp3Avi(), "first.avi"), copy(fixtures::hevcMkv(), "clip.mkv"),
                     copy(fixtures::h264AacMp4(), "last.mov")});
    ASSERT_EQ(view->files->entries().size(), 3);
    choosePreset("Video", "mp4(H.264)");

    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    QCoreApplication::processEvents();

    for (const SimpleDataPtr& entry : view->files->entries()) {
        SCOPED_TRACE(qPrintable(entry->name));
        EXPECT_EQ(entry->exportStatus, ExportStatus::Finished) << entry->exportFailure.toStdString();
        EXPECT_EQ(insides::shownRow(view, entry)->exportStatuesLabel()->text(), mainText("Finished"));
        EXPECT_GT(ffprobe(entry->exportPath).duration, 1.0);
    }
    EXPECT_EQ(view->files->entries()[1]->exportPath, out + "/clip(2).mp4");
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    // The link is left as it was.
    EXPECT_TRUE(QFileInfo(out + "/clip.mp4").isSymLink());
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::System, QDir::Name),
              QStringList({"clip(2).mp4", "clip.mp4", "first.mp4", "last.mp4"}));
}
