// WQMoviePlayer driven through its public interface on real files, without
// an audio device (the tests' environment has none): the play head follows
// the wall clock.
#include "WQMoviePlayer.h"
#include "mediaplayer/DecodeDriver.h"
#include "mediaplayer/PlayerTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>

using namespace playertest;

namespace {

constexpr double kFrameSeconds = 1.0 / 25;

MediaTime seconds(double s) { return {qint64(std::llround(s * 1e9)), MediaTime::kSeekTimescale}; }

// A player in a shown host, as the windows hold it.
struct HostedPlayer {
    explicit HostedPlayer(const QString& path) : player(path, QRectF(0, 0, 320, 240))
    {
        host.resize(320, 240);
        player.view()->setParent(&host);
        host.show();
    }
    QWidget host;
    WQMoviePlayer player;
};

}  // namespace

TEST(MoviePlayer, DurationAndPictureAreKnownRightAfterCreation)
{
    struct Case {
        QString path;
        bool video;
    };
    const Case cases[] = {{rampMp4(), true}, {soundOnlyM4a(), false}, {fixtures::audioWithCover(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_FALSE(c.path.isEmpty());
        WQMoviePlayer player(c.path, QRectF(0, 0, 320, 240));
        EXPECT_NEAR(player.duration().seconds(), ffprobe(c.path).duration, 0.05);
        EXPECT_EQ(player.duration().timescale, MediaTime::kSeekTimescale);
        EXPECT_EQ(player.isStreamVideo(), c.video);
        EXPECT_EQ(player.currentTime().seconds(), 0.0);
        player.closePlayer();
    }
}

TEST(MoviePlayer, UnreadableFileGivesAnInertPlayer)
{
    WQMoviePlayer player(QStringLiteral("/nonexistent/clip.mp4"), QRectF(0, 0, 100, 100));
    EXPECT_FALSE(player.isStreamVideo());
    EXPECT_EQ(player.duration().seconds(), 0.0);
    player.play();
    player.seekTime(seconds(1));
    int32_t w = 5;
    int32_t h = 5;
    EXPECT_LT(player.Snapshot(&w, &h, nullptr), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    ASSERT_NE(player.view(), nullptr);
}

class PausedSeekInContainer : public ::testing::TestWithParam<QString (*)()> {};

// Right after opening, then back and forth; MPEG-TS lands near the target,
// not on the key picture before it.
TEST_P(PausedSeekInContainer, ShowsThePictureAtThatTime)
{
    const QString path = GetParam()();
    ASSERT_FALSE(path.isEmpty());
    const QList<ShownPicture> pictures = ffprobePictures(path);
    ASSERT_EQ(pictures.size(), 100);
    HostedPlayer hosted(path);
    WQMoviePlayer& player = hosted.player;
    // Mid-GOP pictures, a key picture, going back and forth.
    for (int index : {52, 10, 25, 99, 3}) {
        SCOPED_TRACE(index);
        const QImage expected = ffmpegPicture(path, index);
        ASSERT_FALSE(expected.isNull());
        const QColor want = expected.pixelColor(expected.width() / 2, expected.height() / 2);
        const double time = double(pictures[index].startUs) / 1e6 + kFrameSeconds / 2;
        player.seekTime(seconds(time));
        EXPECT_NEAR(player.currentTime().seconds(), time, 1e-6);
        const bool shown = waitFor([&] { return std::abs(shownCentre(player).red() - want.red()) <= 2; });
        EXPECT_TRUE(shown) << "view shows grey " << shownCentre(player).red() << ", picture " << index << " is "
                           << want.red();
        // The snapshot is that very picture, at full size.
        const QImage picture = snapshot(player);
        EXPECT_EQ(picture.size(), QSize(160, 120));
        EXPECT_GE(psnr(picture, expected), 40.0);
        if (index > 0) {
            EXPECT_LT(psnr(picture, ffmpegPicture(path, index - 1)), psnr(picture, expected));
        }
    }
    player.closePlayer();
}

// Snapshot asked right after seekTime, as the player window's snapshot
// button may be: it is the picture at the new time, also when that seek
// replaced one still running, never the picture shown before.
TEST_P(PausedSeekInContainer, SnapshotRightAfterASeekIsThePictureAtTheNewTime)
{
    const QString path = GetParam()();
    ASSERT_FALSE(path.isEmpty());
    const QList<ShownPicture> pictures = ffprobePictures(path);
    ASSERT_EQ(pictures.size(), 100);
    HostedPlayer hosted(path);
    WQMoviePlayer& player = hosted.player;
    const int steps[][2] = {{-1, 61}, {-1, 14}, {30, 87}, {95, 40}, {-1, 41}};
    for (const auto& [replaced, index] : steps) {
        SCOPED_TRACE(index);
        if (replaced >= 0)
            player.seekTime(seconds(double(pictures[replaced].startUs) / 1e6 + kFrameSeconds / 2));
        player.seekTime(seconds(double(pictures[index].startUs) / 1e6 + kFrameSeconds / 2));
        const QImage picture = snapshot(player);
        const QImage expected = ffmpegPicture(path, index);
        ASSERT_FALSE(expected.isNull());
        EXPECT_NEAR(picture.pixelColor(80, 60).red(), expected.pixelColor(80, 60).red(), 2);
    }
    player.closePlayer();
}

INSTANTIATE_TEST_SUITE_P(MoviePlayer, PausedSeekInContainer, ::testing::Values(rampMp4, rampTs),
                         [](const auto& info) { return info.index == 0 ? std::string("mp4") : std::string("ts"); });

TEST(MoviePlayer, PlayingRunsTheClockAndPauseHoldsIt)
{
    HostedPlayer hosted(rampMp4());
    WQMoviePlayer& player = hosted.player;
    player.seekTime(seconds(1));
    player.play();
    EXPECT_TRUE(waitFor([&] { return player.currentTime().seconds() > 1.3; }));
    player.pause();
    const double held = player.currentTime().seconds();
    settle(200);
    EXPECT_EQ(player.currentTime().seconds(), held);
    // The view follows the play head: the picture shown is near the clock's.
    const int index = int(held / kFrameSeconds);
    const QImage expected = ffmpegPicture(rampMp4(), index);
    EXPECT_TRUE(waitFor([&] { return std::abs(shownCentre(player).red() - expected.pixelColor(80, 60).red()) <= 8; }));
    player.closePlayer();
}

TEST(MoviePlayer, EndIsReportedOnceOnTheGuiThreadPerEnd)
{
    HostedPlayer hosted(shortClipMp4());
    WQMoviePlayer& player = hosted.player;
    int ends = 0;
    bool onGuiThread = true;
    player.setPlayerDidEndBlock([&] {
        ++ends;
        onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
    });
    player.play();
    ASSERT_TRUE(waitFor([&] { return ends > 0; }, 5000));
    settle(400);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(onGuiThread);
    EXPECT_NEAR(player.currentTime().seconds(), player.duration().seconds(), 0.05);

    // Playing again from the start reaches a second end, told once more.
    player.seekTime(seconds(0.5));
    player.play();
    ASSERT_TRUE(waitFor([&] { return ends > 1; }, 5000));
    settle(300);
    EXPECT_EQ(ends, 2);
    player.closePlayer();
}

TEST(MoviePlayer, StopInsideTheEndBlockDoesNotComeBack)
{
    HostedPlayer hosted(shortClipMp4());
    WQMoviePlayer& player = hosted.player;
    int ends = 0;
    // What the player window does at the end.
    player.setPlayerDidEndBlock([&] {
        ++ends;
        player.stop();
        player.seekTime(seconds(0));
    });
    player.play();
    ASSERT_TRUE(waitFor([&] { return ends > 0; }, 5000));
    settle(500);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.currentTime().seconds(), 0.0);
    player.closePlayer();
}

TEST(MoviePlayer, StopBeforeTheEndCancelsIt)
{
    HostedPlayer hosted(shortClipMp4());
    WQMoviePlayer& player = hosted.player;
    int ends = 0;
    player.setPlayerDidEndBlock([&] { ++ends; });
    player.play();
    settle(200);
    player.stop();
    EXPECT_EQ(player.currentTime().seconds(), 0.0);
    settle(1200);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(player.currentTime().seconds(), 0.0);
    player.closePlayer();
}

TEST(MoviePlayer, SoundOnlyFilePlaysToItsEndWithoutAPicture)
{
    WQMoviePlayer player(soundOnlyM4a(), QRectF(0, 0, 200, 100));
    EXPECT_FALSE(player.isStreamVideo());
    int ends = 0;
    player.setPlayerDidEndBlock([&] { ++ends; });
    player.SetVolume(2.0);
    player.play();
    EXPECT_TRUE(waitFor([&] { return player.currentTime().seconds() > 0.3; }));
    ASSERT_TRUE(waitFor([&] { return ends > 0; }, 5000));
    settle(200);
    EXPECT_EQ(ends, 1);
    int32_t w = -1;
    int32_t h = -1;
    EXPECT_LT(player.Snapshot(&w, &h, nullptr), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    player.closePlayer();
}

TEST(MoviePlayer, StreamRotationIsShownAndSnapshotted)
{
    const QString path = fixtures::rotatedMp4();
    ASSERT_FALSE(path.isEmpty());
    HostedPlayer hosted(path);
    WQMoviePlayer& player = hosted.player;
    player.seekTime(seconds(20.5 * kFrameSeconds));
    const QImage expected = ffmpegPicture(path, 20);  // ffmpeg turns it upright too
    ASSERT_EQ(expected.size(), QSize(240, 320));
    ASSERT_TRUE(waitFor([&] { return psnr(snapshot(player), expected) >= 40.0; }));
    // The view (320 x 240) fits the upright picture: 180 x 240 in its
    // middle, black beside it.
    QImage shown;
    auto columnIsBlack = [&](int x) {
        for (int y = 0; y < shown.height(); ++y) {
            if (shown.pixelColor(x, y) != QColor(Qt::black))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(waitFor([&] {
        shown = player.view()->grab().toImage();
        return !columnIsBlack(160);
    }));
    EXPECT_TRUE(columnIsBlack(60));
    EXPECT_TRUE(columnIsBlack(260));
    EXPECT_FALSE(columnIsBlack(80));
    EXPECT_FALSE(columnIsBlack(240));
    player.closePlayer();
}

TEST(MoviePlayer, ClosingEndsEverythingAndLeavesTheLastPicture)
{
    auto hosted = std::make_unique<HostedPlayer>(rampMp4());
    WQMoviePlayer& player = hosted->player;
    int ends = 0;
    player.setPlayerDidEndBlock([&] { ++ends; });
    player.play();
    settle(150);
    player.closePlayer();
    player.closePlayer();  // twice is harmless
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_LT(player.Snapshot(&w, &h, nullptr), 0);
    player.play();  // nothing happens any more
    settle(200);
    EXPECT_EQ(ends, 0);
    ASSERT_NE(player.view(), nullptr);
    hosted.reset();  // the host deletes the view first; the player copes
}

TEST(MoviePlayer, ViewIsDeletedWithThePlayer)
{
    QPointer<QWidget> view;
    {
        WQMoviePlayer player(rampMp4(), QRectF(0, 0, 100, 80));
        view = player.view();
        EXPECT_EQ(view->size(), QSize(100, 80));
        EXPECT_TRUE(view->testAttribute(Qt::WA_OpaquePaintEvent));
    }
    EXPECT_TRUE(view.isNull());
}

// Runs by itself once the shared pipeline applies picture edits.
TEST(MoviePlayer, RotationWhilePausedTurnsThePictureAtOnce)
{
    const QString path = fixtures::h264AacMp4();
    HostedPlayer hosted(path);
    WQMoviePlayer& player = hosted.player;
    player.seekTime(seconds(10.5 * kFrameSeconds));
    ASSERT_TRUE(waitFor([&] { return snapshot(player).size() == QSize(320, 240); }));
    auto viewIsPortrait = [&] {
        const QImage shown = player.view()->grab().toImage();
        return shown.pixelColor(30, shown.height() / 2) == QColor(Qt::black)
               && shown.pixelColor(shown.width() / 2, shown.height() / 2) != QColor(Qt::black);
    };
    for (int angle : {90, 270}) {
        SCOPED_TRACE(angle);
        player.SetRotateAngle(angle);
        EXPECT_TRUE(waitFor([&] { return snapshot(player).size() == QSize(240, 320); }));
        EXPECT_TRUE(waitFor(viewIsPortrait));
    }
    player.SetRotateAngle(0);
    EXPECT_TRUE(waitFor([&] { return snapshot(player).size() == QSize(320, 240); }));
    // Turning twice by 90 is the same picture as 180.
    player.SetRotateAngle(180);
    player.Refresh();
    const QImage upsideDown = ffmpegPicture(path, 10).transformed(QTransform().rotate(180));
    EXPECT_TRUE(waitFor([&] { return psnr(snapshot(player), upsideDown) >= 40.0; }));
    player.closePlayer();
}

// Every picture edit moves the version asked for; the view's picture tells
// the version it was drawn with, so that a caller waits for exactly the
// picture it asked for. The ramp's pictures are flat grey: brightness shows
// at the centre.
TEST(MoviePlayer, ThePictureShownTellsTheVersionOfItsEdits)
{
    HostedPlayer hosted(rampMp4());
    WQMoviePlayer& player = hosted.player;
    const auto drawn = [&] { return player.shownPictureVersion() == player.pictureVersion(); };
    player.seekTime(seconds(10.5 * kFrameSeconds));
    ASSERT_TRUE(waitFor([&] { return drawn() && shownCentre(player) != QColor(Qt::black); }));
    const int grey = shownCentre(player).red();
    const uint64_t before = player.pictureVersion();
    player.SetBCS(60, 0, 0);
    player.SetHFlip(1);
    EXPECT_EQ(player.pictureVersion(), before + 2);
    player.Refresh();
    EXPECT_EQ(player.pictureVersion(), before + 2);  // a redraw is no edit
    ASSERT_TRUE(waitFor(drawn));
    EXPECT_GT(shownCentre(player).red(), grey + 30);
    player.closePlayer();
}

// A picture made for another size of the view is only scaled into it until
// the one made for its size comes: it does not count as drawn meanwhile, so
// that a caller who waits for the version of its edits gets the picture
// that stays (the edit window lays its player out after making it).
TEST(MoviePlayer, AResizedViewCountsOnlyAPictureMadeForItsSize)
{
    const QString path = fixtures::h264AacMp4();  // sharp edges: a scaled picture shows
    const auto drawn = [](WQMoviePlayer& player) {
        return player.shownPictureVersion() == player.pictureVersion();
    };
    const auto flippedAndDrawn = [&](WQMoviePlayer& player) {
        player.SetHFlip(1);
        return waitFor([&] { return drawn(player) && shownCentre(player) != QColor(Qt::black); });
    };
    // What a view made at 480 x 360 shows.
    QWidget host;
    host.resize(480, 360);
    WQMoviePlayer made(path, QRectF(0, 0, 480, 360));
    made.view()->setParent(&host);
    host.show();
    ASSERT_TRUE(flippedAndDrawn(made));
    const QImage wanted = made.view()->grab().toImage();
    made.closePlayer();

    HostedPlayer hosted(path);
    WQMoviePlayer& player = hosted.player;
    ASSERT_TRUE(flippedAndDrawn(player));
    const uint64_t version = player.pictureVersion();
    player.view()->resize(480, 360);
    EXPECT_FALSE(drawn(player));  // the view shows its 320 x 240 picture scaled
    ASSERT_TRUE(waitFor([&] { return drawn(player); }));
    EXPECT_EQ(player.pictureVersion(), version);  // a resize is no edit
    EXPECT_GE(psnr(player.view()->grab().toImage(), wanted), 40.0);
    player.closePlayer();
}

TEST(MoviePlayer, PictureStillShowsWhenAnEditCannotBeApplied)
{
    const QString path = rampMp4();
    HostedPlayer hosted(path);
    WQMoviePlayer& player = hosted.player;
    IMAGE_WATERMARK_PARAM mark{};
    std::strcpy(mark.path, "/nonexistent/mark.png");
    mark.rect = {0, 0, 20, 20};
    player.AddImageWatermask(mark);
    player.seekTime(seconds(40.5 * kFrameSeconds));
    const QImage expected = ffmpegPicture(path, 40);
    EXPECT_TRUE(waitFor([&] { return psnr(snapshot(player), expected) >= 40.0; }));
    EXPECT_TRUE(waitFor([&] { return std::abs(shownCentre(player).red() - expected.pixelColor(80, 60).red()) <= 2; }));
    player.closePlayer();
}

// A watermark picture and a subtitle file moved away after they were
// given: the preview leaves out only the mark and the subtitle, and keeps
// the rotation.
TEST(MoviePlayer, FilesThatAreGoneLeaveOutOnlyWhatTheyGave)
{
    const QString path = rampMp4();
    QTemporaryDir folder;
    const QString mark = folder.filePath(QStringLiteral("mark.png"));
    ASSERT_TRUE(QFile::copy(fixtures::magentaPng(), mark));
    const QString cue = folder.filePath(QStringLiteral("cue.srt"));
    {
        QFile file(cue);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\n00:00:00,000 --> 00:00:04,000\nIIII\n\n");
    }
    HostedPlayer hosted(path);
    WQMoviePlayer& player = hosted.player;
    player.SetRotateAngle(90);
    IMAGE_WATERMARK_PARAM image{};
    std::strcpy(image.path, QFile::encodeName(mark).constData());
    image.rect = {0, 0, 40, 40};
    player.AddImageWatermask(image);
    SUBTITLE_PARAM subtitle{};
    std::strcpy(subtitle.subtitle_path, QFile::encodeName(cue).constData());
    subtitle.position = -1;
    player.SetSubtitle(subtitle);
    player.seekTime(seconds(20.5 * kFrameSeconds));
    const auto magentaCorner = [&] {
        const QImage shot = snapshot(player);
        const QColor p = shot.size() == QSize(120, 160) ? shot.pixelColor(5, 5) : QColor();
        return p.red() > 200 && p.green() < 60 && p.blue() > 200;
    };
    ASSERT_TRUE(waitFor(magentaCorner)) << "the mark is shown while its picture is there";

    ASSERT_TRUE(QFile::remove(mark));
    ASSERT_TRUE(QFile::remove(cue));
    player.seekTime(seconds(40.5 * kFrameSeconds));  // a picture that makes the chain again
    const QImage turned = ffmpegPicture(path, 40).transformed(QTransform().rotate(90));
    EXPECT_TRUE(waitFor([&] { return psnr(snapshot(player), turned) >= 40.0; }))
        << "shown: " << snapshot(player).width() << "x" << snapshot(player).height();
    player.closePlayer();
}

TEST(MoviePlayer, RecordsThatDoNotFitTheirFieldsAreRefused)
{
    WQMoviePlayer player(rampMp4(), QRectF(0, 0, 160, 120));
    IMAGE_WATERMARK_PARAM image{};
    EXPECT_LT(player.AddImageWatermask(image), 0);    // no path
    std::memset(image.path, 'a', sizeof image.path);  // no NUL within the field
    EXPECT_LT(player.AddImageWatermask(image), 0);
    EXPECT_LT(player.UpdateImageWatermask(image), 0);
    std::strcpy(image.path, "/tmp/mark.png");
    EXPECT_EQ(player.AddImageWatermask(image), 1);
    EXPECT_EQ(player.UpdateImageWatermask(image), 1);

    TEXT_WATERMARK_PARAM text{};
    std::strcpy(text.text, "hello");
    EXPECT_LT(player.AddTextWatermask(text), 0);  // nothing to draw it with yet
    player.SetDrawTextCallback([](int32_t, int32_t, uint8_t*, TEXT_WATERMARK_PARAM) {});
    EXPECT_EQ(player.AddTextWatermask(text), 1);
    std::memset(text.szFontName, 'x', sizeof text.szFontName);
    EXPECT_LT(player.UpdateTextWatermask(text), 0);
    player.ClearWatermask();
    player.closePlayer();
}
