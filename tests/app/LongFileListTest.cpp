// What a long file list costs: each row holds its own thumbnail and texts
// while the pictures every row shows are the bundle's, read once; adding a
// file places no more than its own row and writes the settings once for the
// whole add; and a click waits for no more than a slice of the files coming
// in. (The row views made only for the rows on screen: FileListRowViewsTest.)
// (How long these take is measured by bench/bench_add_many_files.)
#include "app/FileProbe.h"
#include "app/MainWindowFixture.h"
#include "app/QEBookmark.h"
#include "common/MediaFixtures.h"
#include "common/Wait.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/UserDefaults.h"
#include "model/FileListModel.h"

#include <QMouseEvent>
#include <QSettings>
#include <QThread>
#include <atomic>
#include <sys/stat.h>

namespace {

struct LongFileList : MainWindowFixture {
    // `count` copies of the 320 x 240 clip, named clip0.mp4, clip1.mp4, ...
    QStringList clips(int count) const { return copies(fixtures::h264AacMp4(), count); }
    FileTableView* table() const { return insides::fileTable(view); }
    CustomTableCellView* rowOf(qint64 index) const { return insides::shownRow(view, view->files->entryAt(index)); }
};

// Counts the row views of `table` that take a new place while it watches, as
// the screen shows them: each move of a shown row view, and each row view
// shown in a place it did not stand in before.
struct PlacedRows : QObject {
    const QWidget* table;
    qint64 count = 0;
    explicit PlacedRows(const QWidget* watched) : table(watched) { qApp->installEventFilter(this); }
    ~PlacedRows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move && watched->parent() == table && qobject_cast<CustomTableCellView*>(watched))
            ++count;
        return false;
    }
};

// Every picture view of `row` but its thumbnail, in the order the row made them.
QList<ImageView*> artworkViews(CustomTableCellView* row)
{
    QList<ImageView*> views = row->findChildren<ImageView*>();
    views.removeAll(row->thumbImageView);
    return views;
}

// The settings file as it lies on disk: its inode changes with each write
// (it is written to a new file that then takes the old one's name).
struct FileState {
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    bool operator==(const FileState&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const FileState& state)
    {
        return out << (state.exists ? "inode " : "absent") << state.inode << ", " << state.size << " bytes";
    }
};
FileState stateOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, quint64(status.st_ino), qint64(status.st_size)};
}

}  // namespace

TEST_F(LongFileList, RowsShowTheBundlesPicturesThemselvesNotCopies)
{
    addThroughPanel(clips(3));
    ASSERT_EQ(view->files->size(), 3);
    CustomTableCellView* first = rowOf(0);
    CustomTableCellView* second = rowOf(1);
    ASSERT_TRUE(first && second);
    // Both looks: the last row is the selected one, the others not.
    for (const auto& [one, other] : {std::pair{first, second}, std::pair{first, rowOf(2)}}) {
        other->selectedCell(true);
        one->selectedCell(true);
        const QList<ImageView*> a = artworkViews(one);
        const QList<ImageView*> b = artworkViews(other);
        ASSERT_EQ(a.size(), b.size());
        int shown = 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "picture view " << i);
            EXPECT_EQ(a[i]->image().isNull(), b[i]->image().isNull());
            if (a[i]->image().isNull())
                continue;
            // One reading of the file: the very same pixels, not equal ones.
            EXPECT_EQ(a[i]->image().cacheKey(), b[i]->image().cacheKey());
            ++shown;
        }
        EXPECT_GE(shown, 15);  // backgrounds, panel slices, icons, arrow, buttons, bar, waiting picture
        one->selectedCell(false);
    }
    // And the very same as anyone else reading the bundle gets.
    EXPECT_EQ(first->backImageView()->image().cacheKey(),
              bundleImage("Brisvale.bundle/Resources/download_tableviewBg.png").cacheKey());
}

