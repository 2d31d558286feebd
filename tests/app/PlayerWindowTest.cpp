// The player window driven against a fake movie player, and once against
// the real one for a screenshot (gallery/player-window.png).
#include "app/PlayerImageButton.h"
#include "app/PlayerWindController.h"
#include "app/QEBookmark.h"
#include "common/AnsweringDialogs.h"
#include "common/MediaFixtures.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"
#include "foundation/Screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What every fake player was told, in order.
struct PlayerLog {
    // Paths passed to each fake's constructor, in the order the fakes were made.
    QStringList opened;
    int plays = 0;
    int pauses = 0;
    int stops = 0;
    int closes = 0;
    // The seconds of each seekTime call, including the seek to 0 that opening a file makes.
    QList<double> seeks;
    // Every gain passed to SetVolume. The tests read the last one to see the current volume.
    QList<double> volumes;
    QList<SUBTITLE_PARAM> subtitles;
};

class FakePlayer : public MoviePlayerControl {
public:
    // Sizes its own view to the frame the window asks for. A path ending in ".m4a" makes it report
    // no video stream.
    FakePlayer(PlayerLog& log, const QString& path, const QRectF& frame) : log_(log), view_(new QWidget)
    {
        log_.opened << path;
        view_->setGeometry(frame.toRect());
        video = !path.endsWith(QStringLiteral(".m4a"));
    }
    // view_ is a QPointer, so if its view was deleted elsewhere, data() is null and the delete
    // does nothing.
    ~FakePlayer() override { delete view_.data(); }

    QWidget* view() const override { return view_.data(); }
    bool isStreamVideo() const override { return video; }
    void setPlayerDidEndBlock(std::function<void()> block) override { endBlock = std::move(block); }
    void play() override { ++log_.plays; }
    void pause() override { ++log_.pauses; }
    void stop() override { ++log_.stops; }
    // Also moves current, so currentTime() reports the position that was sought.
    void seekTime(const MediaTime& time) override
    {
        log_.seeks << time.seconds();
        current = time.seconds();
    }
    MediaTime currentTime() const override { return MediaTime::fromSeconds(current); }
    MediaTime duration() const override { return MediaTime::fromSeconds(length); }
    void SetVolume(double volume) override { log_.volumes << volume; }
    void SetSubtitle(SUBTITLE_PARAM param) override { log_.subtitles << param; }
    // Writes width and height even for a null picture, and then returns -1 with the pixels
    // untouched. Otherwise it copies the picture's bytes in premultiplied ARGB32 and returns 0.
    int32_t Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>* pixels) override
    {
        *width = picture.width();
        *height = picture.height();
        if (picture.isNull())
            return -1;
        const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        pixels->assign(premultiplied.constBits(), premultiplied.constBits() + premultiplied.sizeInBytes());
        return 0;
    }
    void closePlayer() override { ++log_.closes; }

    bool video = true;
    // 100 seconds, so a window at position 0 shows "00:01:40" as its end time.
    double length = 100;
    // Tests set this and then call changePlayer() to stand in for a timer tick at that position.
    double current = 0;
    QImage picture;
    // Kept so a test can call it to act as the player reaching its end.
    std::function<void()> endBlock;

private:
    // A reference, so the log must outlive every fake made from it; the fixture holds both.
    PlayerLog& log_;
    QPointer<QWidget> view_;
};

// Loads a named image from the application bundle to compare button images with.
QImage resource(const char* relative) { return bundleImage(QString::fromUtf8(relative)); }

struct PlayerWindow : ::testing::Test {
    PlayerLog log;
    // Raw pointers: each fake is handed to its window as a unique_ptr, so an entry can dangle once
    // its window is gone.
    QList<FakePlayer*> players;  // every fake made, the last one current
    FileList files;
    int closebacks = 0;
    // The calls to storeEditsBlock, recorded before each edit is applied.
    QList<EditResult> handedBack;  // what the window handed back to the list's owner
    QTemporaryDir dir;

    // The window's centred position is computed from this 1440x900 screen.
    void SetUp() override { setMainScreenSizeForTesting(QSizeF(1440, 900)); }
    void TearDown() override { setMainScreenSizeForTesting(std::nullopt); }

