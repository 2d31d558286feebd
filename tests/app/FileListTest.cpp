// The file list: adding by panel and drop, probing through the engine,
// refused and skipped files, the target each file is planned to become,
// selection, deletion and the edit window's hand-back. (The guards while a
// batch runs: tests/conversion/ListDuringBatchTest.cpp.)
#include "MainWindowFixture.h"

#include "app/CustomTableCellView.h"
#include "model/EditResult.h"
#include "app/FileProbe.h"
#include "app/FileTableView.h"
#include "app/PlayerImageButton.h"
#include "app/PlayerWindController.h"
#include "app/QEBookmark.h"
#include "common/MediaFixtures.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/ImageView.h"
#include "controls/ZQButton.h"
#include "foundation/Bundle.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "model/TargetPlan.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QUrl>

namespace {
// Exercises the main window's file list end to end: files come in through the scripted open panel,
// a drop or Qt's real panel, get probed, and are then listed, refused with one alert, or silently
// skipped as already known. setTargetSettings writes the target keys to UserDefaults before files
// are added, and each check reads the resulting state back: view->files for entries and selection,
// dialogs.alerts for what the user was told, targetPlan for the planned output, and row views for
// what is shown. RealOpenPanel swaps the shared Dialogs so that only the open panel is Qt's, while
// alerts and other questions still land in the script.
QByteArray garbage(int size) { return fixtures::noise(size); }

// The main target settings as a preset would leave them.
void setTargetSettings(const QString& ext, const QString& resolution, const QString& fps, const QString& video,
                       const QString& audio, const QString& vcodec = QStringLiteral("h264"))
{
    // A null QString removes the key, so the app sees the setting as absent; any non-null value,
    // even " " or "0", is stored. TargetFollowsTheSettingsOrTheSource relies on that difference
    // between its "absent" and "blank and zero" cases.
    const auto put = [](const char* key, const QString& value) {
        if (value.isNull())
            UserDefaults::remove(QLatin1String(key));
        else
            UserDefaults::setString(QLatin1String(key), value);
    };
    // Keys are written exactly as spelled here; the video bitrate goes under bitateSelectTitle and
    // the audio bitrate under abitateSelectTitle.
    put("extNameSelectTitle", ext);
    put("resolutionSelectTitle", resolution);
    put("framerateSelectTitle", fps);
    put("bitateSelectTitle", video);
    put("abitateSelectTitle", audio);
    put("vcodecSelectTitle", vcodec);
}
}  // namespace

// Adds shortcuts to the shared main-window fixture for the file table and for the row view of an
// entry by index.
struct FileListTest : MainWindowFixture {
    FileTableView* table() const { return insides::fileTable(view); }
    // The view of the row at `index`, scrolled into view first.
    CustomTableCellView* rowOf(int index) const { return rowShowing(view->files->entries().value(index)); }
};

TEST_F(FileListTest, MixedBatchAddsTheGoodFilesAndNamesTheRefusedExtensionsOnce)
{
    const QString video = copy(fixtures::h264AacMp4(), "good.mp4");
    const QString song = copy(fixtures::audioWithCover(), "song.mp3");
    const QString loud = copy(fixtures::h264AacMp4(), "LOUD.MP4");
    // Ten paths: three readable media files, the refused extensions xyz and abc (xyz twice),
    // unreadable garbage, a zero-byte file, a repeat of good.mp4, a path never written, and an
    // upper-case MP4. LOUD.MP4 being listed shows the extension check ignores case.
    const QStringList batch{
        video,
        write("notes.xyz", "x"),
        song,
        write("clip.abc", "y"),
        write("broken.mp4", garbage(64 * 1024)),
        write("empty.mov", {}),
        video,  // listed twice in one batch
        write("second.xyz", "z"),
        folder.filePath("vanished.mkv"),
        loud,
    };
    // The scripted panel records the options it was opened with, so they are checked after the
    // add.
    addThroughPanel(batch);

    const OpenPanelOptions& panel = dialogs.openPanels.last();
    EXPECT_TRUE(panel.allowsMultipleSelection);
    EXPECT_TRUE(panel.canChooseFiles);
    EXPECT_FALSE(panel.canChooseDirectories);
    EXPECT_TRUE(panel.allowsOtherFileTypes);
    // With other file types allowed, the panel lets any name through, so the list itself must
    // refuse unknown extensions, which the alert below shows.
    EXPECT_EQ(panel.allowedFileTypes.size(), 40);

    // Accepted files keep batch order, and the repeated good.mp4 appears once.
    EXPECT_EQ(listedNames(), QStringList({"good.mp4", "song.mp3", "LOUD.MP4"}));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].messageText, mainText("AlertMessageText"));
    // One alert names the refused types and, below them, the files that cannot be read.
    EXPECT_EQ(dialogs.alerts[0].informativeText, "xyz abc " + mainText("File_Type_Error") + "\n\n"
                                                     + mainText("File_Unreadable_Error")
                                                     + "\nbroken.mp4\nempty.mov\nvanished.mkv");

    // One row per entry, the last one chosen, the tools of a video file.
    ASSERT_EQ(view->numberOfRowsInTableView(), 3);
    // Each shown row is bound to the entry at the same index.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(insides::shownRowAt(view, i)->entry(), view->files->entries()[i]);
    // The last added entry is chosen; it is LOUD.MP4, a video, so every tool is offered.
    EXPECT_EQ(view->files->selectedRow(), 2);
    EXPECT_TRUE(rowOf(2)->selected());
    EXPECT_FALSE(rowOf(0)->selected());
    EXPECT_EQ(clickableItems(), kAllTools);
    EXPECT_TRUE(insides::listScrollArea(view)->isVisible());
    EXPECT_FALSE(insides::emptyListView(view)->isVisible());
    // A non-empty list turns the start button on.
    EXPECT_EQ(view->bottomBar->state()._convertStartBtn->buttonState(), ZQButton::Normal);
    EXPECT_TRUE(view->bottomBar->state()._convertStartBtn->enabled());

    // The paths the engine could not read stay known, as the list's rule says.
    EXPECT_TRUE(view->files->isKnown(video));
    // The listed path is known, while broken.mp4 (batch[4]), which probing refused, is expected
    // not to be.
    EXPECT_FALSE(view->files->isKnown(batch[4]));
}

