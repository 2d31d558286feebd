// An output name that a link already holds, also a link that leads nowhere,
// is taken like any file: the next free name is chosen, the engine writes
// it, and the batch goes on to its last file; a name taken while its job
// runs is numbered by the same rule. Through the real main window and the
// real engine.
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

// Another program writes the very name a file's job was given after the job
// took it and before the engine finishes: the engine numbers that name as
// the queue numbers every taken name, from the name itself. "a(7).mp4"
// taken becomes "a(7)(2).mp4", never "a(8).mp4", the next listed source's
// own output name.
TEST_F(TakenOutputName, ANameTakenAtTheLastMomentIsNumberedFromItselfAndTheNextFileKeepsItsName)
{
    const QString out = useOutputFolder();
    addThroughPanel({copy(fixtures::h264AacMp4(), "a(7).mov"), copy(fixtures::hevcMkv(), "a(8).mkv")});
    ASSERT_EQ(view->files->entries().size(), 2);
    choosePreset("Video", "mp4(H.264)");
    const SimpleDataPtr first = view->files->entries().at(0);
    const SimpleDataPtr second = view->files->entries().at(1);

    // The row shows "Waiting" once the engine accepted the output name and
    // before its job starts: the moment another program writes that name.
    QString takenName;
    QObject context;
    QObject::connect(view->files, &QAbstractItemModel::dataChanged, &context, [&] {
        if (takenName.isEmpty() && first->exportStatus == ExportStatus::Waiting) {
            takenName = first->exportPath;
            QFile other(takenName);
            EXPECT_TRUE(other.open(QIODevice::NewOnly));
            other.write("another program's");
        }
    });

    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    QCoreApplication::processEvents();

    ASSERT_EQ(takenName, out + "/a(7).mp4");
    for (const SimpleDataPtr& entry : {first, second}) {
        SCOPED_TRACE(qPrintable(entry->name));
        EXPECT_EQ(entry->exportStatus, ExportStatus::Finished) << entry->exportFailure.toStdString();
        EXPECT_EQ(insides::shownRow(view, entry)->exportStatuesLabel()->text(), mainText("Finished"));
    }
    EXPECT_EQ(first->exportPath, out + "/a(7)(2).mp4");
    EXPECT_EQ(second->exportPath, out + "/a(8).mp4");
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"a(7)(2).mp4", "a(7).mp4", "a(8).mp4"}));
    QFile taken(takenName);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "another program's");
    // Each output holds its own source: 3 s and 2 s.
    EXPECT_NEAR(ffprobe(first->exportPath).duration, 3.0, 0.1);
    EXPECT_NEAR(ffprobe(second->exportPath).duration, 2.0, 0.1);
}
