// The edit window on the real player: a kept range played from its start
// ends stopped at the left handle and stays stopped; a flip and a turn show
// in the view once the player drew their version; and a screenshot of every
// tab (gallery/edit-window-<tab>.png beside the test executable).
#include "common/AnsweringDialogs.h"
#include "common/MediaFixtures.h"
#include "common/PictureCompare.h"
#include "controls/ImageView.h"
#include "editor/EditVideoWindowController.h"
#include "foundation/Screen.h"
#include "common/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct EditWindowRealPlayer : ::testing::Test {
    AnsweringDialogs dialogs;
    FileList files;
    int closebacks = 0;

    void SetUp() override { setMainScreenSizeForTesting(QSizeF(1440, 900)); }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMainScreenSizeForTesting(std::nullopt);
    }

    EditVideoWindowController* open(const QString& path, qint64 start, qint64 stop)
    {
        auto entry = std::make_shared<SimpleData>();
        entry->path = path;
        entry->sourceData.exist = 1;
        entry->sourceData.width = 160;
        entry->sourceData.height = 120;
        entry->sourceData.fps = 25;
        files = {entry};
        auto* edit = new EditVideoWindowController();
        edit->videostream = 1;
        edit->filePath = path;
        edit->edits.cutTimeRange_start = start;
        edit->edits.cutTimeRange_stop = stop;
        edit->fileList = files;
        edit->closebackBlock = [this] { ++closebacks; };
        edit->showWindow();
        return edit;
    }
};

}  // namespace

TEST_F(EditWindowRealPlayer, KeptRangePlaysOnceAndEndsAtItsStart)
{
    EditVideoWindowController* edit = open(fixtures::greySecondsMp4(), 500000, 2000000);
    ASSERT_NEAR(edit->playback.durationMicroseconds(), 10000000, 50000);
    // Play from the file's start: the window pulls playback to the range.
    edit->playback.seekToMicroseconds(0);
    edit->action_playPauseBtn();
    ASSERT_TRUE(edit->playback.isPlaying());
    qint64 lowest = INT64_MAX, highest = 0;
    const bool ended = waitFor(
        [&] {
            if (edit->playback.isPlaying() && edit->playback.currentMicroseconds() > 0) {
                lowest = std::min(lowest, edit->playback.currentMicroseconds());
                highest = std::max(highest, edit->playback.currentMicroseconds());
            }
            return !edit->playback.isPlaying();
        },
        15000);
    ASSERT_TRUE(ended);
    // It played past the left handle and stopped within about a tick after the right one.
    EXPECT_GE(highest, 1500000);
    EXPECT_LE(highest, 3000000);
    EXPECT_EQ(edit->playback.observeTimer(), nullptr);
    EXPECT_TRUE(waitFor([&] { return std::abs(edit->playback.currentMicroseconds() - 500000) <= 40000; }, 3000))
        << edit->playback.currentMicroseconds();
    // A second later it is still stopped at the left handle.
    settle(1000);
    EXPECT_FALSE(edit->playback.isPlaying());
    EXPECT_NEAR(edit->playback.currentMicroseconds(), 500000, 40000);
    edit->close();
    EXPECT_EQ(closebacks, 1);
}

TEST_F(EditWindowRealPlayer, ScreenshotOfEveryTab)
{
    EditVideoWindowController* edit = open(fixtures::h264AacMp4(), 500000, 2500000);
    ASSERT_TRUE(waitFor([&] { return edit->isVisible(); }, 2000));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    struct Tab {
        const char* name;
        void (ToolTabs::*action)(WQCustomButton*);
    };
    const Tab tabs[] = {
        {"trim", &ToolTabs::actiontrimItem},
        {"rotate", &ToolTabs::actionRotateItem},
        {"crop", &ToolTabs::actionCropItem},
        {"effect", &ToolTabs::actionEffectItem},
        {"watermark", &ToolTabs::actionWaterItem},
        {"subtitle", &ToolTabs::actionSubtitleItem},
    };
    for (const Tab& tab : tabs) {
        (edit->tabs->*tab.action)(nullptr);
        // Let the player's first picture arrive.
        QElapsedTimer clock;
        clock.start();
        waitFor([&] { return clock.elapsed() > 300; }, 1000);
        const QImage shot = edit->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(1252, 644));
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/edit-window-%1.png").arg(tab.name)));
    }
    // The trim panel's time boxes with their steppers, twice as large.
    edit->tabs->actiontrimItem(nullptr);
    QWidget* boxes = edit->panels.trim->state().trimTimeBackImageV;
    const QImage panel = edit->panels.trim->trimView()->grab(boxes->geometry().adjusted(-10, -10, 10, 10)).toImage();
    EXPECT_TRUE(panel.scaled(panel.size() * 2).save(folder + QStringLiteral("/trim-time-boxes.png")));
    edit->close();
}

// A flip and a quarter turn while paused: the window goes on at once, and
// once the player's view shows the version of the edits last asked for, the
// picture shown is the one asked for.
TEST_F(EditWindowRealPlayer, AFlipAndATurnShowOnceThePlayerDrewTheirVersion)
{
    EditVideoWindowController* edit = open(fixtures::h264AacMp4(), 0, 1000000);
    edit->tabs->actionRotateItem(nullptr);
    MoviePlayerControl* player = edit->wqPlayer();
    ASSERT_TRUE(player);
    QWidget* view = player->view();
    const auto drawn = [&] { return player->shownPictureVersion() == player->pictureVersion(); };
    const auto shown = [&] { return view->grab().toImage(); };
    ASSERT_TRUE(waitFor([&] { return drawn() && shown().pixelColor(view->width() / 2, view->height() / 2) != Qt::black; }));
    const QImage upright = shown();
    const auto press = [&](WQCustomButton* button) {
        const uint64_t before = player->pictureVersion();
        button->setSelected(true);
        edit->panels.rotate->actionMouseUpForCustomButtonBlock(button);
        EXPECT_GT(player->pictureVersion(), before);
        ASSERT_TRUE(waitFor(drawn));
    };
    press(edit->panels.rotate->state().horizontal_mirrorBtn);
    EXPECT_GE(psnr(shown(), upright.mirrored(true, false)), 30.0);
    press(edit->panels.rotate->state().horizontal_mirrorBtn);
    EXPECT_GE(psnr(shown(), upright), 30.0);
    // Turned, the landscape picture stands upright in the view: black at the sides.
    press(edit->panels.rotate->state().right_ratioBtn);
    const QImage turned = shown();
    EXPECT_EQ(turned.pixelColor(5, turned.height() / 2), QColor(Qt::black));
    EXPECT_NE(turned.pixelColor(turned.width() / 2, turned.height() / 2), QColor(Qt::black));
    edit->close();
}
