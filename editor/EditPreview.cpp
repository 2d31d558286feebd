/*
 * Owns one player at a time, made by the injected factory, and a transport that drives whichever
 * player is current through callbacks. open swaps the player under the same transport, and the
 * time getters read 0 without a player.
 */
#include "editor/EditPreview.h"

#include "editor/TrimTime.h"
#include "foundation/MediaTime.h"

#include <QWidget>
#include <algorithm>

EditPreview::EditPreview(MoviePlayerFactory factory) : factory_(std::move(factory))
{
    transport_ = new PlaybackTransport(this);
    PlaybackTransport::Player calls;
    // Each call looks up player() anew, so the callbacks follow later players and do nothing while
    // there is none.
    calls.play = [this] {
        if (player())
            player()->play();
    };
    calls.pause = [this] {
        if (player())
            player()->pause();
    };
    calls.seek = [this](qint64 us) { seekToMicroseconds(us); };
    calls.position = [this] { return currentMicroseconds(); };
    calls.duration = [this] { return durationMicroseconds(); };
    transport_->setPlayer(std::move(calls));
    transport_->setTimeText(&trimtime::text);
    transport_->setUnknownDurationText(trimtime::zeroText());
}

EditPreview::~EditPreview() = default;

MoviePlayerControl* EditPreview::open(const QString& path, QWidget* host)
{
    if (MoviePlayerControl* old = player()) {
        old->pause();
        old->closePlayer();
        wqPlayer_.reset();
    }
    // host and the factory's result are used unchecked, so both must be non-null.
    wqPlayer_ = factory_(path, QRectF(host->rect()));
    if (QWidget* view = wqPlayer_->view()) {
        view->setParent(host);
        // The view leaves the host's top pixel row uncovered: a 855x480 host gives the frame (0,
        // 1, 855, 479).
        wqPlayer_->setFrame(QRectF(0, 1, host->width(), host->height() - 1));
        view->show();
    }
    return wqPlayer_.get();
}

void EditPreview::refreshIfNeeded()
{
    if (needRefresh && player())
        player()->Refresh();
}

qint64 EditPreview::durationMicroseconds() const
{
    return player() ? std::max<qint64>(player()->duration().microseconds(), 0) : 0;
}

qint64 EditPreview::currentMicroseconds() const { return player() ? player()->currentTime().microseconds() : 0; }

void EditPreview::seekToMicroseconds(qint64 us)
{
    if (player())
        player()->seekTime(MediaTime::fromMicroseconds(us));
}
