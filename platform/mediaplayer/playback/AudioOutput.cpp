/*
 * Plays a preview's sound through the default output device. create() picks a float or 16-bit
 * format with one or two channels and opens the sink on a thread of its own, blocking until that
 * is done. A timer on that thread calls feed() every few milliseconds. Each tick reads the shared
 * state under the mutex, restarts, suspends or resumes the device to match it, and moves as many
 * whole frames as the device has room for from the ring, with the gain applied. Then it records
 * the heard position and whether the device ran dry. push(), flush() and keepFrom() come from the
 * decoding side; the last two start a new stretch, which the next tick turns into a device
 * restart.
 */
#include "playback/AudioOutput.h"

#include "playback/AudioGain.h"
#include "playback/PlayerLogging.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

namespace playback {

namespace {
constexpr int kFeedIntervalMs = 10;
// The device's own buffer: short, so that a change of gain is heard soon.
constexpr int kDeviceBufferMs = 100;
// A device that plays nothing of what it was given for this long is gone.
constexpr int kDeadAfterMs = 3000;
}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::create()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format = device.preferredFormat();
    if (format.sampleRate() <= 0 || format.channelCount() <= 0)
        return nullptr;
    // A preferred format with six channels, for example, is asked for as stereo; the ring's
    // samples must match this count.
    format.setChannelCount(std::clamp(format.channelCount(), 1, 2));
    // Float is tried first and Int16 second; sampleFormat() maps whichever was kept to the
    // matching FFmpeg format.
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format)) {
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return nullptr;
    }
    std::unique_ptr<AudioOutput> output(new AudioOutput(device, format));
    bool opened = false;
    // The sink must be made on the audio thread. The blocking call keeps `opened` and `output`
    // valid until the lambda has run.
    QMetaObject::invokeMethod(
        output->context_, [&] { opened = output->open(); }, Qt::BlockingQueuedConnection);
    if (!opened)
        return nullptr;
    return output;
}

AudioOutput::AudioOutput(const QAudioDevice& device, const QAudioFormat& format)
    : device_(device),
      format_(format),
      bytesPerFrame_(size_t(format.bytesPerFrame())),
      ring_(size_t(format.bytesPerFrame()), format.sampleRate())
{
    thread_.setObjectName(QStringLiteral("preview audio"));
    // Made without a parent so that it can move to thread_; the sink and the timer are its
    // children there.
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.start();
}

