#pragma once
// The transport of a preview: play and pause, the 0.2-second position tick,
// the seek slider and the two time labels beside it (time played, time left),
// kept in step with a player's play head. The player window and the edit
// window each hold one.
//
// It knows no player: the window hands it the few calls it makes (Player),
// answered for whatever player the window holds at the time, so that the
// controls stay below the player library. Times are microseconds; a slider's
// fraction is of the player's duration.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;
class WQProgressSlider;

class PlaybackTransport : public QObject {
    Q_OBJECT
public:
    // Each may find no player: the calls then do nothing and the times are 0.
    struct Player {
        std::function<void()> play;
        std::function<void()> pause;
        std::function<void(qint64 us)> seek;
        std::function<qint64()> position;
        std::function<qint64()> duration;  // 0 or less while unknown
    };

    explicit PlaybackTransport(QObject* parent = nullptr);

    // ---- Set up by the window ----
    void setPlayer(Player player) { player_ = std::move(player); }
    void setSlider(WQProgressSlider* slider) { slider_ = slider; }
    void setTimeLabels(QLabel* played, QLabel* left);
    void setTimeLabels(QLineEdit* played, QLineEdit* left);
    // The clock text of a time, as the window writes its labels.
    void setTimeText(std::function<QString(qint64 us)> text) { timeText_ = std::move(text); }
    // What both labels show on a tick while the duration is unknown. Without
    // one they show the times as they are and the slider stands at 0.
    void setUnknownDurationText(const QString& text) { unknownDurationText_ = text; }
    // The play/pause button's look for playing or not.
    void setPlayPauseLook(std::function<void(bool playing)> look) { look_ = std::move(look); }

    // ---- Play and pause ----
    bool isPlaying() const { return playing_; }
    // Playing: the player plays, the tick runs, the button shows pause.
    void play();
    // Paused: the player pauses, the tick stops, the button shows play.
    void pause();
    void toggle() { playing_ ? pause() : play(); }
    // The player was stopped, reached its end or is new: not playing, no
    // tick, the play look. The player is not called.
    void stopped();

    // ---- The position tick: ticked() every 0.2 s while it runs ----
    void startTicks();
    void stopTicks();
    // The running tick's timer, or null while it does not run.
    QTimer* tickTimer() const;

    // ---- Seek slider and time labels ----
    // A press on a seek bar during playback holds the player still (paused,
    // no tick, the play look) while staying "playing"; the release resumes.
    void holdForSeek();
    void resumeAfterSeek();
    // Seeks to `fraction` of the duration and writes both times; answers the time.
    qint64 seekToFraction(double fraction);
    // The labels: the time played `us` and the time left to the end.
    void showTimes(qint64 us);
    // The play head at `us`: the labels and, when `moveSlider`, the slider.
    // Answers the fraction shown, or none when the duration is unknown and
    // the labels show the unknown-duration text.
    std::optional<float> showPlayHead(qint64 us, bool moveSlider = true);
    qint64 position() const { return player_.position ? player_.position() : 0; }
    qint64 duration() const { return player_.duration ? player_.duration() : 0; }
    // `us` as a fraction of the duration; 0 for an unknown one, never NaN.
    float fractionOf(qint64 us) const;
    // The time at `fraction` of the duration, to the nearest microsecond.
    qint64 microsecondsAt(double fraction) const;

signals:
    void ticked();

private:
    // Both labels show the unknown-duration text.
    void showUnknownDuration();
    void showLook(bool playing);
    void writeLabels(const QString& played, const QString& left);

    Player player_;
    bool playing_ = false;
    QTimer* timer_ = nullptr;
    QPointer<WQProgressSlider> slider_;
    std::function<void(const QString&, const QString&)> labels_;
    std::function<QString(qint64)> timeText_;
    std::optional<QString> unknownDurationText_;
    std::function<void(bool)> look_;
};
