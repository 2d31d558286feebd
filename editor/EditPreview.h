#pragma once
// The edit window's preview: the player of the file shown (one at a time),
// the transport that plays, pauses, seeks and ticks it, and whether a change
// has to be redrawn by hand. The window owns it and drives playback; the
// tool panels send their changes to its player.
#include "MoviePlayerControl.h"
#include "controls/PlaybackTransport.h"
#include "controls/WQProgressSlider.h"  // the transport holds one

#include <QObject>
#include <memory>

class QTimer;
class QWidget;

class EditPreview : public QObject {
    Q_OBJECT
public:
    explicit EditPreview(MoviePlayerFactory factory);
    ~EditPreview() override;

    // Set when a file is opened and when playback ends, cleared by the first
    // tick: only then does nothing but the tools redraw the picture.
    bool needRefresh = true;

    MoviePlayerControl* player() const { return wqPlayer_.get(); }
    PlaybackTransport* transport() const { return transport_; }
    bool isPlaying() const { return transport_->isPlaying(); }
    QTimer* observeTimer() const { return transport_->tickTimer(); }

    // A new player on `path` whose view fills `host`; the old one is paused,
    // closed and let go first. The transport stands stopped.
    MoviePlayerControl* open(const QString& path, QWidget* host);
    // The player draws again after a change while no playback does (needRefresh).
    void refreshIfNeeded();

    // The player's duration and position in microseconds (0 without a player).
    qint64 durationMicroseconds() const;
    qint64 currentMicroseconds() const;
    void seekToMicroseconds(qint64 us);
    // The fraction of the duration at `us`, and the time at `fraction`.
    float fractionOf(qint64 us) const { return transport_->fractionOf(us); }
    qint64 microsecondsAt(double fraction) const { return transport_->microsecondsAt(fraction); }

private:
    MoviePlayerFactory factory_;
    std::unique_ptr<MoviePlayerControl> wqPlayer_;
    PlaybackTransport* transport_ = nullptr;
};