TEST_F(LongFileList, RowHoldsItsEntrysThumbnailAtThreeBytesAPixel)
{
    addThroughPanel(clips(2));
    ASSERT_EQ(view->files->size(), 2);
    for (qint64 index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const SimpleDataPtr entry = view->files->entryAt(index);
        const QImage& shown = rowOf(index)->thumbImageView->image();
        // The entry's own 240 x 180 picture, shared, not a larger or second copy.
        EXPECT_EQ(shown.size(), QSize(240, 180));
        EXPECT_EQ(shown.cacheKey(), entry->thumbImage.cacheKey());
        // An opaque picture needs no fourth byte.
        EXPECT_LE(shown.sizeInBytes(), qsizetype(240) * 180 * 3);
        EXPECT_EQ(qAlpha(shown.pixel(120, 90)), 255);
    }
    EXPECT_NE(rowOf(0)->thumbImageView->image().cacheKey(), rowOf(1)->thumbImageView->image().cacheKey());
}

TEST(Thumbnail, CompactKeepsEveryPixel)
{
    QImage opaque(7, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgba(x * 37 % 256, y * 51 % 256, (x + y) * 23 % 256, 255));
    QImage translucent = opaque.copy();
    translucent.setPixel(6, 4, qPremultiply(qRgba(200, 100, 50, 128)));

    struct Case {
        const char* label;
        QImage picture;
        QImage::Format kept;
    };
    const Case cases[] = {
        {"opaque", opaque, QImage::Format_RGB888},
        {"one pixel half seen through", translucent, QImage::Format_ARGB32_Premultiplied},
        {"already without alpha", opaque.convertToFormat(QImage::Format_RGB32), QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QImage compact = probe::compactThumbnail(c.picture);
        EXPECT_EQ(compact.format(), c.kept);
        ASSERT_EQ(compact.size(), c.picture.size());
        for (int y = 0; y < compact.height(); ++y)
            for (int x = 0; x < compact.width(); ++x)
                ASSERT_EQ(compact.pixel(x, y), c.picture.pixel(x, y)) << x << "," << y;
    }
}

TEST_F(LongFileList, AddingAFilePlacesItsOwnRowAlone)
{
    // Far more rows than the list shows: the table grows taller with each.
    const int count = 24;
    const QStringList paths = clips(2 * count);
    addThroughPanel(paths.mid(0, count));
    ASSERT_EQ(view->files->size(), count);
    // Files added below the rows on screen place no row: a view is placed
    // once for a row that comes into view as it is added (below the last
    // row lies room kept clear of the tab), and once for each row the list
    // shows when it scrolls to its end.
    qint64 placed = 0;
    {
        const PlacedRows watch(table());
        addThroughPanel(paths.mid(count));
        placed = watch.count;
    }
    ASSERT_EQ(view->files->size(), 2 * count);
    ASSERT_GT(table()->height(), table()->parentWidget()->height() + 10 * CustomTableCellView::kRowHeight);
    EXPECT_LE(placed, 2 * insides::shownRows(view).size());
    EXPECT_LT(placed, count);
    // Each row, scrolled to, stands in its place.
    for (qint64 index = 0; index < 2 * count; ++index) {
        SCOPED_TRACE(index);
        table()->scrollRowToVisible(index);
        ASSERT_TRUE(rowOf(index));
        EXPECT_EQ(rowOf(index)->geometry(), insides::placeOfRow(view, index));
        EXPECT_TRUE(rowOf(index)->isVisible());
    }
    // A wider window lays every row out again.
    const int width = table()->width();
    controller->window()->resize(controller->window()->width() + 80, controller->window()->height());
    ASSERT_TRUE(waitFor([&] { return table()->width() > width && rowOf(2 * count - 1)->width() == table()->width(); }));
    for (qint64 index = 2 * count - 1; index >= 0; --index) {
        table()->scrollRowToVisible(index);
        ASSERT_TRUE(rowOf(index)) << index;
        EXPECT_EQ(rowOf(index)->geometry(), insides::placeOfRow(view, index)) << index;
    }
}

TEST_F(LongFileList, OneAddWritesTheSettingsOnceWithEveryBookmark)
{
    const QStringList paths = clips(6);
    QSettings().sync();
    const QString settingsFile = QSettings().fileName();
    QList<FileState> whileAdding;
    QObject::connect(view->files, &QAbstractItemModel::rowsInserted, view,
                     [&] { whileAdding << stateOf(settingsFile); });
    addThroughPanel(paths);
    ASSERT_EQ(view->files->size(), paths.size());
    ASSERT_EQ(whileAdding.size(), paths.size());
    // Each write rewrites the whole file: none while the files come in.
    for (const FileState& state : std::as_const(whileAdding))
        EXPECT_EQ(state, whileAdding.first());
    // Once they are in, every bookmark is on disk.
    EXPECT_NE(stateOf(settingsFile), whileAdding.first());
    const QSettings onDisk(settingsFile, QSettings::IniFormat);
    for (const QString& path : paths) {
        EXPECT_TRUE(onDisk.contains(QEBookmark::keyForPath(path))) << qPrintable(path);
        EXPECT_TRUE(QEBookmark::defaultShareBookmark().BookmarkStartAccessingSecurityScopedResourceWithFilePath(path));
    }
}

TEST_F(LongFileList, BookmarkKeptForTheAddIsReadAndRemovedBeforeItIsWritten)
{
    const QString path = clips(1).first();
    QEBookmark& bookmarks = QEBookmark::defaultShareBookmark();
    ASSERT_TRUE(bookmarks.saveOpenFileToBookmarkWithFilePath(path, false));
    EXPECT_FALSE(UserDefaults::has(QEBookmark::keyForPath(path)));
    EXPECT_TRUE(bookmarks.BookmarkStartAccessingSecurityScopedResourceWithFilePath(path));
    EXPECT_TRUE(bookmarks.removeFileBookmarkInfoWithFilePath(path));
    EXPECT_FALSE(bookmarks.BookmarkStartAccessingSecurityScopedResourceWithFilePath(path));
    bookmarks.writePending();
    EXPECT_FALSE(UserDefaults::has(QEBookmark::keyForPath(path)));

    ASSERT_TRUE(bookmarks.saveOpenFileToBookmarkWithFilePath(path, false));
    bookmarks.writePending();
    EXPECT_TRUE(UserDefaults::has(QEBookmark::keyForPath(path)));
    EXPECT_TRUE(bookmarks.BookmarkStartAccessingSecurityScopedResourceWithFilePath(path));
}

TEST_F(LongFileList, ClickWaitsForNoMoreThanASliceOfFilesThatPiledUp)
{
    // Every file probed while the window is busy elsewhere, so that all
    // their results wait in its queue ahead of the click.
    const int count = 40;
    const QStringList paths = clips(count);
    // Probes finish in the order the files were given, each result coming
    // as the next one the list waits for.
    std::atomic<int> probed{0};
    view->adding->setProbe([&probed, paths](const QString& path) {
        probe::ProbedFile result = probe::probeFile(path);
        const int index = int(paths.indexOf(path));
        while (probed < index)
            QThread::msleep(1);
        ++probed;
        return result;
    });
    dialogs.openAnswers.enqueue(paths);
    view->actionAddFile();
    for (int waited = 0; probed < count && waited < 30000; waited += 5)
        QThread::msleep(5);
    ASSERT_EQ(probed, count);
    // Each result is posted the moment its probe returns.
    QThread::msleep(200);

    struct ClickWatch : QObject {
        FileListModel* files;
        qint64 listedAtClick = -1;
        explicit ClickWatch(FileListModel* files) : files(files) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress && listedAtClick < 0)
                listedAtClick = files->size();
            return false;
        }
    } watch(view->files);
    table()->installEventFilter(&watch);
    const QPointF at(20, 20);
    QCoreApplication::postEvent(table(), new QMouseEvent(QEvent::MouseButtonPress, at, table()->mapToGlobal(at),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(table(), new QMouseEvent(QEvent::MouseButtonRelease, at, table()->mapToGlobal(at),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    waitForAdding();
    table()->removeEventFilter(&watch);
    EXPECT_EQ(view->files->size(), count);
    ASSERT_GE(watch.listedAtClick, 0);
    // Answered before the files that were waiting were all listed.
    EXPECT_LT(watch.listedAtClick, count);
}
