/*
 * Drives a preview's transport through hooks supplied by the window: the Player calls, a time
 * formatter, a label writer, a play/pause look and an optional slider. Each hook is checked before
 * it is called, so a missing one does nothing. playing_ records whether the user wants playback.
 * The 200 ms timer only emits ticked(), which the window answers. A seek is bracketed by
 * holdForSeek and resumeAfterSeek, which pause the player without clearing playing_ so that the
 * release can restart it.
 */
#include "controls/PlaybackTransport.h"

#include "controls/WQProgressSlider.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cmath>

namespace {

constexpr int kTickMs = 200;

// Writes into two labels of either kind, skipping one that is gone.
template <typename Label>
std::function<void(const QString&, const QString&)> labelWriter(Label* played, Label* left)
{
    // The QPointer guards make a deleted label skip its write instead of being used, so the labels
    // may be destroyed before the transport.
    return [played = QPointer<Label>(played), left = QPointer<Label>(left)](const QString& a, const QString& b) {
        if (played)
            played->setText(a);
        if (left)
            left->setText(b);
    };
}

}  // namespace

PlaybackTransport::PlaybackTransport(QObject* parent) : QObject(parent), timer_(new QTimer(this))
{
    // Qt's timers keep firing while a control is dragged, a menu is open or
    // a modal window runs.
    timer_->setInterval(kTickMs);
    // Each timeout re-emits ticked(); the transport itself reads no position on a tick.
    connect(timer_, &QTimer::timeout, this, &PlaybackTransport::ticked);
}

void PlaybackTransport::setTimeLabels(QLabel* played, QLabel* left) { labels_ = labelWriter(played, left); }

void PlaybackTransport::setTimeLabels(QLineEdit* played, QLineEdit* left) { labels_ = labelWriter(played, left); }

void PlaybackTransport::play()
{
    playing_ = true;
    // playing_, the tick and the look change even when no play hook is set.
    if (player_.play)
        player_.play();
    startTicks();
    showLook(true);
}

void PlaybackTransport::pause()
{
    playing_ = false;
    if (player_.pause)
        player_.pause();
    stopTicks();
    showLook(false);
}

void PlaybackTransport::stopped()
{
    playing_ = false;
    stopTicks();
    showLook(false);
}

void PlaybackTransport::startTicks() { timer_->start(); }

void PlaybackTransport::stopTicks() { timer_->stop(); }

QTimer* PlaybackTransport::tickTimer() const { return timer_->isActive() ? timer_ : nullptr; }

void PlaybackTransport::holdForSeek()
{
    // A paused transport is left alone. A playing one keeps playing_ true so that resumeAfterSeek
    // knows to restart it.
    if (!playing_)
        return;
    stopTicks();
    if (player_.pause)
        player_.pause();
    showLook(false);
}

void PlaybackTransport::resumeAfterSeek()
{
    // Resuming goes through play(), which calls the player, restarts the tick and shows the pause
    // look again.
    if (playing_)
        play();
}

qint64 PlaybackTransport::seekToFraction(double fraction)
{
    const qint64 us = microsecondsAt(fraction);
    if (player_.seek)
        player_.seek(us);
    // The labels show the requested time, not a position read back from the player.
    showTimes(us);
    return us;
}

void PlaybackTransport::showTimes(qint64 us)
{
    if (timeText_)
        writeLabels(timeText_(us), timeText_(duration() - us));
}

void PlaybackTransport::showUnknownDuration()
{
    if (unknownDurationText_)
        writeLabels(*unknownDurationText_, *unknownDurationText_);
}

std::optional<float> PlaybackTransport::showPlayHead(qint64 us, bool moveSlider)
{
    // Without an unknown-duration text, an unknown duration falls through: the labels show the
    // times, and the fraction is 0, so the slider moves to 0.
    if (duration() <= 0 && unknownDurationText_) {
        showUnknownDuration();
        return std::nullopt;
    }
    showTimes(us);
    const float fraction = fractionOf(us);
    if (moveSlider && slider_)
        slider_->setProgress(fraction);
    return fraction;
}

float PlaybackTransport::fractionOf(qint64 us) const
{
    const qint64 D = duration();
    // Example: 3,000,000 us of 12,000,000 gives 0.25. A zero or negative duration gives 0 instead
    // of dividing.
    return D > 0 ? float(double(us) / double(D)) : 0.0f;
}

qint64 PlaybackTransport::microsecondsAt(double fraction) const
{
    // NaN or infinity maps to 0. Finite fractions are not clamped, so 1.5 of a 10,000,000 us
    // duration gives 15,000,000.
    if (!std::isfinite(fraction))
        return 0;
    return std::llround(fraction * double(duration()));
}

void PlaybackTransport::showLook(bool playing)
{
    if (look_)
        look_(playing);
}

void PlaybackTransport::writeLabels(const QString& played, const QString& left)
{
    if (labels_)
        labels_(played, left);
}
