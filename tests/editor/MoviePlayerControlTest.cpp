// The app's player behind MoviePlayerControl: each call the edit window
// makes reaches WQMoviePlayer (the picture on screen, taken with Snapshot,
// turns, mirrors and changes with them; the view is placed as told).
#include "MoviePlayerControl.h"
#include "common/MediaFixtures.h"
#include "foundation/Geometry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Snapshot reports failure with a negative result; otherwise the rows are packed at four bytes a
// pixel. copy() is needed because the QImage only borrows the vector's buffer, which is gone when
// this returns.
QImage snapshot(MoviePlayerControl& player)
{
    int32_t w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (player.Snapshot(&w, &h, &pixels) < 0)
        return {};
    return QImage(pixels.data(), w, h, w * 4, QImage::Format_ARGB32_Premultiplied).copy();
}

QImage waitForSnapshot(MoviePlayerControl& player)
{
    // Polls for up to 5000 ms, letting queued events run for 20 ms and then sleeping 5 ms each
    // round; it returns a null image if no frame came.
    QElapsedTimer clock;
    clock.start();
    QImage image;
    while ((image = snapshot(player)).isNull() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return image;
}

// The colour at the middle of a quarter: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
QColor quarter(const QImage& image, int q)
{
    // On a 64x48 picture, q 0 reads (16, 12) and q 3 reads (48, 36).
    const int x = (q % 2 == 0 ? 1 : 3) * image.width() / 4;
    const int y = (q < 2 ? 1 : 3) * image.height() / 4;
    return image.pixelColor(x, y);
}

bool near(const QColor& a, const QColor& b)
{
    // The summed channel distance must stay under 60, and alpha is ignored: (230, 20, 10) against
    // red gives 25 + 20 + 10 = 55, which counts as near.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
}

}  // namespace

TEST(MoviePlayerControl, EditCallsReachThePlayer)
{
    QWidget host;
    host.resize(320, 240);
    std::unique_ptr<MoviePlayerControl> player = makeMoviePlayer(fixtures::quadrantsMkv(), QRectF(host.rect()));
    player->view()->setParent(&host);
    // This frame differs from the host's rect, so the check shows that setFrame, not construction,
    // placed the view.
    player->setFrame(QRectF(0, 1, 320, 239));
    EXPECT_EQ(upFrame(player->view()), QRectF(0, 1, 320, 239));
    player->SetDrawTextCallback(nullptr);

    const QImage plain = waitForSnapshot(*player);
    ASSERT_EQ(plain.size(), QSize(64, 48));
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    // The expectations below read the fixture as red, green, blue and white in quarters 0 to 3,
    // and every step looks only at quarter 0 to tell which change took effect.
    ASSERT_TRUE(near(quarter(plain, 0), red));

    struct Step {
        const char* name;
        std::function<void()> call;
        QSize size;
        std::function<bool(const QColor&)> topLeftIs;
    };
    const auto is = [](QColor want) { return [want](const QColor& c) { return near(c, want); }; };
    // The steps run in order and each starts from the state the last one left, which is why turns,
    // flips, adjustments and effects are undone before the next change. Only the 90-degree turn
    // swaps the size to 48x64, and "darkened" uses a loose test because the exact darkened red is
    // not pinned.
    const Step steps[] = {
        {"turned 90", [&] { player->SetRotateAngle(90); }, {48, 64}, is(blue)},
        {"turned back", [&] { player->SetRotateAngle(0); }, {64, 48}, is(red)},
        {"mirrored", [&] { player->SetHFlip(1); }, {64, 48}, is(green)},
        {"upside down too", [&] { player->SetVFlip(1); }, {64, 48}, is(white)},
        {"both undone",
         [&] {
             player->SetHFlip(0);
             player->SetVFlip(0);
         },
         {64, 48},
         is(red)},
        {"darkened",
         [&] { player->SetBCS(-255, 0, 0); },
         {64, 48},
         [](const QColor& c) { return c.red() < 200 && c.green() < 30; }},
        {"adjusted back", [&] { player->SetBCS(0, 0, 0); }, {64, 48}, is(red)},
        {"negative", [&] { player->AddImageEffect(3); }, {64, 48}, is(QColor(0, 255, 255))},
        {"effects cleared",
         [&] {
             // The cleared effects are expected to show only after Refresh.
             player->ClearImageEffect();
             player->Refresh();
         },
         {64, 48},
         is(red)},
    };
    for (const Step& step : steps) {
        step.call();
        const QImage shot = waitForSnapshot(*player);
        EXPECT_EQ(shot.size(), step.size) << step.name;
        // On a failure the message gives the step's name and the colour actually read.
        EXPECT_TRUE(step.topLeftIs(quarter(shot, 0))) << step.name << " " << quarter(shot, 0).name().toStdString();
    }
    player->closePlayer();
}