    FakePlayer& player() { return *players.last(); }

    // Creates each file empty in the temporary folder, so the paths point to files that exist.
    void addFiles(const QStringList& names)
    {
        for (const QString& name : names) {
            auto entry = std::make_shared<SimpleData>();
            entry->path = dir.filePath(name);
            entry->name = name;
            QFile(entry->path).open(QIODevice::WriteOnly);
            files << entry;
        }
    }

    // Opens the window on entry `index`, shown but without a modal run, as
    // runModal leaves it while it runs.
    QPointer<PlayerWindController> open(int index, double volume = 1.0)
    {
        // loadWindow builds the controls and opens the first player before the window is shown.
        auto* window = makeWindow(index, volume);
        window->loadWindow();
        window->show();
        return window;
    }

    PlayerWindController* makeWindow(int index, double volume)
    {
        // Every player the window opens comes from this factory: a fake filled with one green
        // shade and recorded as the current player.
        auto* window = new PlayerWindController([this](const QString& path, const QRectF& frame) {
            auto fake = std::make_unique<FakePlayer>(log, path, frame);
            fake->picture = QImage(64, 48, QImage::Format_ARGB32);
            fake->picture.fill(QColor(10, 200, 30));
            players << fake.get();
            return fake;
        });
        window->fileList = files;
        window->fileIndex = index;
        window->filePath = files[index]->path;
        window->volume = volume;
        // Counts the window's close callbacks, so the tests can check it calls back exactly once.
        window->closebackBlock = [this] { ++closebacks; };
        // The list's owner stores what comes back into the entry named.
        window->storeEditsBlock = [this](const EditResult& result) {
            handedBack << result;
            // Only an entry still in the list takes the edits, matched by shared pointer.
            if (files.contains(result.entry))
                result.entry->edits = result.edits;
        };
        return window;
    }

    // Sending the deferred deletes lets deleteLater'd windows be destroyed, so QPointer guards
    // become null.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(PlayerWindow, OpensCentredAndPausedAtTheStart)
{
    addFiles({"one.mp4", "two.mp4"});
    QPointer<PlayerWindController> window = open(1);
    // 1025 x 720, centred: (1440 - 1025) / 2 = 207.5 rounds to 208.
    EXPECT_EQ(window->geometry(), QRect(208, 90, 1025, 720));
    EXPECT_EQ(window->windowTitle(), "two.mp4");
    EXPECT_EQ(log.opened, QStringList{files[1]->path});
    // Opening seeks to 0 and sets the volume once each, and does not start playing.
    EXPECT_EQ(log.seeks, QList<double>{0.0});
    EXPECT_EQ(log.volumes, QList<double>{1.0});
    EXPECT_EQ(log.plays, 0);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->observeTimer(), nullptr);
    EXPECT_DOUBLE_EQ(window->playertTotalTime, 100.0);
    // The volume runs from 0 to 2, and the slider shows half of it, so a gain of 1.0 sits at 0.5.
    EXPECT_FLOAT_EQ(window->volumeSlider->progress(), 0.5f);
    EXPECT_FLOAT_EQ(window->cureentTimeSlider->progress(), 0.0f);
    EXPECT_EQ(window->startTimeLabel->text(), "00:00:00");
    // The end label shows the time left, which at position 0 is the whole 100 s.
    EXPECT_EQ(window->endTimeLabel->text(), "00:01:40");
    EXPECT_EQ(window->playPauseBtn->image(), resource("Brisvale.bundle/playImages/播放默认.png"));
    EXPECT_FALSE(window->playPauseBtn->image().isNull());
    EXPECT_TRUE(window->subtitleBtn->isHidden());
    // The player's view fills the player area.
    EXPECT_EQ(player().view()->parentWidget(), window->wqPlayerView);
    EXPECT_EQ(player().view()->geometry(), window->wqPlayerView->rect());

