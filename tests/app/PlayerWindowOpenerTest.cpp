// The player window opened from a row's play button: the subtitle its loader
// takes reaches that row's own entry through the main window, so that a
// later conversion uses it, and no other entry.
#include "MainWindowFixture.h"

#include "app/PlayerWindController.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/UserInput.h"

#include <QApplication>
#include <QTimer>

struct PlayerWindowOpener : MainWindowFixture {};

TEST_F(PlayerWindowOpener, SubtitleReachesTheRowsOwnEntry)
{
    const QString source = fixtures::h264AacMp4();
    addThroughPanel({copy(source, "a.mp4"), copy(source, "b.mp4")});
    ASSERT_EQ(view->files->entries().size(), 2);
    const SimpleDataPtr a = view->files->entries()[0];
    const SimpleDataPtr b = view->files->entries()[1];
    b->brightness = 9;
    const QString subtitle = write("b.srt", "1\n00:00:00,000 --> 00:00:01,000\nhello\n");
    dialogs.openAnswers.enqueue({subtitle});

    // Inside the window's modal run, once it is up: load the subtitle, close.
    bool loaded = false;
    QTimer inside;
    QObject::connect(&inside, &QTimer::timeout, [&] {
        auto* player = qobject_cast<PlayerWindController*>(QApplication::activeModalWidget());
        if (!player || loaded)
            return;
        loaded = true;
        player->actionAddSubtitle();
        player->close();
    });
    inside.start(10);
    CustomTableCellView* row = insides::shownRow(view, b);
    ASSERT_TRUE(row);
    clickLikeUser(row->playBtn, row->playBtn->rect().center());
    EXPECT_TRUE(waitFor([&] { return loaded && !view->windows->_isPlayVideo; }, 10000));
    inside.stop();

    EXPECT_EQ(b->subtitleParam.subtitlePath, subtitle);
    EXPECT_EQ(b->subtitleParam.positon, -1);
    EXPECT_EQ(b->brightness, 9) << "its other edits as they were";
    EXPECT_TRUE(a->subtitleParam.subtitlePath.isEmpty());
}
