// WQMoviePlayer's life cycle, view and playback controls. The picture edits
// are in WQMoviePlayer+Picture.cpp.
#include "WQMoviePlayer.h"

#include "WQMoviePlayerPrivate.h"

#include <QDebug>
#include <algorithm>

namespace {

constexpr int64_t kNanosecondsPerMicrosecond = 1000;
// How long a snapshot waits for the frame of a picture shown from the cache.
constexpr auto kSnapshotWait = std::chrono::seconds(10);

MediaTime fromMicroseconds(int64_t us) { return {us * kNanosecondsPerMicrosecond, MediaTime::kSeekTimescale}; }

int64_t toMicroseconds(const MediaTime& time)
{
    if (time.timescale <= 0)
        return 0;
    return int64_t(static_cast<__int128>(time.value) * 1000000 / time.timescale);
}

}  // namespace

WQMoviePlayer::WQMoviePlayer(const QString& path, const QRectF& frame) : d(std::make_unique<Private>())
{
    auto* view = new PlayerView;
    view->setGeometry(frame.toRect());
    d->view = view;

    media::MediaInput input;
    const int ret = media::openInput(path.toStdString(), input, &d->shared.quit);
    if (ret < 0) {
        qWarning("preview cannot open %s: %s", qPrintable(path), media::errorText(ret).c_str());
        return;
    }
    d->opened = true;
    d->durationUs = input.duration();
    if (const AVStream* video = input.video()) {
        d->hasVideo = true;
        d->streamRotation = media::streamRotation(video);
        d->snapshotRenderer = std::make_unique<playback::PictureRenderer>(video);
    }
    if (input.audio())
        d->audio = playback::AudioOutput::create();

    // The first picture is shown at once: the player starts with a seek to 0.
    d->shared.commands.seekTo = 0;
    d->shared.commands.viewSize = view->size() * view->devicePixelRatioF();
    view->resized = [shared = &d->shared](QSize size) {
        shared->command([size](playback::PlayerCommands& c, playback::PlaybackClock&) { c.viewSize = size; });
    };

    playback::DecodeCallbacks callbacks;
    // Both run on the decode thread: they only post. The player is their
    // context, so nothing arrives after it is gone.
    callbacks.pictureReady = [this](QImage picture, int64_t) {
        QMetaObject::invokeMethod(
            this,
            [this, picture] {
                d->shared.framesInFlight.fetch_sub(1);
                if (d->view && !d->closed)
                    d->view->showPicture(picture);
            },
            Qt::QueuedConnection);
    };
    callbacks.playbackEnded = [this](uint64_t serial) {
        QMetaObject::invokeMethod(
            this, [this, serial] { reportEnd(serial); }, Qt::QueuedConnection);
    };
    d->decoder =
        std::make_unique<playback::DecodeThread>(std::move(input), d->shared, d->audio.get(), std::move(callbacks));
    d->decoder->start();
}

WQMoviePlayer::~WQMoviePlayer()
{
    closePlayer();
    delete d->view.data();
}

QWidget* WQMoviePlayer::view() const { return d->view.data(); }

void WQMoviePlayer::setFrame(const QRectF& frame)
{
    if (!d->view)
        return;
    const QWidget* parent = d->view->parentWidget();
    const qreal y = parent ? parent->height() - frame.y() - frame.height() : frame.y();
    d->view->setGeometry(QRectF(frame.x(), y, frame.width(), frame.height()).toRect());
}

bool WQMoviePlayer::isStreamVideo() const { return d->hasVideo; }

void WQMoviePlayer::setPlayerDidEndBlock(std::function<void()> block) { d->didEnd = std::move(block); }

void WQMoviePlayer::reportEnd(uint64_t serial)
{
    if (!d->live())
        return;
    {
        std::lock_guard lock(d->shared.mutex);
        if (d->shared.commands.serial != serial)
            return;  // the user paused, stopped or sought meanwhile
    }
    if (d->endReported == serial)
        return;
    d->endReported = serial;
    // A copy: the block may replace itself or drop this player.
    const std::function<void()> block = d->didEnd;
    if (block)
        block();
}