    // The sliders sit between their labels and buttons, with thin tracks.
    const QRectF start = upFrame(window->startTimeLabel);
    const QRectF end = upFrame(window->endTimeLabel);
    // The slider starts 5 after the start label and 8 above it, and it is 10 narrower than the gap
    // between the labels.
    EXPECT_EQ(upFrame(window->cureentTimeSlider),
              QRectF(start.x() + start.width() + 5, start.y() - 8, end.x() - (start.x() + start.width()) - 10, 31));
    EXPECT_EQ(upFrame(window->cureentTimeSlider->progressBackView()),
              QRectF(0, 14, window->cureentTimeSlider->width(), 3));
    EXPECT_EQ(upFrame(window->cureentTimeSlider->tickMarkView()).size(), QSizeF(20, 20));
    EXPECT_EQ(upFrame(window->volumeSlider->tickMarkView()).size(), QSizeF(6, 13));
    window->close();
}

TEST_F(PlayerWindow, VolumeSliderStartsAtHalfTheGain)
{
    addFiles({"one.mp4"});
    for (double volume : {0.0, 0.4, 2.0}) {
        QPointer<PlayerWindController> window = open(0, volume);
        // For the three gains, 0, 0.4 and 2.0 give progress 0, 0.2 and 1.
        EXPECT_FLOAT_EQ(window->volumeSlider->progress(), float(volume / 2));
        EXPECT_EQ(log.volumes.last(), volume);
        window->close();
    }
}