TEST_F(FileListTest, FilesThatCannotBeReadAndFilesWithoutExtensionAreNamed)
{
    const QString good = copy(fixtures::h264AacMp4(), "good.mp4");
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The head of an MP4 whose index sits at its end.
    const QByteArray head = whole.read(whole.size() / 2);
    // README has no extension, so its full name appears in the type part of the alert. noise.mkv
    // is written twice, and the second write replaces the first, so one path appears twice in the
    // batch.
    const QStringList batch{
        write("empty.mp4", {}),
        write("truncated.mp4", head),
        good,
        write("noise.mkv", garbage(256 * 1024)),
        write("README", "text"),
        write("noise.mkv", garbage(1024)),  // the same path twice: named once
    };
    // The drop is handed straight to the view here, so the test waits for adding to finish before
    // reading the list.
    view->dragDropView(insides::dropArea(view), batch);
    waitForAdding();
    EXPECT_EQ(listedNames(), QStringList{"good.mp4"});
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].informativeText, "README " + mainText("File_Type_Error") + "\n\n"
                                                     + mainText("File_Unreadable_Error")
                                                     + "\nempty.mp4\ntruncated.mp4\nnoise.mkv");

    // Many: the first twenty by name, then how many more.
    QStringList many;
    // Zero-padded names (empty00 to empty22) keep alphabetical order equal to creation order. All
    // are .mov, so the alert has no type part.
    for (int i = 0; i < 23; ++i)
        many << write(QStringLiteral("empty%1.mov").arg(i, 2, 10, QLatin1Char('0')), {});
    addThroughPanel(many);
    ASSERT_EQ(dialogs.alerts.size(), 2);
    const QStringList lines = dialogs.alerts[1].informativeText.split(QLatin1Char('\n'));
    // 22 lines: the heading, twenty names, and one count line for the remaining 23 - 20 = 3.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], mainText("File_Unreadable_Error"));
    EXPECT_EQ(lines[1], "empty00.mov");
    EXPECT_EQ(lines[20], "empty19.mov");
    EXPECT_EQ(lines[21], mainText("File_More_Count").arg(3));
}

TEST_F(FileListTest, VideoEntryHoldsWhatTheFileIs)
{
    const QString path = copy(fixtures::h264AacMp4(), "clip.mp4");
    addThroughPanel({path});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleData& entry = *view->files->entries()[0];
    // ffprobe reads the same file on its own, giving reference values that do not depend on the
    // app's probe.
    const ProbedMedia probed = ffprobe(path);
    ASSERT_TRUE(probed.ok);
    const FileData& s = entry.sourceData;
    EXPECT_EQ(entry.path, path);
    EXPECT_EQ(entry.name, "clip.mp4");
    // Adding stores a bookmark for the path in UserDefaults.
    EXPECT_TRUE(UserDefaults::has(QEBookmark::keyForPath(path)));
    EXPECT_EQ(s.extension, "mp4");
    EXPECT_EQ(s.width, probed.video()->width);
    EXPECT_EQ(s.height, probed.video()->height);
    EXPECT_EQ(s.fps, 25);
    // exist is non-zero for a file with a picture, and a_exist is positive when it also has sound.
    EXPECT_NE(s.exist, 0);
    EXPECT_EQ(s.metadata_vcodec, probed.video()->codecName);
    EXPECT_GT(s.a_exist, 0);
    EXPECT_EQ(s.a_codec, probed.audio()->codecName);
    EXPECT_EQ(s.a_channel, probed.audio()->channels);
    EXPECT_EQ(s.a_samplerate, probed.audio()->sampleRate);
    EXPECT_NEAR(s.duration, probed.duration, 0.1);
    // With no trim, the planned length is the whole source duration.
    EXPECT_EQ(targetPlan(entry, view->targetSettings).seconds, s.duration);
    // fileSize is kept in decimal megabytes: bytes divided by 1,000,000.
    EXPECT_DOUBLE_EQ(s.fileSize, QFileInfo(path).size() / 1000000.0);
    // 320 x 240 gives a thumbnail 240 x 180 of the first picture.
    EXPECT_EQ(entry.thumbImage.size(), QSize(240, 180));
    const QRgb centre = entry.thumbImage.pixel(120, 90);
    // A fully opaque centre pixel shows a real decoded picture rather than an empty buffer.
    EXPECT_EQ(qAlpha(centre), 255);
}