void WQMoviePlayer::play()
{
    if (!d->live())
        return;
    d->shared.command([](playback::PlayerCommands& c, playback::PlaybackClock&) {
        c.playing = true;
        ++c.serial;
    });
    if (d->audio)
        d->audio->setPlaying(true);
}

void WQMoviePlayer::pause()
{
    if (!d->live())
        return;
    d->shared.command([](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
        c.playing = false;
        ++c.serial;
        clock.pause(playback::steadyNow());
    });
    if (d->audio)
        d->audio->setPlaying(false);
}

void WQMoviePlayer::stop()
{
    if (!d->live())
        return;
    d->shared.command([](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
        const playback::SteadyTime now = playback::steadyNow();
        c.playing = false;
        ++c.serial;
        c.seekTo = 0;
        clock.pause(now);
        clock.set(0, now);
    });
    if (d->audio)
        d->audio->setPlaying(false);
}

void WQMoviePlayer::seekTime(const MediaTime& time)
{
    if (!d->live())
        return;
    int64_t target = std::max<int64_t>(0, toMicroseconds(time));
    if (d->durationUs > 0)
        target = std::min(target, d->durationUs);
    d->shared.command([target](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
        const playback::SteadyTime now = playback::steadyNow();
        c.seekTo = target;
        ++c.serial;
        // The clock waits for the picture at the target before it runs on.
        clock.pause(now);
        clock.set(target, now);
    });
}

MediaTime WQMoviePlayer::currentTime() const
{
    if (!d->opened)
        return fromMicroseconds(0);
    int64_t position = 0;
    {
        std::lock_guard lock(d->shared.mutex);
        position = d->shared.clock.position(playback::steadyNow());
    }
    position = std::max<int64_t>(0, position);
    if (d->durationUs > 0)
        position = std::min(position, d->durationUs);
    return fromMicroseconds(position);
}

MediaTime WQMoviePlayer::duration() const { return fromMicroseconds(d->durationUs); }

void WQMoviePlayer::SetVolume(double volume)
{
    if (d->audio)
        d->audio->setGain(volume);
}

int32_t WQMoviePlayer::Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>* pixels)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (!d->live() || !d->snapshotRenderer)
        return -1;
    media::FramePtr frame;
    {
        std::unique_lock lock(d->shared.mutex);
        if (d->shared.shownFramePending) {
            // On screen from the preview cache: the decode thread decodes its
            // frame again.
            ++d->shared.commands.frameRequests;
            ++d->shared.commands.changes;
            d->shared.changed.notify_all();
            d->shared.frameFound.wait_for(lock, kSnapshotWait, [this] { return !d->shared.shownFramePending; });
        }
        if (d->shared.shownFrame) {
            frame = media::makeFrame();
            if (frame && av_frame_ref(frame.get(), d->shared.shownFrame.get()) < 0)
                frame.reset();
        }
    }
    if (!frame)
        return -1;
    QImage picture = d->snapshotRenderer->render(frame.get(), d->picture, d->pictureVersion, QSize());
    if (picture.isNull())
        return -1;
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (width)
        *width = picture.width();
    if (height)
        *height = picture.height();
    if (pixels) {
        const size_t rowBytes = size_t(picture.width()) * 4;
        pixels->resize(rowBytes * size_t(picture.height()));
        for (int y = 0; y < picture.height(); ++y)
            std::copy_n(picture.constScanLine(y), rowBytes, pixels->data() + rowBytes * size_t(y));
    }
    return 0;
}

void WQMoviePlayer::closePlayer()
{
    if (d->closed)
        return;
    d->closed = true;
    d->decoder.reset();  // ends and joins the decode thread, closing the file
    d->audio.reset();
    std::lock_guard lock(d->shared.mutex);
    d->shared.shownFrame.reset();
}