TEST_F(PlayerWindow, TimeTexts)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are cut, not rounded, so 59.99 gives 59. Negative values show as zero, and hours can
    // exceed two digits: 360000 s is 100 h.
    const Case cases[] = {{0, "00:00:00"},    {59.99, "00:00:59"}, {60, "00:01:00"},     {3725.4, "01:02:05"},
                          {3600, "01:00:00"}, {-3, "00:00:00"},    {360000, "100:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerWindController::timeText(c.seconds), c.text) << c.seconds;
    // The fourth argument does not appear in the text.
    EXPECT_EQ(PlayerWindController::retrnTimeToStr(1, 2, 5, 40), "01:02:05");
}

TEST_F(PlayerWindow, SeekSliderSeeksAndWritesBothTimes)
{
    addFiles({"one.mp4"});
    QPointer<PlayerWindController> window = open(0);
    // Half of the 100 s seeks to 50, and both labels then read 50: 50 gone and 50 left.
    window->actionProgressForProgressSliderBlock(window->cureentTimeSlider, 0.5f);
    EXPECT_DOUBLE_EQ(log.seeks.last(), 50.0);
    EXPECT_EQ(window->startTimeLabel->text(), "00:00:50");
    EXPECT_EQ(window->endTimeLabel->text(), "00:00:50");
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(log.plays + log.pauses, 0);
    // Releasing the seek slider changes nothing more.
    const int seeks = log.seeks.size();
    // Releasing the seek slider makes no further seek.
    window->actionMouseUpForProgressSliderBlock(window->cureentTimeSlider, 0.5f);
    EXPECT_EQ(log.seeks.size(), seeks);
    window->close();
}

TEST_F(PlayerWindow, PlayPauseRunsThePositionTimer)
{
    addFiles({"one.mp4"});
    QPointer<PlayerWindController> window = open(0);
    // Playing starts a 200 ms position timer, which pausing destroys.
    window->playPauseBtn->click();
    EXPECT_TRUE(window->isPlaying());
    EXPECT_EQ(log.plays, 1);
    ASSERT_NE(window->observeTimer(), nullptr);
    EXPECT_TRUE(window->observeTimer()->isActive());
    EXPECT_EQ(window->observeTimer()->interval(), 200);
    EXPECT_EQ(window->playPauseBtn->image(), resource("Brisvale.bundle/playImages/暂停默认.png"));

    player().current = 25;
    // At 25 of 100 s the slider is at 0.25, and the end label shows the 75 s left.
    window->changePlayer();
    EXPECT_FLOAT_EQ(window->cureentTimeSlider->progress(), 0.25f);
    EXPECT_EQ(window->startTimeLabel->text(), "00:00:25");
    EXPECT_EQ(window->endTimeLabel->text(), "00:01:15");

    window->playPauseBtn->click();
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(log.pauses, 1);
    EXPECT_EQ(window->observeTimer(), nullptr);
    EXPECT_EQ(window->playPauseBtn->image(), resource("Brisvale.bundle/playImages/播放默认.png"));
    window->close();
}

TEST_F(PlayerWindow, VolumeButtonsAndSlider)
{
    addFiles({"one.mp4"});
    QPointer<PlayerWindController> window = open(0);
    // The lower button sets the gain to 0 and the upper one to 2, the top of the range.
    window->volumeLower->click();
    EXPECT_EQ(log.volumes.last(), 0.0);
    EXPECT_EQ(window->volume, 0.0);
    EXPECT_FLOAT_EQ(window->volumeSlider->progress(), 0.0f);
    window->volumeUpper->click();
    EXPECT_EQ(log.volumes.last(), 2.0);
    EXPECT_FLOAT_EQ(window->volumeSlider->progress(), 1.0f);
    // The slider's progress is doubled into a gain, so 0.25 gives 0.5. Both dragging and releasing
    // set the volume; the release at 0.75 gives 1.5.
    window->actionProgressForProgressSliderBlock(window->volumeSlider, 0.25f);
    EXPECT_EQ(log.volumes.last(), 0.5);
    window->actionMouseUpForProgressSliderBlock(window->volumeSlider, 0.75f);
    EXPECT_EQ(log.volumes.last(), 1.5);
    // The file's own volume is left alone.
    EXPECT_EQ(files[0]->volume, 1.0);
    window->close();
}

TEST_F(PlayerWindow, PreviousAndNextStopAtTheEndsOfTheList)
{
    struct Case {
        int count;
        int index;
        bool previous;
        int expectedIndex;  // -1: nothing happens
    };
    // Stepping past either end of the list does nothing, while a step inside it moves by one.
    const Case cases[] = {{1, 0, true, -1},  {1, 0, false, -1}, {3, 0, true, -1},
                          {3, 2, false, -1}, {3, 2, true, 1},   {3, 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " files at " << c.index << (c.previous ? " previous" : " next"));
        files.clear();
        // Resetting the log and the fakes gives each case a clean record. The previous case's
        // fakes are gone with its window.
        log = {};
        players.clear();
        QStringList names;
        for (int i = 0; i < c.count; ++i)
            names << QStringLiteral("f%1.mp4").arg(i);
        addFiles(names);
        QPointer<PlayerWindController> window = open(c.index);
        // Playing before the step lets the test see whether the old player is stopped.
        window->playPauseBtn->click();  // playing when stepping
        FakePlayer* first = &player();
        (c.previous ? window->leftPlayBtn : window->rightPlayBtn)->click();
        if (c.expectedIndex < 0) {
            EXPECT_EQ(log.opened.size(), 1);
            EXPECT_EQ(window->fileIndex, c.index);
            EXPECT_EQ(log.stops, 0);
        } else {
            EXPECT_EQ(log.opened.size(), 2);
            EXPECT_EQ(log.opened.last(), files[c.expectedIndex]->path);
            EXPECT_EQ(window->fileIndex, c.expectedIndex);
            EXPECT_EQ(window->filePath, files[c.expectedIndex]->path);
            EXPECT_EQ(log.stops, 1);
            // A step stops and then closes the old player once, and a new fake is made for the new
            // file.
            EXPECT_EQ(log.closes, 1);  // the old player was closed before it went
            EXPECT_NE(&player(), first);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("f%1.mp4").arg(c.expectedIndex));
            // The new file starts paused at 0.
            EXPECT_FALSE(window->isPlaying());
            EXPECT_EQ(window->observeTimer(), nullptr);
            EXPECT_FLOAT_EQ(window->cureentTimeSlider->progress(), 0.0f);
            EXPECT_EQ(window->playPauseBtn->image(), resource("Brisvale.bundle/playImages/播放默认.png"));
            EXPECT_EQ(log.seeks.last(), 0.0);
        }
        window->close();
        // Deletes the closed window before the next case clears what it pointed to.
        settle();
    }
}

