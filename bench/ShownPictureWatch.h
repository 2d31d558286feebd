#pragma once
// A WQMoviePlayer hosted in a shown window as the player window and the edit
// window hold it, and the clock of a paused seek as the user meets it: from
// seekTime until the view has painted the picture at the target, told from
// the number the picture carries in its band (FrameBand.h), not from what
// the player says it handed over.
#include "FrameBand.h"
#include "WQMoviePlayer.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <chrono>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

namespace bench {

class ShownPictureWatch : public QObject {
public:
    ShownPictureWatch(const std::string& path, QSize viewSize)
        : player_(QString::fromStdString(path), QRectF(QPointF(), viewSize))
    {
        host_.resize(viewSize);
        player_.view()->setParent(&host_);
        player_.view()->installEventFilter(this);
        host_.show();
        wakeUp_.setInterval(20);  // bounds each wait for events
    }

    WQMoviePlayer& player() { return player_; }

    // Whether the view shows a picture yet: the empty view is black, which
    // its band would read as picture 0; the test pattern under the band is not.
    bool showsPicture()
    {
        const QRect band = bandRect(player_.view()->size());
        const QRect middle(band.left(), player_.view()->height() / 2, band.width(), 1);
        grabbing_ = true;
        const QImage line = player_.view()->grab(middle).toImage();
        grabbing_ = false;
        for (int x = 0; x < line.width(); ++x) {
            if (qGray(line.pixel(x, 0)) > 64)
                return true;
        }
        return false;
    }

    // The number of the picture in the view now.
    int shownNumber()
    {
        grabbing_ = true;
        const QImage band = player_.view()->grab(bandRect(player_.view()->size())).toImage();
        grabbing_ = false;
        return bandNumber(band);
    }

    struct Seek {
        std::optional<double> seconds;  // until the right picture was painted; none when it never was
        double cpuSeconds = 0;          // processor time this process took meanwhile, all its threads
        int wrong = 0;                  // other pictures painted meanwhile
    };
    // A paused seek to `target` seconds whose picture is number `expected`.
    Seek seek(double target, int expected)
    {
        Seek result;
        painted_ = false;
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(20);
        player_.seekTime(MediaTime::fromSeconds(target));
        while (const std::optional<int> number = waitForPaint(deadline)) {
            if (*number == expected) {
                result.seconds = std::chrono::duration<double>(paintedAt_ - start).count();
                result.cpuSeconds = paintedCpu_ - cpuBefore;
                break;
            }
            ++result.wrong;
            std::printf("  asked for picture %d at %.3f s, painted %d\n", expected, target, *number);
        }
        return result;
    }

    struct SnapshotSeek {
        std::optional<double> seconds;  // until Snapshot gave the right picture; none when it never did
        double cpuSeconds = 0;          // processor time this process took meanwhile, all its threads
        std::optional<double> painted;  // until the view painted it, noted on the way
        int wrong = 0;                  // pictures Snapshot gave that were neither this one nor the one before
    };
    // A paused seek to `target` seconds whose picture is number `expected`,
    // waited for as a caller of Snapshot waits: Snapshot is asked after every
    // batch of events, at least every `pollMs`, until it gives the picture.
    // `before` is the number on screen when the seek is sent.
    SnapshotSeek seekBySnapshot(double target, int expected, int before, int pollMs)
    {
        SnapshotSeek result;
        painted_ = false;
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(20);
        const Qt::TimerType kind = wakeUp_.timerType();
        wakeUp_.setTimerType(Qt::PreciseTimer);
        wakeUp_.setInterval(pollMs);
        wakeUp_.start();
        player_.seekTime(MediaTime::fromSeconds(target));
        int lastWrong = -1;
        auto notePaint = [&] {
            if (std::exchange(painted_, false) && !result.painted && shownNumber() == expected)
                result.painted = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        while (std::chrono::steady_clock::now() < deadline) {
            const int number = snapshotNumber();
            if (number == expected) {
                result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                result.cpuSeconds = processCpuSeconds() - cpuBefore;
                break;
            }
            if (number != before && number != lastWrong) {
                ++result.wrong;
                lastWrong = number;
                std::printf("  asked for picture %d at %.3f s, Snapshot gave %d\n", expected, target, number);
            }
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            notePaint();
        }
        wakeUp_.stop();
        wakeUp_.setInterval(20);
        wakeUp_.setTimerType(kind);
        // The paint may come after Snapshot had the picture: it is waited for too.
        wakeUp_.start();
        while (result.seconds && !result.painted && std::chrono::steady_clock::now() < deadline) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            notePaint();
        }
        wakeUp_.stop();
        return result;
    }

    // The number of the picture Snapshot gives now; -1 without one.
    int snapshotNumber()
    {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> pixels;
        if (player_.Snapshot(&width, &height, &pixels) < 0 || width < 1 || height < 1)
            return -1;
        const int bandRows = std::max(1, kBandHeight * height / kBandClipHeight);
        const QImage band(pixels.data(), width, bandRows, width * 4, QImage::Format_ARGB32_Premultiplied);
        return bandNumber(band);
    }

    // Lets the player finish what it does after a seek (reading on, drawing
    // the pictures kept around it), so that the peer run next has the cores.
    void settle(int ms)
    {
        QTimer::singleShot(ms, &host_, [] {});
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !grabbing_)
            painted_ = true;
        return false;
    }

private:
    static double processCpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

    // Processes events until the view has painted (the time noted once the
    // event that painted it returns), then reads the picture's number.
    std::optional<int> waitForPaint(std::chrono::steady_clock::time_point deadline)
    {
        wakeUp_.start();
        while (!painted_ && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wakeUp_.stop();
        if (!painted_)
            return std::nullopt;
        paintedAt_ = std::chrono::steady_clock::now();
        paintedCpu_ = processCpuSeconds();
        painted_ = false;
        return shownNumber();
    }

    QWidget host_;
    WQMoviePlayer player_;
    QTimer wakeUp_;
    bool painted_ = false;
    bool grabbing_ = false;
    std::chrono::steady_clock::time_point paintedAt_;
    double paintedCpu_ = 0;
};

}  // namespace bench