TEST_F(FileListTest, AudioOnlyFileGetsTheMusicPictureAndOnlyItsTools)
{
    // A resolution and frame rate are set here to show that an audio-only target ignores them.
    setTargetSettings("mp3", "1280x720", "30", "2000", "192");
    addThroughPanel({copy(fixtures::audioWithCover(), "song.mp3"), copy(fixtures::h264AacMp4(), "clip.mp4")});
    ASSERT_EQ(view->files->entries().size(), 2);
    const SimpleData& song = *view->files->entries()[0];
    // exist 0 marks a file without a picture stream.
    EXPECT_EQ(song.sourceData.exist, 0);
    // The fixture has cover art, yet the thumbnail is the bundled music picture.
    EXPECT_EQ(song.thumbImage, bundleImage("Brisvale.bundle/Resources/defaultMusicZoom", "png"));
    // Guards against the equality above holding only because both images are null.
    EXPECT_FALSE(song.thumbImage.isNull());

    // No picture is written; the estimate counts the sound alone.
    const TargetPlan t = targetPlan(song, view->targetSettings);
    EXPECT_EQ(t.a_bitrate, 192);
    EXPECT_EQ(t.written.width, 0);
    EXPECT_EQ(t.written.height, 0);
    EXPECT_FALSE(t.holdsPicture);
    EXPECT_EQ(t.extension, "mp3");
    // The codec setting is still reported even though no picture is written.
    EXPECT_EQ(t.videoCodec, "h264");
    // Bitrates are in kbit/s; times 0.125 gives kilobytes per second, so 192 kbit/s is 24 KB for
    // each second of duration.
    EXPECT_DOUBLE_EQ(t.fileSize, double(song.sourceData.duration) * 192 * 0.125);

    // The video row is chosen after adding; choosing the song leaves Add and Trim.
    EXPECT_EQ(clickableItems(), kAllTools);
    // A press inside the first row's view chooses that row.
    clickLikeUser(insides::shownRowAt(view, 0), QPoint(400, 10));
    EXPECT_EQ(view->files->selectedRow(), 0);
    EXPECT_TRUE(rowOf(0)->selected());
    EXPECT_FALSE(rowOf(1)->selected());
    EXPECT_EQ(clickableItems(), kAddAndTrim);
    // Rows without a picture show "..." in place of a resolution, for both source and target.
    EXPECT_EQ(rowOf(0)->sourceLabels().resolution->text(), "...");
    EXPECT_EQ(rowOf(0)->targetLabels().resolution->text(), "...");
}

TEST_F(FileListTest, TargetFollowsTheSettingsOrTheSource)
{
    // One target setup and the plan it must produce; the two flags say whether a bitrate comes
    // from the source or from the setting.
    struct Case {
        const char* label;
        QString ext, resolution, fps, video, audio;
        QString wantExt;
        int wantWidth, wantHeight;
        double wantFps;
        bool videoFromSource, audioFromSource;
    };
    // "absent" removes the keys and "blank and zero" stores " " and zeros; both fall back to the
    // source's mp4, 320x240 and 25 fps. With "640x0", only the width is taken, and the height
    // stays the source's 240 without scaling.
    const Case cases[] = {
        {"all given", "mkv", "1280x720", "30", "2000", "192", "mkv", 1280, 720, 30, false, false},
        {"absent", QString(), QString(), QString(), QString(), QString(), "mp4", 320, 240, 25, true, true},
        {"blank and zero", " ", "0x0", "0", "0", "0", "mp4", 320, 240, 25, true, true},
        {"width only", "avi", "640x0", "24", "900", "64", "avi", 640, 240, 24, false, false},
    };
    const QString source = fixtures::h264AacMp4();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setTargetSettings(c.ext, c.resolution, c.fps, c.video, c.audio);
        // Each case gets a new file name, so it is not skipped as an already known path.
        addThroughPanel({copy(source, QStringLiteral("case%1.mp4").arg(++n))});
        const SimpleData& entry = *view->files->entries().last();
        const FileData& s = entry.sourceData;
        const TargetPlan t = targetPlan(entry, view->targetSettings);
        EXPECT_EQ(t.extension, c.wantExt);
        EXPECT_EQ(t.frame.width, c.wantWidth);
        EXPECT_EQ(t.frame.height, c.wantHeight);
        EXPECT_EQ(t.fps, c.wantFps);
        EXPECT_EQ(t.bitrate, c.videoFromSource ? s.bitrate : c.video.toInt());
        EXPECT_EQ(t.a_bitrate, c.audioFromSource ? s.a_bitrate : c.audio.toInt());
        // Example for "all given": duration * (2000 + 192) * 0.125 KB.
        EXPECT_DOUBLE_EQ(t.fileSize, double(s.duration) * (double(t.bitrate) + t.a_bitrate) * 0.125);
        // Codec, channels and sample rate not set: the source's, which the engine keeps.
        EXPECT_EQ(t.audioCodec, s.a_codec);
        EXPECT_EQ(t.channels, s.a_channel);
        EXPECT_EQ(t.sampleRate, s.a_samplerate);
    }
}