AudioOutput::~AudioOutput()
{
    // The sink is touched only on the audio thread, so teardown runs there. The call blocks, so
    // the timer is stopped before the thread quits.
    QMetaObject::invokeMethod(
        context_,
        [this] {
            if (timer_)
                timer_->stop();
            if (sink_)
                sink_->stop();
            delete timer_;
            delete sink_;
            timer_ = nullptr;
            sink_ = nullptr;
            io_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete context_;  // its thread has ended, so it may go from here
}

AVSampleFormat AudioOutput::sampleFormat() const
{
    return format_.sampleFormat() == QAudioFormat::Float ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16;
}

bool AudioOutput::open()
{
    sink_ = new QAudioSink(device_, format_, context_);
    const qsizetype buffer = qsizetype(format_.bytesForDuration(kDeviceBufferMs * 1000));
    // The size is rounded down to whole frames: 100 ms at 48 kHz stereo float is 4800 frames of 8
    // bytes, 38400 bytes.
    sink_->setBufferSize(buffer - buffer % qsizetype(bytesPerFrame_));
    io_ = sink_->start();
    if (!io_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
        qCWarning(lcPlayer, "preview sound: the audio device could not be opened");
        delete sink_;
        sink_ = nullptr;
        io_ = nullptr;
        return false;
    }
    // The sink starts suspended; feed() resumes it once setPlaying(true) has been seen.
    sink_->suspend();
    devicePlaying_ = false;
    timer_ = new QTimer(context_);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kFeedIntervalMs);
    QObject::connect(timer_, &QTimer::timeout, context_, [this] { feed(); });
    timer_->start();
    return true;
}

void AudioOutput::restartDevice(bool playing)
{
    // A new stream: the device forgets what it held and counts from zero.
    sink_->stop();
    io_ = sink_->start();
    if (!playing)
        sink_->suspend();
    devicePlaying_ = playing;
}

size_t AudioOutput::takeFromRing(QByteArray& out, size_t maxBytes)
{
    std::lock_guard lock(mutex_);
    return ring_.take(out, maxBytes);
}

void AudioOutput::feed()
{
    if (!sink_)
        return;
    uint64_t generation = 0;
    bool playing = false;
    std::optional<int64_t> stretchStart;
    {
        std::lock_guard lock(mutex_);
        generation = generation_;
        playing = playing_;
        stretchStart = ring_.stretchStart();
    }
    // flush() or keepFrom() moved the generation since the last tick, so the device drops the old
    // stretch's sound and its played count starts again.
    if (generation != deviceGeneration_) {
        deviceGeneration_ = generation;
        restartDevice(playing);
    }
    if (playing != devicePlaying_) {
        if (playing)
            sink_->resume();
        else
            sink_->suspend();
        devicePlaying_ = playing;
    }
    // A dead device gets nothing more; its ring was cleared when it was declared dead.
    if (!playing || !io_ || dead_.load(std::memory_order_relaxed))
        return;

    const size_t free = size_t(std::max<qsizetype>(0, sink_->bytesFree()));
    // A negative bytesFree counts as 0, and the room is cut to whole frames: 1003 free bytes at 8
    // per frame takes at most 1000.
    const size_t taken = takeFromRing(chunk_, free - free % bytesPerFrame_);
    if (taken > 0) {
        const double gain = gain_.load(std::memory_order_relaxed);
        if (gain != 1.0) {
            if (format_.sampleFormat() == QAudioFormat::Float)
                applyGain(reinterpret_cast<float*>(chunk_.data()), taken / sizeof(float), gain);
            else
                applyGain(reinterpret_cast<int16_t*>(chunk_.data()), taken / sizeof(int16_t), gain);
        }
        io_->write(chunk_.constData(), qint64(taken));
    }
    const qint64 played = sink_->processedUSecs();
    // Dry means the sink is idle or its whole buffer is free.
    const bool dry = sink_->state() == QAudio::IdleState || sink_->bytesFree() >= sink_->bufferSize();
    std::lock_guard lock(mutex_);
    // Nothing is recorded for a tick whose generation no longer matches.
    if (generation_ != generation)
        return;  // flushed meanwhile: what was measured belongs to the old stretch
    watchProgress(played, dry);
    if (stretchStart && played > 0) {
        // Heard position is the stretch's start plus what the device has played since its restart:
        // a start of 5,000,000 µs and 250,000 µs played gives 5,250,000.
        heardUs_.store(*stretchStart + played, std::memory_order_relaxed);
        heardValid_.store(true, std::memory_order_release);
    }
    deviceDry_.store(ring_.bytes() == 0 && dry, std::memory_order_relaxed);
}

void AudioOutput::watchProgress(qint64 played, bool dry)
{
    const auto now = std::chrono::steady_clock::now();
    // Progress is a new played count, or nothing left to play; either one resets the stall clock.
    if (played != lastPlayed_ || (dry && ring_.bytes() == 0)) {
        lastPlayed_ = played;
        lastProgress_ = now;
        return;
    }
    // Sound waiting and the device has played nothing of it for a long
    // time: it is gone. The preview goes on silently with the wall clock.
    if (now - lastProgress_ > std::chrono::milliseconds(kDeadAfterMs)) {
        qCWarning(lcPlayer, "preview sound: the audio device stopped playing; going on without sound");
        dead_.store(true, std::memory_order_relaxed);
        // With the ring cleared and dead_ set, push() drops samples, heardPosition() gives nothing
        // and idle() is true.
        ring_.clear();
    }
}

void AudioOutput::push(const uint8_t* data, size_t bytes, int64_t ptsUs)
{
    if (dead_.load(std::memory_order_relaxed))
        return;
    std::lock_guard lock(mutex_);
    ring_.push(data, bytes, ptsUs);
}

int64_t AudioOutput::bufferedUs() const
{
    std::lock_guard lock(mutex_);
    return ring_.bufferedUs();
}

void AudioOutput::newStretch()
{
    // Called with mutex_ held. A lastPlayed_ of -1 makes the first reading after the restart count
    // as progress, so the stall clock starts fresh.
    ++generation_;
    lastPlayed_ = -1;
    lastProgress_ = std::chrono::steady_clock::now();
    heardValid_.store(false, std::memory_order_release);
    deviceDry_.store(false, std::memory_order_relaxed);
}

void AudioOutput::flush()
{
    std::lock_guard lock(mutex_);
    ring_.clear();
    newStretch();
}

bool AudioOutput::keepFrom(int64_t us)
{
    std::lock_guard lock(mutex_);
    // When the ring cannot keep from `us`, the stretch and the device stay as they are.
    if (!ring_.keepFrom(us))
        return false;
    newStretch();
    return true;
}

void AudioOutput::setPlaying(bool playing)
{
    std::lock_guard lock(mutex_);
    playing_ = playing;
}

void AudioOutput::setGain(double gain) { gain_.store(boundedGain(gain), std::memory_order_relaxed); }

std::optional<int64_t> AudioOutput::heardPosition() const
{
    // It stays empty after a new stretch until the device reports a played count above zero.
    if (dead_.load(std::memory_order_relaxed) || !heardValid_.load(std::memory_order_acquire))
        return std::nullopt;
    return heardUs_.load(std::memory_order_relaxed);
}

bool AudioOutput::idle() const
{
    // A dead device counts as idle.
    if (dead_.load(std::memory_order_relaxed))
        return true;
    std::lock_guard lock(mutex_);
    return ring_.bytes() == 0 && deviceDry_.load(std::memory_order_relaxed);
}

}  // namespace playback
