#pragma once
// The player's decode thread. It reads the file, decodes ahead into a short
// queue of pictures and into the audio output's ring, shows each picture when
// the clock reaches it, seeks on request (a seek shows the picture at the
// asked time, playing or paused), redraws the picture on screen when the
// edits or the view's size change, and reports the end of playback.
//
// It owns the input, the decoders and the picture renderer; it reaches the
// GUI thread only through PlayerShared and the two callbacks, which post.
#include "media/ChannelLayout.h"
#include "media/FilterGraph.h"
#include "media/MediaInput.h"
#include "playback/PictureRenderer.h"
#include "playback/PlayerShared.h"

#include <QImage>
#include <deque>
#include <functional>
#include <thread>

namespace playback {

class AudioOutput;

struct DecodeCallbacks {
    // A picture to show, with its time (microseconds from the start). Called
    // on the decode thread: it must post to the GUI thread and return.
    std::function<void(QImage, int64_t)> pictureReady;
    // Playback reached the end under `serial` (PlayerCommands::serial). Called
    // on the decode thread: it must post and return.
    std::function<void(uint64_t)> playbackEnded;
};

class DecodeThread {
public:
    // `audio` may be null (no device, or no sound in the file); it must
    // outlive the thread. `shared` too.
    DecodeThread(media::MediaInput input, PlayerShared& shared, AudioOutput* audio, DecodeCallbacks callbacks);
    // Stops the thread.
    ~DecodeThread();

    void start();
    // Asks the thread to end and waits for it; the player cannot be used
    // after this.
    void stop();

    // Statistics for the benchmark, read after stop().
    struct Stats {
        int64_t picturesDecoded = 0;
        int64_t picturesShown = 0;
        int64_t picturesSkipped = 0;  // late: a newer one was due
        double busySeconds = 0;       // reading, decoding and filtering
    };
    Stats stats() const { return stats_; }

private:
    // A decoded picture; its pts is relative to the start of the file, in
    // the stream's time base.
    struct Picture {
        media::FramePtr frame;
        int64_t ptsUs = 0;
        int64_t endUs = 0;
    };

    void openStreams();
    void run();
    bool takeCommands();
    void startSeek(int64_t targetUs);
    bool needsData() const;
    void readPacket();
    void noteEnd(const AVPacket* packet);
    void drainDecoders();
    int onPicture(AVFrame* frame);
    void finishSeek(Picture picture);
    int onSound(AVFrame* frame);
    int buildSoundChain(const AVFrame* frame);
    void presentDue();
    void show(Picture picture, bool mayDrop);
    void redraw();
    void post();  // renders the picture on screen and posts it to the view
    void followSound();
    void checkEnd();
    void waitForChange(std::chrono::microseconds timeout);
    std::chrono::microseconds nextWakeUp() const;
    int64_t clockPosition() const;
    QSize pictureBox() const;

    PlayerShared& shared_;
    AudioOutput* audio_;
    DecodeCallbacks callbacks_;
    std::thread thread_;

    // owned by the decode thread
    media::MediaInput input_;
    AVStream* videoStream_ = nullptr;
    AVStream* soundStream_ = nullptr;
    media::CodecContextPtr videoDecoder_;
    media::CodecContextPtr soundDecoder_;
    int64_t startUs_ = 0;        // the file's own start time
    int64_t videoStartPts_ = 0;  // the same in the video stream's time base
    int64_t soundStartPts_ = 0;  // ... and the sound stream's
    int64_t pictureStep_ = 1;    // one picture at the stream's rate, in its time base
    int64_t nextPicturePts_ = AV_NOPTS_VALUE;
    media::PacketPtr packet_ = media::makePacket();
    media::FramePtr decoded_ = media::makeFrame();
    media::FramePtr soundOut_ = media::makeFrame();
    PictureRenderer renderer_;
    media::FilterChain soundChain_;
    int soundChainRate_ = 0;
    int soundChainFormat_ = -1;
    media::ChannelLayout soundChainLayout_;
    std::deque<Picture> pictures_;  // decoded, waiting for their time
    Picture current_;               // the picture on screen
    bool eof_ = false;              // everything read and decoded
    int64_t endUs_ = 0;             // end of the last picture or packet read
    int64_t durationUs_ = 0;
    std::optional<int64_t> seekTarget_;  // a seek waiting for its picture
    Picture seekFallback_;               // the latest picture before the target
    int64_t soundFrom_ = 0;              // sound before this time is not played (after a seek)
    bool redrawPending_ = false;
    bool clockRunning_ = false;

    // the latest copy of the commands
    bool playing_ = false;
    uint64_t serial_ = 0;
    uint64_t seenChanges_ = 0;
    uint64_t pictureVersion_ = 0;
    media::PictureSettings picture_;
    QSize viewSize_;
    uint64_t redraws_ = 0;

    Stats stats_;
};

}  // namespace playback
