#pragma once
// The player's decode thread driven directly, as WQMoviePlayer drives it,
// with a view that takes every picture at once; a sound sink that records;
// and what the ffmpeg commands say the file holds, to compare with.
#include "playback/DecodeThread.h"
#include "playback/SoundRing.h"
#include "playback/SoundSink.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace playertest {

// Keeps what the decode thread pushes, as it would wait for the device; never plays.
class RecordingSink final : public playback::SoundSink {
public:
    RecordingSink(int rate, int channels) : rate_(rate), channels_(channels), ring_(sizeof(float) * channels, rate) {}

    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    AVSampleFormat sampleFormat() const override { return AV_SAMPLE_FMT_FLT; }
    void push(const uint8_t* data, size_t bytes, int64_t ptsUs) override;
    int64_t bufferedUs() const override;
    void flush() override;
    bool keepFrom(int64_t us) override;
    void setPlaying(bool) override {}
    std::optional<int64_t> heardPosition() const override { return std::nullopt; }
    bool idle() const override { return true; }

    // The time of the first sample waiting and the samples, interleaved.
    std::optional<int64_t> frontUs() const;
    std::vector<float> samples() const;

private:
    int rate_;
    int channels_;
    mutable std::mutex mutex_;
    playback::SoundRing ring_;
};

class DecodeDriver {
public:
    // Opens `path`; pictures are made to fit `box`; the first one is shown,
    // the one at `firstUs` (a stored trim start). With `soundLater`, as the
    // player does: the thread opens the file itself and is handed `sound`
    // once its first picture is shown.
    DecodeDriver(const QString& path, QSize box, playback::SoundSink* sound = nullptr, bool soundLater = false,
                 int64_t firstUs = 0);
    ~DecodeDriver();

    struct Shown {
        QImage image;
        int64_t ptsUs = 0;
    };
    // A seek while paused; the picture it shows (none after 10 s).
    std::optional<Shown> seek(int64_t us);
    // A seek while paused, not waited for: returns once the thread has
    // taken it (false after 10 s).
    bool seekTaken(int64_t us);
    // A seek asked at once after another; does not wait.
    void seekReplacing(int64_t us);
    // The pictures shown so far, and a wait for more than `count` of them.
    size_t shownCount();
    std::vector<Shown> shownSince(size_t count);
    bool waitForShown(size_t count);
    void play();
    void pause();
    // The decoded picture on screen, as a snapshot gets it.
    media::FramePtr shownFrame();
    // Waits until the thread has nothing left to do while paused.
    void settle();
    // Ends the thread; its statistics.
    playback::DecodeThread::Stats finish();
    // Buffers made for decoded pictures so far.
    int pictureBuffersMade() const { return thread_ ? thread_->pictureBuffersMade() : 0; }

    const AVStream* video() const { return video_; }

private:
    playback::PlayerShared shared_;
    std::unique_ptr<playback::DecodeThread> thread_;
    const AVStream* video_ = nullptr;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<Shown> shown_;  // guarded by mutex_
};

// Every picture ffmpeg decodes from the first video stream, in order: its
// time (microseconds from the file's start, as the player counts) and type.
struct ShownPicture {
    int64_t startUs = 0;
    char type = '?';
};
QList<ShownPicture> ffprobePictures(const QString& path);

// The file's first sound stream decoded by the ffmpeg command into
// interleaved floats at its own rate and channel count, from its first sample.
std::vector<float> ffmpegSound(const QString& path);

// Fixtures for seeking: 160x120 25 fps test pattern, 8 s, a key picture
// every 50 pictures; the mp4 and ts ones with two sweeping tones (mono, 44.1 kHz,
// AAC without noise substitution, so that decoding is the same wherever it
// starts).
QString seekH264Mp4();   // B pyramid (3 B pictures, some referred to)
QString seekH264Ts();    // the same in MPEG-TS, which has no index of its key pictures
QString seekH264Mkv();   // the same in Matroska
QString seekHevcMp4();   // B pyramid
QString seekHevcTs();    // the same in MPEG-TS: open groups of pictures found without an index
QString seekHevcMkv();   // the same in Matroska
QString seekMpeg2Mkv();  // MPEG-2 in Matroska, 2 B pictures, open groups of pictures
QString seekMpeg2Mp4();  // the same in mp4
QString seekMpeg2Ts();   // the same in MPEG-TS
QString seekMpeg4Mp4();  // MPEG-4 part 2, 2 B pictures
QString seekMpeg4Mkv();  // the same in Matroska
QString seekMpeg4Ts();   // the same in MPEG-TS
QString seekVp9Webm();   // hidden alternate reference pictures
QString seekVp9Mp4();    // the same in mp4

}  // namespace playertest
