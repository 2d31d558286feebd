// The shared transport of the two previews, driven with a scripted player:
// what each press does to the player, the tick, the button's look, the seek
// slider and the time labels.
#include "controls/PlaybackTransport.h"
#include "controls/WQProgressSlider.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct ScriptedPlayer {
    QStringList calls;
    qint64 position = 0;
    qint64 duration = 10'000'000;
    std::vector<bool> looks;

    void attach(PlaybackTransport& transport)
    {
        PlaybackTransport::Player player;
        player.play = [this] { calls << QStringLiteral("play"); };
        player.pause = [this] { calls << QStringLiteral("pause"); };
        player.seek = [this](qint64 us) {
            calls << QStringLiteral("seek %1").arg(us);
            position = us;
        };
        player.position = [this] { return position; };
        player.duration = [this] { return duration; };
        transport.setPlayer(std::move(player));
        transport.setTimeText([](qint64 us) { return QString::number(us / 1000); });
        transport.setPlayPauseLook([this](bool playing) { looks.push_back(playing); });
    }
};

struct Transport : ::testing::Test {
    PlaybackTransport transport;
    ScriptedPlayer player;
    QLabel played, left;
    WQProgressSlider slider{QRectF(0, 0, 200, 20)};

    void SetUp() override
    {
        player.attach(transport);
        transport.setTimeLabels(&played, &left);
        transport.setSlider(&slider);
    }
};

}  // namespace

TEST_F(Transport, PlayAndPauseDriveThePlayerTheTickAndTheLook)
{
    EXPECT_EQ(transport.tickTimer(), nullptr);
    transport.toggle();
    EXPECT_TRUE(transport.isPlaying());
    ASSERT_NE(transport.tickTimer(), nullptr);
    EXPECT_EQ(transport.tickTimer()->interval(), 200);
    transport.toggle();
    EXPECT_FALSE(transport.isPlaying());
    EXPECT_EQ(transport.tickTimer(), nullptr);
    EXPECT_EQ(player.calls, QStringList({"play", "pause"}));
    EXPECT_EQ(player.looks, std::vector<bool>({true, false}));

    // An end or a new player: not playing, no tick, the play look, and the
    // player itself is not called.
    transport.play();
    transport.stopped();
    EXPECT_FALSE(transport.isPlaying());
    EXPECT_EQ(transport.tickTimer(), nullptr);
    EXPECT_EQ(player.calls, QStringList({"play", "pause", "play"}));
    EXPECT_EQ(player.looks.back(), false);
}

TEST_F(Transport, ASeekDuringPlaybackHoldsThePlayerAndTheReleaseResumes)
{
    transport.play();
    transport.holdForSeek();
    EXPECT_TRUE(transport.isPlaying());
    EXPECT_EQ(transport.tickTimer(), nullptr);
    EXPECT_EQ(player.looks.back(), false);
    EXPECT_EQ(transport.seekToFraction(0.25), 2'500'000);
    EXPECT_EQ(played.text(), "2500");
    EXPECT_EQ(left.text(), "7500");
    transport.resumeAfterSeek();
    EXPECT_NE(transport.tickTimer(), nullptr);
    EXPECT_EQ(player.looks.back(), true);
    EXPECT_EQ(player.calls, QStringList({"play", "pause", "seek 2500000", "play"}));

    // Paused, a seek bar's press and release leave the player alone.
    transport.pause();
    player.calls.clear();
    transport.holdForSeek();
    transport.resumeAfterSeek();
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_EQ(transport.tickTimer(), nullptr);
}

TEST_F(Transport, TheTickMovesTheSliderAndLabelsWithThePlayHead)
{
    int ticks = 0;
    QObject::connect(&transport, &PlaybackTransport::ticked, [&] {
        ++ticks;
        transport.showPlayHead(transport.position());
    });
    player.position = 4'000'000;
    transport.play();
    while (ticks < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    transport.pause();
    QTimer::singleShot(500, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(ticks, 2);  // none after the pause
    EXPECT_FLOAT_EQ(slider.progress(), 0.4f);
    EXPECT_EQ(played.text(), "4000");
    EXPECT_EQ(left.text(), "6000");
}

TEST_F(Transport, AnUnknownDurationNeverReachesAControlAsNaN)
{
    player.duration = 0;
    slider.setProgress(0.5f);
    // Without a text of its own for it, the labels show the times as they are.
    EXPECT_EQ(transport.showPlayHead(3000), std::optional<float>(0.0f));
    EXPECT_EQ(played.text(), "3");
    EXPECT_FLOAT_EQ(slider.progress(), 0.0f);
    // With one, both labels show it and the slider stays.
    transport.setUnknownDurationText(QStringLiteral("--"));
    slider.setProgress(0.5f);
    EXPECT_EQ(transport.showPlayHead(3000), std::nullopt);
    EXPECT_EQ(played.text(), "--");
    EXPECT_EQ(left.text(), "--");
    EXPECT_FLOAT_EQ(slider.progress(), 0.5f);
    player.duration = 10'000'000;
    EXPECT_EQ(transport.microsecondsAt(std::nan("")), 0);
    EXPECT_EQ(transport.microsecondsAt(0.5), 5'000'000);
}