TEST_F(PlayerWindow, EndOfPlaybackGoesBackToTheStartPaused)
{
    addFiles({"one.mp4"});
    QPointer<PlayerWindController> window = open(0);
    window->playPauseBtn->click();
    player().current = 100;
    window->changePlayer();
    // The end callback stops the player, seeks to 0, and leaves it paused with no timer.
    player().endBlock();
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(log.seeks.last(), 0.0);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->observeTimer(), nullptr);
    EXPECT_EQ(window->playPauseBtn->image(), resource("Brisvale.bundle/playImages/播放默认.png"));
    // The slider and labels keep the last tick's values.
    EXPECT_FLOAT_EQ(window->cureentTimeSlider->progress(), 1.0f);
    EXPECT_EQ(window->startTimeLabel->text(), "00:01:40");
    window->close();
}

TEST_F(PlayerWindow, SoundOnlyFileHasNoPictureButtonsUntilAFileWithAPicture)
{
    addFiles({"song.m4a", "clip.mp4"});
    QPointer<PlayerWindController> window = open(0);
    // The ".m4a" fake reports no video, so the snapshot, full-screen and subtitle buttons are
    // disabled.
    EXPECT_FALSE(window->carameraBtn->isEnabled());
    EXPECT_FALSE(window->fullScreenBtn->isEnabled());
    EXPECT_FALSE(window->subtitleBtn->isEnabled());
    window->rightPlayBtn->click();
    // Stepping to the video file enables the snapshot and full-screen buttons again.
    EXPECT_TRUE(window->carameraBtn->isEnabled());
    EXPECT_TRUE(window->fullScreenBtn->isEnabled());
    window->close();
}

