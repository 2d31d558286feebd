/*
 * Drives the player's decode thread from a test: DecodeDriver owns a PlayerShared block and a
 * DecodeThread, sends seeks, play and pause as commands through shared_.command, and gathers each
 * picture the thread delivers through the pictureReady callback into shown_, waking waiters
 * through posted_. RecordingSink stands in for a sound device and keeps pushed samples in a
 * SoundRing behind its own mutex. ffprobePictures and ffmpegSound run the ffmpeg command-line
 * tools for reference picture times and decoded samples. seekFixture builds the seek test files
 * from lavfi sources with per-codec encoder settings, and the waits for pictures give up after 10
 * s.
 */
#include "mediaplayer/DecodeDriver.h"

#include "common/MediaFixtures.h"
#include "media/MediaInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <thread>

namespace playertest {

void RecordingSink::push(const uint8_t* data, size_t bytes, int64_t ptsUs)
{
    // The sink is handed to the decode thread while tests read it from their own thread, so every
    // call takes mutex_ around the ring.
    std::lock_guard lock(mutex_);
    ring_.push(data, bytes, ptsUs);
}

int64_t RecordingSink::bufferedUs() const
{
    std::lock_guard lock(mutex_);
    return ring_.bufferedUs();
}

void RecordingSink::flush()
{
    std::lock_guard lock(mutex_);
    ring_.clear();
}

bool RecordingSink::keepFrom(int64_t us)
{
    std::lock_guard lock(mutex_);
    return ring_.keepFrom(us);
}

std::optional<int64_t> RecordingSink::frontUs() const
{
    std::lock_guard lock(mutex_);
    return ring_.frontUs();
}

std::vector<float> RecordingSink::samples() const
{
    // A copy of the ring, taken from a copy so that the thread's ring stays.
    playback::SoundRing copy = [this] {
        std::lock_guard lock(mutex_);
        return ring_;
    }();
    QByteArray bytes;
    // take drains the copy into bytes; dividing by sizeof(float) drops any trailing partial
    // sample, e.g. 10 bytes give 2 floats and only 8 bytes are copied.
    copy.take(bytes, copy.bytes());
    std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

DecodeDriver::DecodeDriver(const QString& path, QSize box, playback::SoundSink* sound, bool soundLater, int64_t firstUs)
{
    // The first seek is queued before the thread starts, so the first picture it shows is the one
    // at firstUs.
    shared_.commands.askSeek(firstUs);
    shared_.commands.viewSize = box;
    playback::DecodeCallbacks callbacks;
    // Each delivered picture lowers framesInFlight, is appended to shown_ under mutex_, and wakes
    // seek, waitForShown and the constructor's wait.
    callbacks.pictureReady = [this](QImage image, int64_t ptsUs, uint64_t, QSize) {
        shared_.framesInFlight.fetch_sub(1);
        std::lock_guard lock(mutex_);
        shown_.push_back({std::move(image), ptsUs});
        posted_.notify_all();
    };
    callbacks.playbackEnded = [](uint64_t) {};
    // With soundLater the thread opens the file from its path, so video_ stays null and video()
    // returns nullptr.
    if (soundLater) {
        thread_ = std::make_unique<playback::DecodeThread>(path.toStdString(), shared_, std::move(callbacks));
    } else {
        media::MediaInput input;
        // On an open failure the constructor returns with thread_ null; finish then returns empty
        // Stats and pictureBuffersMade returns 0, and tests see the failure through video().
        if (media::openInput(path.toStdString(), input, &shared_.quit, media::Probe::Header) < 0)
            return;
        video_ = input.video();
        thread_ = std::make_unique<playback::DecodeThread>(std::move(input), shared_, sound, std::move(callbacks));
    }
    thread_->start();
    {
        std::unique_lock lock(mutex_);
        // Waits up to 10 s for the first picture; a timeout is not reported and construction
        // simply goes on.
        posted_.wait_for(lock, std::chrono::seconds(10), [this] { return !shown_.empty(); });
    }
    // The sink is handed over only after the first picture has been shown or the wait timed out,
    // as a command the thread picks up.
    if (soundLater)
        shared_.command([sound](playback::PlayerCommands& c, playback::PlaybackClock&) { c.sound = sound; });
}

DecodeDriver::~DecodeDriver() { finish(); }

std::optional<DecodeDriver::Shown> DecodeDriver::seek(int64_t us)
{
    // The count is taken before the command, so any picture posted after it counts; the result is
    // the last posted picture, which is the newest if several arrived.
    size_t before = 0;
    {
        std::lock_guard lock(mutex_);
        before = shown_.size();
    }
    // Each seek sends the same three steps: ask for the position, bump serial and move the clock
    // to us.
    shared_.command([us](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
        c.askSeek(us);
        ++c.serial;
        clock.set(us, playback::steadyNow());
    });
    std::unique_lock lock(mutex_);
    if (!posted_.wait_for(lock, std::chrono::seconds(10), [&] { return shown_.size() > before; }))
        return std::nullopt;
    return shown_.back();
}

bool DecodeDriver::seekTaken(int64_t us)
{
    shared_.command([us](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
        c.askSeek(us);
        ++c.serial;
        clock.set(us, playback::steadyNow());
    });
    // Polls seekTo under shared_.mutex until the thread has cleared it, yielding between checks;
    // false once 10 s pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        {
            std::lock_guard lock(shared_.mutex);
            if (!shared_.commands.seekTo)
                return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
}

void DecodeDriver::seekReplacing(int64_t us)
{
    // Nothing is awaited, so a second call made at once can replace a seek the thread has not yet
    // taken.
    shared_.command([us](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
        c.askSeek(us);
        ++c.serial;
        clock.set(us, playback::steadyNow());
    });
}

size_t DecodeDriver::shownCount()
{
    std::lock_guard lock(mutex_);
    return shown_.size();
}

std::vector<DecodeDriver::Shown> DecodeDriver::shownSince(size_t count)
{
    std::lock_guard lock(mutex_);
    // count is clamped to the size: with 5 pictures shown, count 7 starts at begin()+5 and yields
    // an empty vector.
    return {shown_.begin() + std::min(count, shown_.size()), shown_.end()};
}

bool DecodeDriver::waitForShown(size_t count)
{
    std::unique_lock lock(mutex_);
    // True once more than count pictures have been posted, false after 10 s.
    return posted_.wait_for(lock, std::chrono::seconds(10), [&] { return shown_.size() > count; });
}

void DecodeDriver::play()
{
    shared_.command([](playback::PlayerCommands& c, playback::PlaybackClock&) {
        c.playing = true;
        ++c.serial;
    });
}

void DecodeDriver::pause()
{
    shared_.command([](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
        c.playing = false;
        ++c.serial;
        clock.pause(playback::steadyNow());
    });
}

media::FramePtr DecodeDriver::shownFrame()
{
    std::unique_lock lock(shared_.mutex);
    // A pending shown frame is asked for by bumping frameRequests and changes and notifying
    // changed, then waiting up to 10 s on frameFound; a timeout falls through to whatever
    // shownFrame holds.
    if (shared_.shownFramePending) {
        ++shared_.commands.frameRequests;
        ++shared_.commands.changes;
        shared_.changed.notify_all();
        shared_.frameFound.wait_for(lock, std::chrono::seconds(10), [this] { return !shared_.shownFramePending; });
    }
    if (!shared_.shownFrame)
        return nullptr;
    // A new reference is returned, so the caller's frame stays valid when shared_.shownFrame is
    // later replaced; null if there is no frame or av_frame_ref fails.
    media::FramePtr frame = media::makeFrame();
    if (av_frame_ref(frame.get(), shared_.shownFrame.get()) < 0)
        return nullptr;
    return frame;
}

void DecodeDriver::settle()
{
    // The thread reads, decodes and draws previews in short steps; when it
    // is done it sleeps in waitForChange. Nothing tells that, so wait for
    // the posts to stop and then a little more.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

playback::DecodeThread::Stats DecodeDriver::finish()
{
    // Without a thread (the open failed) there is nothing to stop and the statistics are empty.
    if (!thread_)
        return {};
    thread_->stop();
    return thread_->stats();
}

QList<ShownPicture> ffprobePictures(const QString& path)
{
    QProcess process;
    // Asks ffprobe for the first video stream's per-frame best_effort_timestamp_time and
    // pict_type, and the format's start_time, as JSON.
    process.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                   QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                   QStringLiteral("frame=best_effort_timestamp_time,pict_type:format=start_time"),
                   QStringLiteral("-of"), QStringLiteral("json"), path});
    process.closeWriteChannel();
    QList<ShownPicture> pictures;
    // Waits up to 120 s; a timeout or a non-zero exit gives an empty list.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return pictures;
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    const double start =
        root.value(QStringLiteral("format")).toObject().value(QStringLiteral("start_time")).toString().toDouble();
    for (const QJsonValue& value : root.value(QStringLiteral("frames")).toArray()) {
        const QJsonObject frame = value.toObject();
        const double time = frame.value(QStringLiteral("best_effort_timestamp_time")).toString().toDouble();
        const QString type = frame.value(QStringLiteral("pict_type")).toString();
        // Times are made relative to the file's start: time 1.48 with start 1.4 gives llround(0.08
        // * 1e6) = 80000 us; the type is its first letter, or '?' when absent.
        pictures.append({std::llround((time - start) * 1e6), type.isEmpty() ? '?' : type.at(0).toLatin1()});
    }
    return pictures;
}

std::vector<float> ffmpegSound(const QString& path)
{
    QProcess process;
    // Decodes the first audio stream to raw 32-bit little-endian floats on standard output;
    // -nostdin and closeWriteChannel keep ffmpeg from waiting for input.
    process.start(QStringLiteral("ffmpeg"),
                  {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                   path, QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-f"), QStringLiteral("f32le"),
                   QStringLiteral("-")});
    process.closeWriteChannel();
    std::vector<float> samples;
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return samples;
    const QByteArray bytes = process.readAllStandardOutput();
    // Any trailing bytes short of a whole float are dropped.
    samples.resize(size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

namespace {

QString seekFixture(const QString& name, const QString& extension, const QStringList& video)
{
    // A 160x120, 25 fps, 8 s test pattern is the video source for every fixture.
    QStringList arguments{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=8"};
    // Only non-webm files get the tone source and AAC; the webm fixtures carry video alone.
    if (extension != QLatin1String("webm"))
        arguments << QStringList{
            "-f",   "lavfi", "-i",       "aevalsrc=0.4*sin(2*PI*(200+300*t)*t)+0.2*sin(2*PI*(1500-90*t)*t):s=44100:d=8",
            "-c:a", "aac",   "-aac_pns", "0"};
    // -shortest ends the output with the shorter of the two inputs.
    arguments << video << QStringList{"-pix_fmt", "yuv420p", "-shortest"};
    return fixtures::mediaFixture({name, extension, arguments});
}

QStringList h264Video()
{
    // keyint and min-keyint both 50 with scenecut=0 place a key picture every 50 pictures, i.e.
    // every 2 s at 25 fps.
    return {"-c:v", "libx264", "-preset", "veryfast", "-bf", "3", "-x264-params",
            "b-pyramid=normal:keyint=50:min-keyint=50:scenecut=0"};
}

QStringList hevcVideo()
{
    return {"-c:v", "libx265", "-preset", "veryfast", "-x265-params",
            "keyint=50:min-keyint=50:bframes=4:b-pyramid=1:scenecut=0:log-level=error"};
}

QStringList mpeg2Video() { return {"-c:v", "mpeg2video", "-q:v", "5", "-bf", "2", "-g", "50"}; }

QStringList mpeg4Video() { return {"-c:v", "mpeg4", "-q:v", "5", "-bf", "2", "-g", "50"}; }

QStringList vp9Video()
{
    return {"-c:v", "libvpx-vp9", "-deadline", "good", "-cpu-used", "8", "-b:v", "400k", "-g", "50",
            "-auto-alt-ref", "1", "-lag-in-frames", "16"};
}

}  // namespace

// Each codec's fixtures share one name; the extension alone picks the container.
QString seekH264Mp4() { return seekFixture(QStringLiteral("seek-h264"), QStringLiteral("mp4"), h264Video()); }
QString seekH264Ts() { return seekFixture(QStringLiteral("seek-h264"), QStringLiteral("ts"), h264Video()); }
QString seekH264Mkv() { return seekFixture(QStringLiteral("seek-h264"), QStringLiteral("mkv"), h264Video()); }
QString seekHevcMp4() { return seekFixture(QStringLiteral("seek-hevc"), QStringLiteral("mp4"), hevcVideo()); }
QString seekHevcTs() { return seekFixture(QStringLiteral("seek-hevc"), QStringLiteral("ts"), hevcVideo()); }
QString seekHevcMkv() { return seekFixture(QStringLiteral("seek-hevc"), QStringLiteral("mkv"), hevcVideo()); }
QString seekMpeg2Mkv() { return seekFixture(QStringLiteral("seek-mpeg2"), QStringLiteral("mkv"), mpeg2Video()); }
QString seekMpeg2Mp4() { return seekFixture(QStringLiteral("seek-mpeg2"), QStringLiteral("mp4"), mpeg2Video()); }
QString seekMpeg2Ts() { return seekFixture(QStringLiteral("seek-mpeg2"), QStringLiteral("ts"), mpeg2Video()); }
QString seekMpeg4Mp4() { return seekFixture(QStringLiteral("seek-mpeg4"), QStringLiteral("mp4"), mpeg4Video()); }
QString seekMpeg4Mkv() { return seekFixture(QStringLiteral("seek-mpeg4"), QStringLiteral("mkv"), mpeg4Video()); }
QString seekMpeg4Ts() { return seekFixture(QStringLiteral("seek-mpeg4"), QStringLiteral("ts"), mpeg4Video()); }
QString seekVp9Webm() { return seekFixture(QStringLiteral("seek-vp9"), QStringLiteral("webm"), vp9Video()); }
QString seekVp9Mp4() { return seekFixture(QStringLiteral("seek-vp9"), QStringLiteral("mp4"), vp9Video()); }

}  // namespace playertest