TEST_F(FileListTest, ATargetWithoutExtensionTakesTheSourcesWhenListed)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    const SimpleDataPtr entry = view->files->entries().first();
    // The extension is blanked after the file is listed, and reloadFileTable makes the list plan
    // again with the new settings.
    UserDefaults::setString("extNameSelectTitle", " ");
    view->reloadFileTable();
    EXPECT_EQ(targetPlan(*entry, view->targetSettings).extension, "mp4");
    // The row shows the extension in upper case.
    EXPECT_EQ(rowOf(0)->targetLabels().extension->text(), "MP4");
}

TEST_F(FileListTest, ThumbnailWidthIsTruncatedAndBounded)
{
    struct Case {
        int width, height, thumbnail;
    };
    // Width is width * 180 / height, truncated: 1920x1080 gives 320, 720x576 gives 225, 1000x700
    // gives 257.14 then 257, and 240x320 gives 135. The width is capped at kMaxThumbnailWidth
    // above and held at 1 below (1x16384 gives 0.01). The last case has a width whose product with
    // 180 exceeds the int range.
    const Case cases[] = {
        {1920, 1080, 320},
        {720, 576, 225},
        {1000, 700, 257},
        {320, 240, 240},
        {240, 320, 135},
        // Proportions a damaged file may claim stay within a sane buffer.
        {16384, 1, probe::kMaxThumbnailWidth},
        {1, 16384, 1},
        {2147483647, 1, probe::kMaxThumbnailWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The height is 180 in every case; only the width varies.
        EXPECT_EQ(probe::thumbnailSize(c.width, c.height), QSize(c.thumbnail, 180));
    }
}

TEST_F(FileListTest, RotatedVideoThumbnailIsUpright)
{
    addThroughPanel({copy(fixtures::rotatedMp4(), "turned.mp4")});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleData& entry = *view->files->entries()[0];
    // The entry reports the rotated size, taller than wide.
    EXPECT_EQ(entry.sourceData.width, 240);
    EXPECT_EQ(entry.sourceData.height, 320);
    // 240 * 180 / 320 = 135, so the thumbnail matches the upright size.
    EXPECT_EQ(entry.thumbImage.size(), QSize(135, 180));
}

TEST_F(FileListTest, Ac3FilesOfOneAddAreNamedInOneAlertOncePerRun)
{
    // One way of adding files; the same checks run for the open panel and for a drop.
    struct Road {
        const char* name;
        std::function<void(const QStringList&)> add;
    };
    const Road roads[] = {
        {"open panel", [&](const QStringList& paths) { addThroughPanel(paths); }},
        {"drop", [&](const QStringList& paths) { EXPECT_TRUE(addThroughDrop(paths)); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        start();
        // Alerts are cleared so that each road's count starts at zero.
        dialogs.alerts.clear();
        const QString film = copy(fixtures::surroundAc3Mkv(), "Film night.mkv");
        const QString good = copy(fixtures::h264AacMp4(), "good.mp4");
        const QString memo = copy(fixtures::ac3Audio(), "voice memo.ac3");
        road.add({film, good, memo});
        EXPECT_EQ(listedNames(), QStringList({"good.mp4"}));
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_EQ(dialogs.alerts[0].messageText, mainText("error"));
        // Both AC3 files, the one inside an MKV and the bare .ac3, are named in one warning, in
        // the order they were added.
        EXPECT_EQ(dialogs.alerts[0].informativeText, mainText("AAC3_Error_Message") + "\nFilm night.mkv\nvoice memo.ac3");
        EXPECT_EQ(dialogs.alerts[0].style, AlertOptions::Style::Warning);

        // Their paths stay known: a second try is skipped without a word.
        road.add({film, memo});
        // No second alert and no new row: the AC3 paths were remembered as known by the first try.
        EXPECT_EQ(dialogs.alerts.size(), 1);
        EXPECT_EQ(listedNames(), QStringList({"good.mp4"}));
    }
}

TEST_F(FileListTest, DuplicateIsListedOnceAndAgainAfterItsDeletion)
{
    const QString path = copy(fixtures::h264AacMp4(), "clip.mp4");
    addThroughPanel({path});
    // The second add of the same path is skipped without any alert.
    addThroughPanel({path});
    EXPECT_EQ(view->files->entries().size(), 1);
    EXPECT_TRUE(dialogs.alerts.isEmpty());

    // The row's delete button removes it; the list is empty again.
    CustomTableCellView* row = rowOf(0);
    clickLikeUser(row->deletedFilesBtn, row->deletedFilesBtn->rect().center());
    // Lets the removal triggered by the click take effect before checking.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->files->entries().isEmpty());
    // Deletion also forgets the path, which is why the same file can be added again below.
    EXPECT_TRUE(view->files->knownPaths().isEmpty());
    EXPECT_EQ(view->numberOfRowsInTableView(), 0);
    // Only Add remains, and the empty-list view replaces the scroll area.
    EXPECT_EQ(clickableItems(), kAddOnly);
    EXPECT_FALSE(view->bottomBar->state()._convertStartBtn->enabled());
    EXPECT_TRUE(insides::emptyListView(view)->isVisible());
    EXPECT_FALSE(insides::listScrollArea(view)->isVisible());

    addThroughPanel({path});
    EXPECT_EQ(view->files->entries().size(), 1);
    EXPECT_TRUE(view->bottomBar->state()._convertStartBtn->enabled());
}

TEST_F(FileListTest, VanishedFileStaysListedUntilItsRowIsDeleted)
{
    const QString path = copy(fixtures::h264AacMp4(), "soon-gone.mp4");
    addThroughPanel({path, copy(fixtures::h264AacMp4(), "stays.mp4")});
    ASSERT_TRUE(QFile::remove(path));
    // After the file is removed from disk, reloading still shows its row by name.
    view->reloadFileTable();
    EXPECT_EQ(rowOf(0)->titleLabel()->text(), "soon-gone.mp4");
    view->showFileNotExistAlert(path);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // The alert text is File_Informative followed directly by the full path.
    EXPECT_EQ(dialogs.alerts[0].informativeText, mainText("File_Informative") + path);
    view->deleteEntry(view->files->entries()[0]);
    EXPECT_EQ(listedNames(), QStringList({"stays.mp4"}));
    // Gone from disk, it cannot be added again.
    addThroughPanel({path});
    EXPECT_EQ(listedNames(), QStringList({"stays.mp4"}));
}

TEST_F(FileListTest, DeletingKeepsTheSameFileChosen)
{
    const QString source = fixtures::h264AacMp4();
    addThroughPanel({copy(source, "a.mp4"), copy(source, "b.mp4"), copy(source, "c.mp4"), copy(source, "d.mp4")});
    view->tableViewSelectionDidChange(2);
    // The chosen entry is c.mp4.
    const SimpleDataPtr chosen = view->files->entries()[2];

    // A row above the chosen one.
    view->actionDeletedFile(rowOf(0));
    EXPECT_EQ(listedNames(), QStringList({"b.mp4", "c.mp4", "d.mp4"}));
    EXPECT_EQ(view->files->entryAt(view->files->selectedRow()), chosen);
    EXPECT_TRUE(rowShowing(chosen)->selected());

    // The chosen last row: the new last row is chosen.
    view->tableViewSelectionDidChange(2);
    view->actionDeletedFile(rowOf(2));
    EXPECT_EQ(view->files->selectedRow(), 1);
    EXPECT_TRUE(rowOf(1)->selected());

    // Rows follow their entries: every remaining row still shows its own file.
    for (int i = 0; i < view->numberOfRowsInTableView(); ++i) {
        // Each row is scrolled into view first so that its view is shown and can be checked.
        table()->scrollRowToVisible(i);
        CustomTableCellView* row = insides::shownRowAt(view, i);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->entry(), view->files->entries()[i]);
        EXPECT_EQ(row->titleLabel()->text(), view->files->entries()[i]->name);
        // The row's own index was renumbered after each removal.
        EXPECT_EQ(row->row(), i);
    }
}

TEST_F(FileListTest, RowOfAnEntryIsNullOnceItIsGone)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "a.mp4"), copy(fixtures::h264AacMp4(), "b.mp4")});
    const SimpleDataPtr first = view->files->entries()[0];
    QPointer<CustomTableCellView> row = insides::shownRow(view, first);
    ASSERT_TRUE(row);
    // A null entry has no row.
    EXPECT_EQ(insides::shownRow(view, nullptr), nullptr);

    // A status shown on a row goes with it; the next row shows its own entry's.
    row->setExportStatues("Waiting");
    view->deleteEntry(first);
    EXPECT_EQ(insides::shownRow(view, first), nullptr);
    QCoreApplication::processEvents();
    // Deferred deletions posted by deleteLater are not run by processEvents outside an event loop,
    // so they are sent explicitly before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row.isNull());
    // The following entry's row shows an empty status, not the "Waiting" set on the deleted row.
    EXPECT_EQ(insides::shownRow(view, view->files->entries()[0])->exportStatuesLabel()->text(), "");
}