TEST_F(PlayerWindow, SnapshotIsSavedInTheFormatItsNameSays)
{
    addFiles({"one.mp4"});
    AnsweringDialogs dialogs;
    QPointer<PlayerWindController> window = open(0);
    struct Case {
        QString name;
        QString savedAs;
        QByteArray format;
    };
    // The extension is matched without regard to case. A name without one gets ".png" added and is
    // saved as PNG.
    const Case cases[] = {
        {"a.png", "a.png", "png"}, {"b.jpg", "b.jpg", "jpeg"}, {"c", "c.png", "png"}, {"d.JPEG", "d.JPEG", "jpeg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        dialogs.saveAnswers.enqueue(dir.filePath(c.name));
        window->carameraBtn->click();
        QImageReader reader(dir.filePath(c.savedAs));
        // The reader detects the format from the file's content, so the bytes must match the name.
        EXPECT_EQ(reader.format(), c.format);
        const QImage saved = reader.read();
        EXPECT_EQ(saved.size(), QSize(64, 48));
        // The green value of 200 is the fill the factory gives each fake's picture.
        EXPECT_EQ(saved.pixelColor(10, 10).green(), 200);
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());

    // The panel: its texts, a time-stamped name and, without access to the
    // file's folder, the output folder in the Movies folder, made for it.
    ASSERT_FALSE(dialogs.savePanels.isEmpty());
    // Only the first panel is checked, which was opened before any folder access was granted.
    const SavePanelOptions& panel = dialogs.savePanels.first();
    EXPECT_EQ(panel.title, QString::fromUtf8("保存图片"));
    EXPECT_EQ(panel.message, QString::fromUtf8("选择图片保存地址"));
    // The suggested name is the date and time, as four-digit year-month-day_hour-minute-second.
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$").match(panel.nameFieldStringValue).hasMatch());
    EXPECT_EQ(panel.allowedFileTypes, (QStringList{"png", "jpg"}));
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    EXPECT_EQ(panel.directory, movies + "/Converted");
    // The output folder is created for the panel if it is missing.
    EXPECT_TRUE(QFileInfo(panel.directory).isDir());

    // With access to the file's folder, the panel starts there.
    ASSERT_TRUE(QEBookmark::defaultShareBookmark().saveOpenFileToBookmarkWithFilePath(dir.path()));
    // With a bookmark for the folder, the panel starts in the file's own folder.
    window->carameraBtn->click();
    EXPECT_EQ(dialogs.savePanels.last().directory, dir.path());
    // Removing the bookmark keeps later tests from starting in this folder.
    QEBookmark::defaultShareBookmark().removeFileBookmarkInfoWithFilePath(dir.path());
    window->close();
}

TEST_F(PlayerWindow, SnapshotThatCannotBeSavedIsTold)
{
    addFiles({"one.mp4"});
    AnsweringDialogs dialogs;
    QPointer<PlayerWindController> window = open(0);
    // A missing folder and an unknown format both fail, with one alert each and no file written.
    for (const QString& name : {dir.filePath("missing/a.png"), dir.filePath("b.nosuchformat")}) {
        SCOPED_TRACE(name.toStdString());
        dialogs.alerts.clear();
        dialogs.saveAnswers.enqueue(name);
        window->carameraBtn->click();
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_EQ(dialogs.alerts.first().messageText, "The snapshot could not be saved.");
        EXPECT_FALSE(QFileInfo::exists(name));
    }
    // Cancelling the panel writes nothing and says nothing.
    dialogs.alerts.clear();
    // No save answer is queued here.
    window->carameraBtn->click();
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    window->close();
}

TEST_F(PlayerWindow, SnapshotWithoutAPictureOpensNoPanel)
{
    addFiles({"one.mp4"});
    AnsweringDialogs dialogs;
    QPointer<PlayerWindController> window = open(0);
    // With a null picture, Snapshot returns -1, and no save panel opens.
    player().picture = QImage();
    window->carameraBtn->click();
    EXPECT_TRUE(dialogs.savePanels.isEmpty());
    window->close();
}

TEST_F(PlayerWindow, ClosingWhilePlayingCallsBackOnceAndStopsTheTimer)
{
    addFiles({"one.mp4"});
    PlayerWindController* window = makeWindow(0, 1.0);
    QPointer<PlayerWindController> guard(window);
    QPointer<QTimer> timer;
    // The zero timer fires inside runModal's loop, once the window is running modally.
    QTimer::singleShot(0, window, [&] {
        window->playPauseBtn->click();
        timer = window->observeTimer();
        window->close();
    });
    window->runModal();  // returns once the window stops the modal run
    EXPECT_EQ(closebacks, 1);
    EXPECT_EQ(log.plays, 1);
    // Closing while playing stops the player, then closes it, once each.
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(log.closes, 1);
    settle();
    // The timer is either deleted with the window or at least stopped.
    EXPECT_TRUE(timer.isNull() || !timer->isActive());
    // Closing deletes the window, and settle() flushes that deletion, so the guard is null.
    EXPECT_TRUE(guard.isNull());  // the window went with its closing
    // The deletion does not call back a second time.
    EXPECT_EQ(closebacks, 1);
}

TEST_F(PlayerWindow, ClosingWhilePausedDoesNotStop)
{
    addFiles({"one.mp4"});
    QPointer<PlayerWindController> window = open(0);
    window->close();
    EXPECT_EQ(closebacks, 1);
    // Closing while paused closes the player without stopping it first.
    EXPECT_EQ(log.stops, 0);
    EXPECT_EQ(log.closes, 1);
}

TEST_F(PlayerWindow, FullScreenEndsTheModalRunAndLeavingRunsItAgain)
{
    addFiles({"one.mp4"});
    PlayerWindController* window = makeWindow(0, 1.0);
    QPointer<PlayerWindController> guard(window);
    // The zero timer clicks full screen from inside the modal run.
    QTimer::singleShot(0, window, [window] { window->fullScreenBtn->click(); });
    window->runModal();  // entering full screen ends the opener's modal run
    // Ending the modal run for full screen leaves the window alive and makes no close callback.
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(window->isFull);
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->fullScreenBtn->image(), resource("Brisvale.bundle/playImages/缩小默认.png"));
    EXPECT_EQ(closebacks, 0);

    // Leaving runs the window modally again until it closes.
    bool leftFullScreen = false;
    // Queued before the click: leaving full screen runs the window modally again, so this fires
    // inside that run, checks the state and closes.
    QTimer::singleShot(0, window, [&] {
        leftFullScreen = !window->isFullScreen() && !window->isFull
                         && window->fullScreenBtn->image() == resource("Brisvale.bundle/playImages/放大默认.png");
        window->close();
    });
    window->fullScreenBtn->click();
    // The click returns only once the new modal run has ended with the close.
    EXPECT_TRUE(leftFullScreen);
    EXPECT_EQ(closebacks, 1);
    settle();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(PlayerWindow, SubtitleLoaderSetsTheEntrysSubtitle)
{
    addFiles({"one.mp4"});
    // A non-default brightness shows whether the handed-back edits keep the entry's other values.
    files[0]->brightness = 9;
    AnsweringDialogs dialogs;
    QPointer<PlayerWindController> window = open(0);
    // Two subtitle files are chosen, and the last one, b.ass, is the one used.
    dialogs.openAnswers.enqueue({dir.filePath("a.srt"), dir.filePath("b.ass")});
    window->actionAddSubtitle();
    // Handed back for the entry itself, with its other edits as they were.
    ASSERT_EQ(handedBack.size(), 1);
    // The window hands back one result, for this entry only.
    EXPECT_EQ(handedBack[0].entry, files[0]);
    EXPECT_EQ(handedBack[0].edits.brightness, 9);
    EXPECT_EQ(handedBack[0].applyToAll, 0);
    ASSERT_EQ(dialogs.openPanels.size(), 1);
    EXPECT_EQ(dialogs.openPanels.first().allowedFileTypes, (QStringList{"ass", "ssa", "srt"}));
    EXPECT_TRUE(dialogs.openPanels.first().allowsMultipleSelection);
    EXPECT_EQ(files[0]->subtitleParam.subtitlePath, dir.filePath("b.ass"));
    EXPECT_EQ(files[0]->subtitleParam.positon, -1);
    EXPECT_EQ(files[0]->subtitleParam.subtitleAlph, 1.0);
    ASSERT_EQ(log.subtitles.size(), 1);
    const SUBTITLE_PARAM& param = log.subtitles.first();
    // The path reaches the player as UTF-8 bytes. Position -1 is passed through from the entry's
    // setting.
    EXPECT_STREQ(param.subtitle_path, dir.filePath("b.ass").toUtf8().constData());
    EXPECT_EQ(param.position, -1);
    EXPECT_EQ(param.color, 0xFFFFFF00u);
    EXPECT_EQ(param.shadow_color, 0xFFFFFF00u);
    // An empty font path tells the player no font file was given.
    EXPECT_EQ(param.font_path[0], '\0');
    window->close();
}

// The window on a real file with the real player, saved for anyone to look at.
TEST_F(PlayerWindow, RealPlayerScreenshot)
{
    // An empty path means the fixture could not be made, so the test stops there.
    const QString path = fixtures::h264AacMp4();
    ASSERT_FALSE(path.isEmpty());
    auto entry = std::make_shared<SimpleData>();
    entry->path = path;
    files << entry;
    // The default constructor gives the window the real player instead of the fake factory.
    auto* window = new PlayerWindController;
    QPointer<PlayerWindController> guard(window);
    window->fileList = files;
    window->filePath = path;
    window->loadWindow();
    window->show();
    // Seeks the player to the middle, then sets the slider to show the same place.
    window->actionProgressForProgressSliderBlock(window->cureentTimeSlider, 0.5f);
    window->cureentTimeSlider->setProgress(0.5f);
    // Wait for the picture at the middle to reach the view.
    QWidget* view = window->wqPlayer()->view();
    const QImage first = view->grab().toImage();
    // Polls up to 300 times, about 10 ms each, until the view's picture changes from the first
    // grab.
    for (int i = 0; i < 300 && view->grab().toImage() == first; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    // The player must report 1.5 s, within 50 ms.
    EXPECT_NEAR(window->wqPlayer()->currentTime().seconds(), 1.5, 0.05);
    const QImage shot = window->grab().toImage();
    // Saves the screenshot in a gallery folder beside the test executable.
    const QString folder = QCoreApplication::applicationDirPath() + "/gallery";
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + "/player-window.png"));
    window->close();
    settle();
    EXPECT_TRUE(guard.isNull());
}
