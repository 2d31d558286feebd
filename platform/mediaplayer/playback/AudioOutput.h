#pragma once
// The sound of a preview: a QAudioSink in push mode, on a thread of its own,
// fed every few milliseconds from a ring of decoded samples with the
// preview's gain applied as they are written. The decode thread fills the
// ring; the play head's clock follows what the device reports as played.
//
// Threads: create() and the destructor on the GUI thread; everything else
// from any thread. The sink itself is touched only on the audio thread.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

extern "C" {
#include <libavutil/samplefmt.h>
}

class QAudioSink;
class QIODevice;
class QTimer;

namespace playback {

class AudioOutput {
public:
    // Null when the machine has no audio output device.
    static std::unique_ptr<AudioOutput> create();
    ~AudioOutput();

    // What push() takes: interleaved samples at this rate and channel count.
    int sampleRate() const { return format_.sampleRate(); }
    int channels() const { return format_.channelCount(); }
    AVSampleFormat sampleFormat() const;

    // Appends samples whose first one plays at `ptsUs` (microseconds from
    // the start of the file). Partial sample frames are not accepted.
    void push(const uint8_t* data, size_t bytes, int64_t ptsUs);
    // Microseconds of sound waiting in the ring.
    int64_t bufferedUs() const;
    // Drops everything not yet heard; the next push starts a new stretch.
    void flush();
    void setPlaying(bool playing);
    void setGain(double gain);
    // The position of the sound heard now, while a stretch is playing and the
    // device reports progress; none otherwise.
    std::optional<int64_t> heardPosition() const;
    // True when nothing is left to hear: the ring is empty and the device
    // has run dry.
    bool idle() const;

private:
    AudioOutput(const QAudioDevice& device, const QAudioFormat& format);
    bool open();  // on the audio thread
    void feed();  // on the audio thread, every few milliseconds
    void restartDevice(bool playing);
    size_t takeFromRing(QByteArray& out, size_t maxBytes);
    void watchProgress(qint64 played, bool dry);  // with mutex_ held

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
    std::deque<QByteArray> ring_;
    size_t ringOffset_ = 0;  // bytes of ring_.front() already written
    size_t ringBytes_ = 0;
    uint64_t generation_ = 0;              // moves with every flush
    std::optional<int64_t> stretchStart_;  // pts of the first sample after the last flush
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