TEST_F(FileListTest, DropAddsAndOffersTheToolsOfTheLastFile)
{
    const QString video = copy(fixtures::h264AacMp4(), "clip.mp4");
    const QString song = copy(fixtures::audioWithCover(), "song.mp3");
    // The drop area is a direct child of the main view.
    ASSERT_EQ(insides::dropArea(view)->parentWidget(), view);

    EXPECT_TRUE(addThroughDrop({video, song}));
    EXPECT_EQ(listedNames(), QStringList({"clip.mp4", "song.mp3"}));
    // song.mp3, the last dropped file, is chosen, so only Add and Trim are offered.
    EXPECT_EQ(view->files->selectedRow(), 1);
    EXPECT_EQ(clickableItems(), kAddAndTrim);

    // The drop is accepted, but the known path adds nothing.
    EXPECT_TRUE(addThroughDrop({video}));
    EXPECT_EQ(listedNames(), QStringList({"clip.mp4", "song.mp3"}));
}

TEST_F(FileListTest, OneEditWindowAndOnePlayerAtATime)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    // The edit button of a row opens the edit window on the trim tool.
    CustomTableCellView* row = rowOf(0);
    clickLikeUser(row->editFilesBtn, row->editFilesBtn->rect().center());
    // _editting marks the open edit window.
    EXPECT_TRUE(view->windows->_editting);
    view->tools->actionTrim(nullptr);
    // Asking for the trim tool and another edit while the window is open leaves the flag set.
    view->tools->editSelectedRow(4);
    EXPECT_TRUE(view->windows->_editting);
    view->windows->editWindowClosed();
    EXPECT_FALSE(view->windows->_editting);

    // The player window runs modally: look at it from inside its run, ask
    // for a second one, then close it.
    int playersWhileOpen = 0;
    bool flagWhileOpen = false;
    // Fires while the player's modal run blocks the click below: it records the play flag, asks
    // for a second player, counts the visible players, then closes the modal window to end the
    // run.
    QTimer::singleShot(300, [&] {
        flagWhileOpen = view->windows->_isPlayVideo;
        view->windows->playEntry(view->files->entries().first());
        for (QWidget* window : QApplication::topLevelWidgets())
            playersWhileOpen += qobject_cast<PlayerWindController*>(window) && window->isVisible();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    clickLikeUser(row->playBtn, row->playBtn->rect().center());
    // The play flag is cleared once the player closes; waitFor gives it up to 10 seconds.
    EXPECT_TRUE(waitFor([&] { return !view->windows->_isPlayVideo; }, 10000));
    EXPECT_TRUE(flagWhileOpen);
    EXPECT_EQ(playersWhileOpen, 1);
}

TEST_F(FileListTest, EditHandBackWritesTheEntryAndReestimates)
{
    const QString source = fixtures::h264AacMp4();
    // No resolution or frame rate is set; the bitrates of 800 and 128 make 928 kbit/s in total.
    setTargetSettings("mp4", QString(), QString(), "800", "128");
    addThroughPanel({copy(source, "a.mp4"), copy(source, "b.mp4")});
    const SimpleDataPtr a = view->files->entries()[0];
    const SimpleDataPtr b = view->files->entries()[1];
    // A marker on the second entry, used to see whether edits reach it.
    b->brightness = 7;

    EditResult done;
    done.entry = a;
    // The range 500000 to 2500000 spans 2,000,000 units, which the plan below counts as two
    // seconds.
    done.edits.cutTimeRange_start = 500000;
    done.edits.cutTimeRange_stop = 2500000;
    done.edits.isTrimFanxuan = false;
    done.edits.clipRect = QRectF(10, 20, 100, 80);
    done.edits.convertCropSize = RECT{10, 20, 210, 140};
    done.edits.convertRateAngle = 90;
    done.edits.keepAspectratio = true;
    done.edits.brightness = 12;
    done.edits.contrast = -5;
    done.edits.saturation = 30;
    done.edits.volume = 1.5;
    done.edits.effectTypes = {3, 9};
    done.applyToAll = 0;
    done.edits.hFlip = 1;
    done.edits.vFlip = 0;
    done.edits.waterParam.waterType = WaterParam::Text;
    done.edits.waterParam.waterText = "mark";
    done.edits.subtitleParam.subtitlePath = "/tmp/x.srt";
    // Writes the hand-back into done.entry, then plans the row again.
    view->windows->storeEntryEdits(done);

    EXPECT_EQ(a->cutTimeRange_start, 500000);
    EXPECT_EQ(a->cutTimeRange_stop, 2500000);
    EXPECT_EQ(a->clipRect, QRectF(10, 20, 100, 80));
    EXPECT_EQ(a->convertCropSize.right, 210);
    EXPECT_EQ(a->convertRateAngle, 90);
    EXPECT_TRUE(a->keepAspectratio);
    EXPECT_EQ(a->brightness, 12);
    EXPECT_EQ(a->contrast, -5);
    EXPECT_EQ(a->saturation, 30);
    EXPECT_EQ(a->volume, 1.5);
    EXPECT_EQ(a->effectTypes, QList<int32_t>({3, 9}));
    EXPECT_EQ(a->hFlip, 1);
    EXPECT_EQ(a->waterParam.waterText, "mark");
    EXPECT_EQ(a->subtitleParam.subtitlePath, "/tmp/x.srt");
    // Copies of its own: what the hand-back held changes nothing later.
    done.edits.waterParam.waterText = "changed later";
    done.edits.subtitleParam.subtitlePath = "/tmp/later.srt";
    EXPECT_EQ(a->waterParam.waterText, "mark");
    EXPECT_EQ(a->subtitleParam.subtitlePath, "/tmp/x.srt");
    // Two kept seconds at 928 kbit/s.
    EXPECT_DOUBLE_EQ(targetPlan(*a, view->targetSettings).fileSize, 2.0 * 928 * 0.125);
    EXPECT_EQ(rowOf(0)->targetLabels().timeLength->text(), "00:00:02");
    EXPECT_EQ(rowOf(0)->targetLabels().videoSize->text(), "232.0 KB");
    // Without apply-to-all the other file keeps its own values.
    EXPECT_EQ(b->brightness, 7);
    EXPECT_TRUE(b->effectTypes.isEmpty());

    // Cutting the range out keeps the rest; apply-to-all passes volume,
    // picture values and effects to every file, and nothing else.
    done.edits.isTrimFanxuan = true;
    // The second store sets isTrimFanxuan, so the plan drops the two seconds from the source
    // duration instead of keeping only them.
    done.applyToAll = EditResult::kApplyToAllVideos;
    view->windows->storeEntryEdits(done);
    EXPECT_DOUBLE_EQ(targetPlan(*a, view->targetSettings).fileSize,
                     (double(a->sourceData.duration) - 2.0) * 928 * 0.125);
    EXPECT_EQ(b->brightness, 12);
    EXPECT_EQ(b->contrast, -5);
    EXPECT_EQ(b->saturation, 30);
    EXPECT_EQ(b->volume, 1.5);
    EXPECT_EQ(b->effectTypes, QList<int32_t>({3, 9}));
    // Cut range, rotation, flip and watermark do not reach b.
    EXPECT_EQ(b->cutTimeRange_stop, 0);
    EXPECT_EQ(b->convertRateAngle, 0);
    EXPECT_EQ(b->hFlip, 0);
    EXPECT_EQ(b->waterParam.waterType, WaterParam::None);

    // An entry no longer listed takes nothing and gives nothing to the others.
    view->deleteEntry(b);
    done.entry = b;
    done.edits.brightness = 99;
    view->windows->storeEntryEdits(done);
    EXPECT_EQ(a->brightness, 12);
    EXPECT_EQ(b->brightness, 12);
}

TEST_F(FileListTest, ManyRowsScrollAndTheChosenOneIsShown)
{
    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << copy(fixtures::h264AacMp4(), QStringLiteral("clip%1.mp4").arg(i));
    addThroughPanel(paths);
    QCoreApplication::processEvents();
    QScrollArea* scroll = insides::listScrollArea(view);
    // At least 120 px per row for eight rows.
    EXPECT_GE(table()->height(), 8 * 120);
    EXPECT_EQ(table()->width(), scroll->viewport()->width());
    // The last row, chosen after adding, lies inside the visible part.
    const QRect visible(QPoint(0, -table()->y()), scroll->viewport()->size());
    EXPECT_TRUE(visible.contains(insides::placeOfRow(view, 7)));
}

namespace {
// Qt's own open panel, with every other question answered by the script.
class RealOpenPanel : public Dialogs {
public:
    // qt_ takes what Dialogs::shared() returns while the shared slot is cleared. Only then is this
    // object installed; capturing after setShared(this) would make qt_ point back here and
    // runOpenPanel would call itself.
    RealOpenPanel(Dialogs& script) : script_(script)
    {
        Dialogs::setShared(nullptr);
        qt_ = &Dialogs::shared();
        Dialogs::setShared(this);
    }
    // Puts the script back as the shared dialogs when the test ends.
    ~RealOpenPanel() override { Dialogs::setShared(&script_); }

    // The only question sent to Qt's dialogs; the methods below pass every other question to the
    // script.
    QStringList runOpenPanel(QWidget* parent, const OpenPanelOptions& options) override
    {
        return qt_->runOpenPanel(parent, options);
    }
    QString runSavePanel(QWidget* parent, const SavePanelOptions& options) override
    {
        return script_.runSavePanel(parent, options);
    }
    void beginAlertSheet(QWidget* window, const AlertOptions& options, std::function<void(int)> completion) override
    {
        script_.beginAlertSheet(window, options, std::move(completion));
    }
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override
    {
        return script_.chooseColor(parent, initial);
    }
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override
    {
        return script_.chooseFont(parent, initial);
    }

private:
    Dialogs& script_;
    Dialogs* qt_ = nullptr;
};

// Returns the first visible top-level window of the given type, or nullptr.
template <typename Window>
Window* shownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}
}  // namespace

