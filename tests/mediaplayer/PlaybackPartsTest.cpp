// The playback machinery's small parts: the clock, the gain, the sound ring
// and the cache of previews.
#include "playback/AudioGain.h"
#include "playback/PictureCache.h"
#include "playback/PlaybackClock.h"
#include "playback/SoundRing.h"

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

namespace {

// A ring of 16-bit mono samples at 1000 per second whose values are their
// times in milliseconds, so that what comes out tells where it was taken.
SoundRing countingRing(int64_t startMs, int count)
{
    SoundRing ring(sizeof(int16_t), 1000);
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[size_t(i)] = int16_t(startMs + i);
    ring.push(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t), startMs * 1000);
    return ring;
}

int16_t nextSample(SoundRing& ring)
{
    QByteArray out;
    ring.take(out, sizeof(int16_t));
    return out.size() == 2 ? *reinterpret_cast<const int16_t*>(out.constData()) : -1;
}

}  // namespace

TEST(SoundRing, KeepsTheSamplesFromATimeOnAsANewStretch)
{
    SoundRing ring = countingRing(2000, 500);  // 2.000 s to 2.499 s
    EXPECT_EQ(ring.bufferedUs(), 500000);
    QByteArray out;
    ring.take(out, 100 * sizeof(int16_t));  // 100 ms played
    EXPECT_EQ(ring.frontUs(), 2100000);
    // The sample playing at 2.2505 s is the one of 2.250 s.
    ASSERT_TRUE(ring.keepFrom(2250500));
    EXPECT_EQ(ring.stretchStart(), 2250000);
    EXPECT_EQ(ring.frontUs(), 2250000);
    EXPECT_EQ(ring.bufferedUs(), 250000);
    EXPECT_EQ(nextSample(ring), 2250);
    EXPECT_EQ(ring.frontUs(), 2251000);
    // Outside what it holds: nothing changes.
    EXPECT_FALSE(ring.keepFrom(2200000));
    EXPECT_FALSE(ring.keepFrom(2600000));
    EXPECT_EQ(nextSample(ring), 2251);
    ring.clear();
    EXPECT_FALSE(ring.frontUs());
    EXPECT_FALSE(ring.keepFrom(0));
}

TEST(SoundRing, PartialSampleFramesAreNotTaken)
{
    SoundRing ring(4, 1000);  // stereo 16-bit
    const uint8_t bytes[10] = {};
    ring.push(bytes, 10, 0);
    EXPECT_EQ(ring.bytes(), 8u);
    QByteArray out;
    EXPECT_EQ(ring.take(out, 7), 4u);
}

namespace {

// A decoded picture of `bytes` bytes at `ms` lasting 40 ms.
Picture pictureAt(int64_t ms, int bytes = 1000)
{
    Picture picture;
    picture.frame = media::makeFrame();
    picture.frame->buf[0] = av_buffer_alloc(size_t(bytes));
    picture.ptsUs = ms * 1000;
    picture.endUs = (ms + 40) * 1000;
    return picture;
}

QImage previewOf(int side) { return QImage(side, side, QImage::Format_ARGB32); }

}  // namespace

TEST(PictureCache, AnswersATimeOnlyWhenThePictureOnScreenThenIsCertain)
{
    PictureCache cache;
    cache.add(pictureAt(0), false);
    cache.add(pictureAt(40), true);
    cache.add(pictureAt(100), true);   // 80 to 100 ms: a gap, the 40 ms picture shows
    cache.add(pictureAt(200), false);  // something may have been left out before it
    EXPECT_EQ(cache.find(10000)->picture.ptsUs, 0);
    EXPECT_EQ(cache.find(79999)->picture.ptsUs, 40000);
    EXPECT_EQ(cache.find(90000)->picture.ptsUs, 40000);
    EXPECT_EQ(cache.find(100000)->picture.ptsUs, 100000);
    EXPECT_FALSE(cache.find(150000));  // after 100 ms the next one is not known
    EXPECT_EQ(cache.find(239999)->picture.ptsUs, 200000);
    EXPECT_FALSE(cache.find(240000));
    EXPECT_FALSE(cache.find(-1));
    // The frame stays until its preview is drawn; the nearest one is drawn first.
    cache.setCentre(100000);
    ASSERT_TRUE(cache.nextWithoutPreview());
    EXPECT_EQ(cache.nextWithoutPreview()->ptsUs, 100000);
    cache.setPreview(100000, previewOf(4));
    EXPECT_EQ(cache.nextWithoutPreview()->ptsUs, 40000);
    EXPECT_FALSE(cache.find(100000)->preview.isNull());
}

TEST(PictureCache, StaysWithinItsBoundDroppingTheFarthestFirst)
{
    // Room for three decoded pictures of 1000 bytes.
    PictureCache cache(3000, 10);
    cache.setCentre(0);
    for (int64_t ms : {0, 40, 80})
        cache.add(pictureAt(ms), ms > 0);
    EXPECT_EQ(cache.size(), 3u);
    cache.add(pictureAt(120), true);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_LE(cache.bytes(), 3000u);
    EXPECT_FALSE(cache.find(130000));  // the farthest went
    EXPECT_TRUE(cache.find(90000));
    // With a preview drawn, a decoded picture goes before whole entries.
    cache.setPreview(0, previewOf(10));  // 400 bytes
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_LE(cache.bytes(), 3000u);
    // Another look drops the previews; pictures without a frame go with them.
    cache.setLook(7, QSize(10, 10));
    EXPECT_LE(cache.size(), 3u);
    EXPECT_FALSE(cache.find(10000) && !cache.find(10000)->preview.isNull());
    // Never more entries than allowed.
    PictureCache few(1 << 20, 2);
    for (int64_t ms : {0, 40, 80, 120})
        few.add(pictureAt(ms), ms > 0);
    EXPECT_EQ(few.size(), 2u);
}
