#pragma once
// The sound of a preview: a QAudioSink in push mode, on a thread of its own,
// fed every few milliseconds from a ring of decoded samples with the
// preview's gain applied as they are written. The decode thread fills the
// ring; the play head's clock follows what the device reports as played.
//
// Threads: create() and the destructor on the GUI thread; everything else
// from any thread. The sink itself is touched only on the audio thread.
#include "playback/SoundRing.h"
#include "playback/SoundSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class QAudioSink;
class QIODevice;
class QTimer;

namespace playback {

class AudioOutput final : public SoundSink {
public:
    // Null when the machine has no audio output device.
    static std::unique_ptr<AudioOutput> create();
    ~AudioOutput() override;

    int sampleRate() const override { return format_.sampleRate(); }
    int channels() const override { return format_.channelCount(); }
    AVSampleFormat sampleFormat() const override;

    void push(const uint8_t* data, size_t bytes, int64_t ptsUs) override;
    int64_t bufferedUs() const override;
    // A new stretch either way: the device forgets what it holds.
    void flush() override;
    bool keepFrom(int64_t us) override;
    void setPlaying(bool playing) override;
    void setGain(double gain);
    std::optional<int64_t> heardPosition() const override;
    // The ring is empty and the device has run dry.
    bool idle() const override;

private:
    AudioOutput(const QAudioDevice& device, const QAudioFormat& format);
    bool open();  // on the audio thread
    void feed();  // on the audio thread, every few milliseconds
    void restartDevice(bool playing);
    size_t takeFromRing(QByteArray& out, size_t maxBytes);
    void watchProgress(qint64 played, bool dry);  // with mutex_ held
    void newStretch();                            // with mutex_ held

    QAudioDevice device_;
    QAudioFormat format_;
    size_t bytesPerFrame_ = 0;
    QThread thread_;
    QObject* context_ = nullptr;  // lives on thread_; parent of the sink and the timer

    // owned by the audio thread
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer* timer_ = nullptr;
    uint64_t deviceGeneration_ = 0;
    bool devicePlaying_ = false;
    QByteArray chunk_;

    // guarded by mutex_
    mutable std::mutex mutex_;
    SoundRing ring_;
    uint64_t generation_ = 0;  // moves with every new stretch
    bool playing_ = false;
    qint64 lastPlayed_ = -1;  // the device's count at the last sign of progress
    std::chrono::steady_clock::time_point lastProgress_ = std::chrono::steady_clock::now();

    // lock-free
    std::atomic<double> gain_{1.0};
    std::atomic<bool> heardValid_{false};
    std::atomic<int64_t> heardUs_{0};
    std::atomic<bool> deviceDry_{true};
    std::atomic<bool> dead_{false};  // the device stopped playing for good
};

}  // namespace playback