TEST_F(FileListTest, NameOfAnotherTypeTypedIntoThePanelIsRefusedWithTheAlert)
{
    write("clip.xyz", "x");
    RealOpenPanel panels(dialogs);
    bool openEnabled = false;
    bool leftOpen = false;
    // Runs once the click below has opened the real panel and its modal run has started.
    QTimer::singleShot(0, [&] {
        auto* panel = shownWindow<QFileDialog>();
        if (!panel)
            return;
        // As a user would: once the panel has listed the folder.
        bool listed = false;
        // Typing a name before the folder is listed may not resolve against it. The directory
        // paths are compared through QFileInfo so that different spellings of one folder match.
        if (auto* model = panel->findChild<QFileSystemModel*>())
            QObject::connect(model, &QFileSystemModel::directoryLoaded, panel, [&](const QString& path) {
                listed = listed || QFileInfo(path) == QFileInfo(folder.path());
            });
        panel->setDirectory(folder.path());
        waitFor([&] { return listed; }, 10000);
        // The panel's name field is found by its object name.
        auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(name, "clip.xyz");
        // The Open button is enabled for the xyz name, because the panel allows other types.
        openEnabled = panel->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->isEnabled();
        QTest::keyClick(name, Qt::Key_Return);
        // Checks on the next turn whether Return already closed the panel; reject closes it in any
        // case so the click returns.
        QTimer::singleShot(0, panel, [&, panel] {
            leftOpen = panel->isVisible();
            panel->reject();
        });
    });
    clickLikeUser(view->bottomBar->state()._addFileBtn, QPoint(12, 12));
    EXPECT_TRUE(openEnabled);
    EXPECT_FALSE(leftOpen);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // Only the type part appears: the name was refused by the list, not by the panel.
    EXPECT_EQ(dialogs.alerts[0].informativeText, "xyz " + mainText("File_Type_Error"));
    EXPECT_TRUE(listedNames().isEmpty());
}

