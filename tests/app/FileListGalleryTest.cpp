// The main window with a few files listed, saved to gallery/filelist.png
// beside the test executable so that anyone can look at it. Run it under a
// real display (QT_QPA_PLATFORM=xcb) to see the window as a user does.
#include "MainWindowFixture.h"

#include "app/CustomTableCellView.h"
#include "model/EditResult.h"
#include "common/MediaFixtures.h"
#include "controls/ImageView.h"

#include <QDir>
#include <QSet>
#include <QTest>

struct FileListGallery : MainWindowFixture {};

TEST_F(FileListGallery, ListedFilesLaidOutAndSaved)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "Holiday by the sea.mp4"),
                     copy(fixtures::audioWithCover(), "Song.mp3"), copy(fixtures::rotatedMp4(), "Phone clip.mp4")});
    ASSERT_EQ(view->files->entries().size(), 3);
    EditResult trim;
    trim.entry = view->files->entries()[0];
    trim.edits.cutTimeRange_start = 500000;
    trim.edits.cutTimeRange_stop = 2000000;
    view->windows->storeEntryEdits(trim);
    CustomTableCellView* converting = insides::shownRow(view, view->files->entries()[1]);
    converting->setexportProgressHidden(false);
    converting->setexportProgress(0.4f);
    converting->setExportStatues(ExportStatus::Waiting);
    view->tableViewSelectionDidChange(0);
    QCoreApplication::processEvents();

    QWidget* window = controller->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(qEnvironmentVariableIsSet("GALLERY_WAIT_MS") ? qEnvironmentVariableIntValue("GALLERY_WAIT_MS") : 0);
    const QImage shot = window->grab().toImage();
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(shot.save(out + QStringLiteral("/filelist.png")));

    // The first row's thumbnail shows the test picture, not an empty mat.
    const QImage thumb = insides::shownRow(view, view->files->entries()[0])->thumbImageView->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < thumb.height(); y += 3)
        for (int x = 0; x < thumb.width(); x += 3)
            colours.insert(thumb.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
}
