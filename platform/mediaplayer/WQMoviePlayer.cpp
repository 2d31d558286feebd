// WQMoviePlayer's life cycle, view and playback controls. The picture edits
// are in WQMoviePlayer+Picture.cpp.
#include "WQMoviePlayer.h"

#include "WQMoviePlayerPrivate.h"

#include <QDebug>
#include <algorithm>

namespace {

constexpr int64_t kNanosecondsPerMicrosecond = 1000;
// How long a snapshot waits for the picture a seek looks for, or for the
// frame of a picture shown from the cache.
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

    // The first picture is shown at once: the player starts with a seek to 0.
    d->shared.commands.askSeek(0);
    d->viewBox = view->size() * view->devicePixelRatioF();
    d->shared.commands.viewSize = d->viewBox;
    view->resized = [state = d.get()](QSize size) {
        state->viewBox = size;
        state->shared.command([size](playback::PlayerCommands& c, playback::PlaybackClock&) { c.viewSize = size; });
    };

    playback::DecodeCallbacks callbacks;
    // Both run on the decode thread: they only post. The player is their
    // context, so nothing arrives after it is gone.
    callbacks.pictureReady = [this](QImage picture, int64_t, uint64_t version, QSize box) {
        QMetaObject::invokeMethod(
            this,
            [this, picture, version, box] {
                d->shared.framesInFlight.fetch_sub(1);
                if (d->view && !d->closed) {
                    d->view->showPicture(picture);
                    d->shownPictureVersion = version;
                    d->shownBox = box;
                }
            },
            Qt::QueuedConnection);
    };
    callbacks.playbackEnded = [this](uint64_t serial) {
        QMetaObject::invokeMethod(
            this, [this, serial] { reportEnd(serial); }, Qt::QueuedConnection);
    };
    // The sound output is made as soon as the file is known to have sound,
    // also when nothing asked yet.
    callbacks.fileOpened = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!d->closed)
                    d->takeFile();
            },
            Qt::QueuedConnection);
    };
    // The file is opened and probed on the decode thread, which goes on to
    // decode the first picture while the window that made the player is
    // built; what needs the file's facts waits for them (takeFile).
    d->decoder = std::make_unique<playback::DecodeThread>(path.toStdString(), d->shared, std::move(callbacks));
    d->decoder->start();
}

void WQMoviePlayer::Private::takeFile()
{
    if (fileTaken)
        return;
    fileTaken = true;
    playback::OpenedFile file;
    {
        std::unique_lock lock(shared.mutex);
        shared.fileOpened.wait(lock, [this] { return shared.opened.done; });
        file = std::move(shared.opened);
    }
    opened = file.ok;
    durationUs = file.durationUs;
    hasVideo = file.hasVideo;
    streamRotation = file.streamRotation;
    snapshotRenderer = std::move(file.snapshotRenderer);
    if (!opened || !file.hasSound || closed)
        return;
    audio = playback::AudioOutput::create();
    if (!audio)
        return;
    audio->setGain(volume);
    playback::SoundSink* sink = audio.get();
    bool playing = false;
    shared.command([&](playback::PlayerCommands& c, playback::PlaybackClock&) {
        playing = c.playing;
        c.sound = sink;
    });
    audio->setPlaying(playing);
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

bool WQMoviePlayer::isStreamVideo() const
{
    d->takeFile();
    return d->hasVideo;
}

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
        c.askSeek(0);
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
        c.askSeek(target);
        ++c.serial;
        // The clock waits for the picture at the target before it runs on.
        clock.pause(now);
        clock.set(target, now);
    });
}

MediaTime WQMoviePlayer::currentTime() const
{
    if (!d->live())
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

MediaTime WQMoviePlayer::duration() const
{
    d->takeFile();
    return fromMicroseconds(d->durationUs);
}

void WQMoviePlayer::SetVolume(double volume)
{
    d->volume = volume;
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
        playback::PlayerShared& shared = d->shared;
        // The picture at the play head: after a seek, the one it finds.
        const auto deadline = std::chrono::steady_clock::now() + kSnapshotWait;
        bool asked = false;
        while (shared.seeksAnswered != shared.commands.seeks || shared.shownFramePending) {
            if (shared.shownFramePending && !asked) {
                // On screen from the preview cache: the decode thread decodes
                // its frame again.
                ++shared.commands.frameRequests;
                ++shared.commands.changes;
                shared.changed.notify_all();
                asked = true;
            }
            if (shared.frameFound.wait_until(lock, deadline) == std::cv_status::timeout)
                break;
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
    // An opaque picture's bytes are its premultiplied ones already.
    if (picture.format() != QImage::Format_RGB32)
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