TEST_F(FileListTest, PressBelowTheLastRowChoosesTheFirstRow)
{
    addThroughPanel({copy(fixtures::audioWithCover(), "song.mp3"), copy(fixtures::h264AacMp4(), "clip.mp4")});
    ASSERT_EQ(view->files->selectedRow(), 1);
    ASSERT_EQ(clickableItems(), kAllTools);
    // Two rows plus 20 px, which lies below the last row but still inside the viewport.
    const QPoint below(table()->width() / 2, 2 * CustomTableCellView::kRowHeight + 20);
    ASSERT_LT(below.y(), insides::listScrollArea(view)->viewport()->height());
    // Below the last row: no row view lies there.
    for (CustomTableCellView* shown : insides::shownRows(view))
        ASSERT_FALSE(shown->geometry().contains(below)) << shown->row();

    // A press on empty table space chooses row 0, the song.
    clickLikeUser(table(), below);
    EXPECT_EQ(view->files->selectedRow(), 0);
    EXPECT_TRUE(rowOf(0)->selected());
    EXPECT_FALSE(rowOf(1)->selected());
    // Row 0 is the sound file, so only Add and Trim are offered.
    EXPECT_EQ(clickableItems(), kAddAndTrim);  // the tools of the sound file in row 0
}

TEST_F(FileListTest, PlayerInFullScreenLeavesTheMainWindowUsable)
{
    const QString source = fixtures::h264AacMp4();
    addThroughPanel({copy(source, "a.mp4"), copy(source, "b.mp4")});
    QPointer<PlayerWindController> player;
    // Runs inside the player's modal run; switching to full screen ends that run, so the click
    // below returns with the player still open.
    QTimer::singleShot(0, [&] {
        player = shownWindow<PlayerWindController>();
        if (player)
            player->fullScreenBtn->click();  // ends the player's modal run
    });
    CustomTableCellView* row = rowOf(1);
    clickLikeUser(row->playBtn, row->playBtn->rect().center());
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isFullScreen());
    EXPECT_TRUE(view->windows->_isPlayVideo);
    // In full screen the player is not modal, so the main window still takes input.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A press on the main window's list reaches it.
    clickLikeUser(table(), QPoint(400, 10));
    EXPECT_EQ(view->files->selectedRow(), 0);

    // Leaving full screen makes the player modal again until it closes.
    bool modalAgain = false;
    // Runs inside the modal run that starts again when full screen is left: it checks the player
    // is modal again, then closes it.
    QTimer::singleShot(0, [&] {
        modalAgain = QApplication::activeModalWidget() == player.data();
        player->close();
    });
    player->fullScreenBtn->click();
    EXPECT_TRUE(modalAgain);
    EXPECT_TRUE(waitFor([&] { return !view->windows->_isPlayVideo; }, 10000));
}
