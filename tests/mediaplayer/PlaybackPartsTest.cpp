// The playback machinery's small parts: the clock and the gain.
#include "playback/AudioGain.h"
#include "playback/PictureRenderer.h"
#include "playback/PlaybackClock.h"

#include <gtest/gtest.h>
#include <limits>

using namespace playback;
using std::chrono::milliseconds;

TEST(PlaybackClock, RunsWhilePlayingAndStandsWhilePaused)
{
    PlaybackClock clock;
    const SteadyTime t0{};
    clock.set(1'000'000, t0);
    EXPECT_EQ(clock.position(t0 + milliseconds(500)), 1'000'000);  // paused
    clock.start(t0 + milliseconds(500));
    EXPECT_EQ(clock.position(t0 + milliseconds(750)), 1'250'000);
    clock.start(t0 + milliseconds(900));  // already running: no restart
    EXPECT_EQ(clock.position(t0 + milliseconds(1000)), 1'500'000);
    clock.pause(t0 + milliseconds(1000));
    EXPECT_EQ(clock.position(t0 + milliseconds(5000)), 1'500'000);
    clock.set(0, t0 + milliseconds(5000));
    EXPECT_EQ(clock.position(t0 + milliseconds(6000)), 0);
}

TEST(PlaybackClock, FollowsTheSoundGentlyJumpsForwardOrWaits)
{
    const SteadyTime t0{};
    struct Case {
        int64_t heard;
        int64_t expected;
    };
    // Own position 1 s: sound near it pulls by an eighth of the gap, sound
    // far ahead is jumped to, sound far behind is waited for.
    const Case cases[] = {{1'008'000, 1'001'000}, {992'000, 999'000}, {1'200'000, 1'200'000}, {500'000, 580'000}};
    for (const Case& c : cases) {
        PlaybackClock clock;
        clock.set(0, t0);
        clock.start(t0);
        clock.follow(c.heard, t0 + milliseconds(1000));
        EXPECT_EQ(clock.position(t0 + milliseconds(1000)), c.expected) << c.heard;
    }
    PlaybackClock paused;
    paused.set(42, t0);
    paused.follow(9'000'000, t0);
    EXPECT_EQ(paused.position(t0), 42);
}

TEST(AudioGain, ScalesAndHoldsAtFullScale)
{
    float floats[] = {0.25f, -0.5f, 0.75f, -0.9f};
    applyGain(floats, 4, 2.0);
    EXPECT_FLOAT_EQ(floats[0], 0.5f);
    EXPECT_FLOAT_EQ(floats[1], -1.0f);
    EXPECT_FLOAT_EQ(floats[2], 1.0f);
    EXPECT_FLOAT_EQ(floats[3], -1.0f);

    int16_t shorts[] = {1000, -1000, 20000, -20000};
    applyGain(shorts, 4, 2.0);
    EXPECT_EQ(shorts[0], 2000);
    EXPECT_EQ(shorts[1], -2000);
    EXPECT_EQ(shorts[2], INT16_MAX);
    EXPECT_EQ(shorts[3], INT16_MIN);
    applyGain(shorts, 4, 0.0);
    EXPECT_EQ(shorts[2], 0);

    EXPECT_EQ(boundedGain(3.0), 2.0);
    EXPECT_EQ(boundedGain(-1.0), 0.0);
    EXPECT_EQ(boundedGain(0.5), 0.5);
    EXPECT_EQ(boundedGain(std::numeric_limits<double>::quiet_NaN()), 1.0);
}

TEST(PictureRenderer, FitsThePictureInsideTheBox)
{
    EXPECT_EQ(fittedSize({1920, 1080}, {1000, 700}), QSize(1000, 563));
    EXPECT_EQ(fittedSize({240, 320}, {1000, 700}), QSize(525, 700));
    EXPECT_EQ(fittedSize({100, 100}, {0, 0}), QSize(100, 100));
    EXPECT_EQ(fittedSize({4000, 2}, {100, 100}), QSize(100, 1));
    // Pictures for the view are made at even sizes; snapshots at the full size.
    EXPECT_EQ(previewSize({1920, 1080}, {1025, 660}), QSize(1024, 576));
    EXPECT_EQ(previewSize({4000, 2}, {101, 100}), QSize(100, 2));
    EXPECT_EQ(previewSize({321, 241}, {}), QSize(321, 241));
}
