// The decode thread's loop and its talk with the GUI thread: commands in,
// pictures and the end of playback out, the clock started and stopped.
// Reading, decoding and seeking are in DecodeThread+Reading.cpp.
#include "playback/DecodeThread.h"

#include "playback/SoundSink.h"

#include <algorithm>

namespace playback {

namespace {
// Pictures posted to the view and not yet taken: beyond this the view is
// behind and a picture due now is skipped rather than queued.
constexpr int kFramesInFlightMax = 2;
constexpr auto kIdleWait = std::chrono::milliseconds(200);
constexpr auto kPlayingTick = std::chrono::milliseconds(10);
}  // namespace

DecodeThread::DecodeThread(media::MediaInput input, PlayerShared& shared, SoundSink* audio, DecodeCallbacks callbacks)
    : shared_(shared), audio_(audio), callbacks_(std::move(callbacks)), input_(std::move(input))
{
    setUp();
}

DecodeThread::DecodeThread(std::string path, PlayerShared& shared, DecodeCallbacks callbacks)
    : shared_(shared), audio_(nullptr), callbacks_(std::move(callbacks)), path_(std::move(path))
{
}

void DecodeThread::setUp()
{
    renderer_.emplace(input_.video());
    openStreams();
}

bool DecodeThread::openFile()
{
    const int ret = media::openInput(path_, input_, &shared_.quit, media::Probe::Header);
    OpenedFile opened;
    opened.done = true;
    if (ret >= 0) {
        setUp();
        opened.ok = true;
        opened.durationUs = input_.duration();
        opened.hasVideo = videoStream_ != nullptr;
        opened.hasSound = soundStream_ != nullptr;
        if (const AVStream* video = input_.video()) {
            opened.streamRotation = media::streamRotation(video);
            opened.snapshotRenderer = std::make_unique<PictureRenderer>(video);
        }
    } else if (!shared_.quit.load()) {
        av_log(nullptr, AV_LOG_WARNING, "preview cannot open %s: %s\n", path_.c_str(), media::errorText(ret).c_str());
    }
    {
        std::lock_guard lock(shared_.mutex);
        shared_.opened = std::move(opened);
    }
    shared_.fileOpened.notify_all();
    if (callbacks_.fileOpened)
        callbacks_.fileOpened();
    return ret >= 0;
}

void DecodeThread::attachSound(SoundSink* sink)
{
    audio_ = sink;
    if (soundStream_ && !soundDecoder_)
        soundDecoder_ = media::openDecoder(soundStream_, media::DecodeThreading::Throughput);
    if (!soundDecoder_) {
        audio_ = nullptr;
        return;
    }
    // Its packets since the last seek of the file went by undecoded.
    soundBehind_ = true;
}

DecodeThread::~DecodeThread() { stop(); }

void DecodeThread::stop()
{
    shared_.quit.store(true);
    shared_.command([](PlayerCommands& c, PlaybackClock&) { c.quit = true; });
    if (thread_.joinable())
        thread_.join();
}

void DecodeThread::start()
{
    thread_ = std::thread([this] { run(); });
}

void DecodeThread::run()
{
    if (!input_.format && !openFile())
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    Clock::duration waited{};
    while (takeCommands()) {
        // A picture shown from the cache: the decoder is brought to it when
        // playing starts, or when its frame is needed.
        if (!seekTarget_
            && ((needsReposition_ && (playing_ || frameWanted_ || (redrawPending_ && !current_.frame)))
                || (soundBehind_ && playing_)))
            reposition();
        // The first picture is on screen: the frame-threaded decoder decodes
        // it again, quietly, and goes on from there.
        if (firstPictureDecoder_ && !seekTarget_ && current_.frame) {
            seekAndFlush(shownTargetUs_);
            seekQuiet_ = true;
        }
        if (redrawPending_ && !seekTarget_ && !clockRunning_)
            redraw();
        if (playing_ && !seekTarget_) {
            followSound();
            presentDue();
        } else if (!playing_ && !seekTarget_ && !needsReposition_) {
            presentHeld();
        }
        if (needsData()) {
            readPacket();
            continue;
        }
        if (drawOneForCache())
            continue;
        if (playing_)
            checkEnd();
        const Clock::time_point sleep = Clock::now();
        waitForChange(nextWakeUp());
        waited += Clock::now() - sleep;
    }
    stats_.busySeconds = std::chrono::duration<double>(Clock::now() - began - waited).count();
}

bool DecodeThread::takeCommands()
{
    std::optional<int64_t> seek;
    {
        std::lock_guard lock(shared_.mutex);
        PlayerCommands& c = shared_.commands;
        if (c.quit)
            return false;
        seenChanges_ = c.changes;
        playing_ = c.playing;
        serial_ = c.serial;
        // The latest seek asked replaces one still looking for its picture:
        // the user waits for that one only. Before the first picture of the
        // file it is not known whether pictures are made whole, which takes
        // the one before the target: the first seek finishes first.
        if (c.seekTo && (!seekTarget_ || deinterlacer_->decided())) {
            seek = c.seekTo;
            seeksTaken_ = c.seeks;
            c.seekTo.reset();
        }
        if (c.pictureVersion != pictureVersion_) {
            pictureVersion_ = c.pictureVersion;
            picture_ = c.picture;
            redrawPending_ = true;
        }
        if (c.viewSize != viewSize_) {
            viewSize_ = c.viewSize;
            redrawPending_ = true;
        }
        if (c.redraws != redraws_) {
            redraws_ = c.redraws;
            redrawPending_ = true;
        }
        if (c.sound && !audio_ && !soundDecoder_)
            attachSound(c.sound);
        if (c.frameRequests != frameRequests_) {
            frameRequests_ = c.frameRequests;
            frameWanted_ = shared_.shownFramePending;
        }
        // The clock runs only once the picture at the play head is there.
        if (playing_ && !seek && !c.seekTo && !seekTarget_ && !needsReposition_ && !soundBehind_
            && !shared_.clock.running())
            shared_.clock.start(steadyNow());
        clockRunning_ = shared_.clock.running();
    }
    cache_.setLook(pictureVersion_, pictureBox());
    if (seek)
        replaceSeek(*seek);
    if (!needsReposition_)
        frameWanted_ = false;
    return true;
}

int64_t DecodeThread::clockPosition() const
{
    std::lock_guard lock(shared_.mutex);
    return shared_.clock.position(steadyNow());
}

QSize DecodeThread::pictureBox() const { return viewSize_; }

void DecodeThread::presentDue()
{
    if (!clockRunning_ || pictures_.empty())
        return;
    const int64_t now = clockPosition();
    // Late pictures are skipped: only the newest one due is shown. They stay
    // the decoder side's last picture, so that it and the queue follow on.
    while (pictures_.size() >= 2 && pictures_[1].ptsUs <= now) {
        head_ = std::move(pictures_.front());
        pictures_.pop_front();
        ++stats_.picturesSkipped;
    }
    if (pictures_.front().ptsUs <= now) {
        head_ = std::move(pictures_.front());
        pictures_.pop_front();
        show(sharedPicture(head_), true);
    }
}

// Paused while this thread ran late (a busy machine): pictures that were
// due before the clock stopped are still queued, and the view would stay
// behind the play head for as long as the pause lasts. The newest of them
// is shown, as playing on time would have.
void DecodeThread::presentHeld()
{
    if (pictures_.empty() || !current_.frame || pictures_.front().ptsUs <= current_.ptsUs)
        return;
    const int64_t held = clockPosition();
    if (pictures_.front().ptsUs > held)
        return;
    while (pictures_.size() >= 2 && pictures_[1].ptsUs <= held) {
        head_ = std::move(pictures_.front());
        pictures_.pop_front();
        ++stats_.picturesSkipped;
    }
    head_ = std::move(pictures_.front());
    pictures_.pop_front();
    show(sharedPicture(head_), false);
}

void DecodeThread::show(Picture picture, bool mayDrop)
{
    current_ = std::move(picture);
    publishShownFrame(current_.frame.get(), false);
    if (mayDrop && shared_.framesInFlight.load() >= kFramesInFlightMax) {
        ++stats_.picturesSkipped;
        redrawPending_ = true;  // if playback stops now, this one is drawn then
        return;
    }
    redrawPending_ = false;
    post();
}

void DecodeThread::redraw()
{
    if (!current_.frame)
        return;  // a preview from the cache: redrawn once its frame is decoded again
    redrawPending_ = false;
    post();
}

void DecodeThread::post()
{
    QImage image;
    if (!playing_) {
        // Drawn already while paused: the preview kept is the same picture.
        if (const auto kept = cache_.find(current_.ptsUs); kept && kept->picture.ptsUs == current_.ptsUs)
            image = kept->preview;
    }
    if (image.isNull()) {
        image = renderer_->render(current_.frame.get(), picture_, pictureVersion_, pictureBox());
        if (image.isNull())
            return;
        if (!playing_)
            cache_.setPreview(current_.ptsUs, image);
    }
    ++stats_.picturesShown;
    shared_.framesInFlight.fetch_add(1);
    callbacks_.pictureReady(std::move(image), current_.ptsUs, pictureVersion_, pictureBox());
}

void DecodeThread::followSound()
{
    if (!audio_ || !clockRunning_ || audio_->idle())
        return;
    const std::optional<int64_t> heard = audio_->heardPosition();
    if (!heard)
        return;
    std::lock_guard lock(shared_.mutex);
    if (shared_.commands.serial == serial_)
        shared_.clock.follow(*heard, steadyNow());
}

void DecodeThread::checkEnd()
{
    if (!eof_ || seekTarget_ || !pictures_.empty() || !clockRunning_)
        return;
    const int64_t endUs = endUs_ > 0 ? endUs_ : durationUs_;
    uint64_t serial = 0;
    {
        std::lock_guard lock(shared_.mutex);
        PlayerCommands& c = shared_.commands;
        const SteadyTime now = steadyNow();
        if (!c.playing || c.serial != serial_ || c.seekTo || shared_.clock.position(now) < endUs)
            return;
        c.playing = false;
        shared_.clock.pause(now);
        shared_.clock.set(endUs, now);
        serial = c.serial;
    }
    playing_ = false;
    clockRunning_ = false;
    if (audio_)
        audio_->setPlaying(false);
    callbacks_.playbackEnded(serial);
}

std::chrono::microseconds DecodeThread::nextWakeUp() const
{
    if (!playing_)
        return kIdleWait;
    if (!clockRunning_ || pictures_.empty())
        return kPlayingTick;
    const int64_t wait = pictures_.front().ptsUs - clockPosition();
    return std::chrono::microseconds(std::clamp<int64_t>(wait, 1000, 10000));
}

void DecodeThread::waitForChange(std::chrono::microseconds timeout)
{
    std::unique_lock lock(shared_.mutex);
    shared_.changed.wait_for(lock, timeout,
                             [this] { return shared_.commands.changes != seenChanges_ || shared_.commands.quit; });
}

}  // namespace playback
