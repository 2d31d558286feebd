#pragma once
// The player's decode thread. It reads the file, decodes ahead into a short
// queue of pictures and into the sound sink, shows each picture when the
// clock reaches it, seeks on request (a seek shows the picture at the asked
// time, playing or paused), redraws the picture on screen when the edits or
// the view's size change, and reports the end of playback. While paused it
// keeps the pictures around the position in a cache of previews
// (PictureCache), so that moving among them needs no decoding.
//
// It owns the input, the decoders and the picture renderer; it reaches the
// GUI thread only through PlayerShared and the two callbacks, which post.
#include "media/ChannelLayout.h"
#include "media/FilterGraph.h"
#include "media/KeyLanding.h"
#include "media/MediaInput.h"
#include "playback/DecoderBufferPool.h"
#include "playback/Picture.h"
#include "playback/PictureCache.h"
#include "playback/PictureDeinterlacer.h"
#include "playback/PictureRenderer.h"
#include "playback/PlayerShared.h"

#include <QImage>
#include <deque>
#include <functional>
#include <thread>

namespace playback {

class SoundSink;

struct DecodeCallbacks {
    // A picture to show, with its time (microseconds from the start), the
    // version of the picture edits it was drawn with (PlayerCommands::
    // pictureVersion) and the view size it was made to fit (PlayerCommands::
    // viewSize). Called on the decode thread: it must post to the GUI thread
    // and return.
    std::function<void(QImage, int64_t, uint64_t, QSize)> pictureReady;
    // Playback reached the end under `serial` (PlayerCommands::serial). Called
    // on the decode thread: it must post and return.
    std::function<void(uint64_t)> playbackEnded;
    // The file was opened, well or not (PlayerShared::opened). Optional;
    // called on the decode thread: it must post and return.
    std::function<void()> fileOpened;
};

class DecodeThread {
public:
    // `audio` may be null (no device, or no sound in the file); it must
    // outlive the thread. `shared` too.
    DecodeThread(media::MediaInput input, PlayerShared& shared, SoundSink* audio, DecodeCallbacks callbacks);
    // Opens `path` on the thread itself, first thing, reading no more than
    // the header where that is enough (media::Probe::Header), and publishes
    // what it found in shared.opened. The sound sink comes later through
    // the commands.
    DecodeThread(std::string path, PlayerShared& shared, DecodeCallbacks callbacks);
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
        // How seeks were answered.
        int64_t seeksFromDecoded = 0;    // pictures already decoded
        int64_t seeksFromCache = 0;      // previews kept around the paused position
        int64_t seeksDecodingOn = 0;     // decoding on from where the decoder was
        int64_t seeksFlushing = 0;       // from the key picture before the target
        int64_t seeksGoingOn = 0;        // a running seek went on to a later target asked meanwhile
        int64_t packetsDiscardable = 0;  // sent with leave to skip them if nothing refers to them
    };
    Stats stats() const { return stats_; }
    // Buffers made for decoded pictures so far; from any thread.
    int pictureBuffersMade() const { return pictureBuffers_.buffersMade(); }

private:
    bool openFile();
    void setUp();
    void openStreams();
    void attachSound(SoundSink* sink);
    void run();
    bool takeCommands();
    bool needsData() const;
    void readPacket();
    void noteEnd(const AVPacket* packet);
    // During a seek, sound that ends well before the target is neither
    // heard nor needed: it is read past undecoded.
    bool soundLongBeforeTarget(const AVPacket* packet);
    void drainDecoders();
    bool keyPictureShownFirst(const AVPacket* packet) const;
    void drainFirstPictureDecoder();
    int onDecoded(AVFrame* frame);  // through the deinterlacer to onPicture
    void drainVideoDecoder();
    int onPicture(AVFrame* frame);
    int onSound(AVFrame* frame);
    int buildSoundChain(const AVFrame* frame);
    void presentDue();
    void presentHeld();
    void show(Picture picture, bool mayDrop);
    void redraw();
    void post();  // renders the picture on screen and posts it to the view
    void followSound();
    void checkEnd();
    void waitForChange(std::chrono::microseconds timeout);
    std::chrono::microseconds nextWakeUp() const;
    int64_t clockPosition() const;
    QSize pictureBox() const;

    // Seeking (DecodeThread+Seeking.cpp).
    static bool mayLeaveOutUnreferenced(const AVCodecParameters* codec);
    enum class SeekFrom { Anywhere, Decoder };
    void startSeek(int64_t targetUs, SeekFrom from);
    bool showDecoded(int64_t targetUs);
    bool showCached(int64_t targetUs);
    bool decodeOn(int64_t targetUs);
    bool keyPictureRead(int64_t targetUs, const Picture& first) const;
    // `furtherBack`: the landing's next seek, for the same target.
    void seekAndFlush(int64_t targetUs, bool furtherBack = false);
    void useThroughputDecoder();
    bool stillLanding() const;
    bool leftOutLanding(const AVPacket* packet);
    bool keepSoundFrom(int64_t targetUs);
    // A seek asked while another may still be running: the running one
    // goes on to the new target when decoding on gets there soonest, else
    // it is given up for a seek of its own.
    void replaceSeek(int64_t targetUs);
    bool goOnTo(int64_t targetUs);
    // The file position of the key picture at or before `targetUs`, where
    // the index tells it.
    std::optional<int64_t> keyPicturePos(int64_t targetUs) const;
    void abandonSeek();
    void reposition();
    void allowDiscarding(const AVPacket* packet);
    void seekPicture(Picture picture);
    void finishSeek(Picture picture);
    void reachPicture();
    void publishShownFrame(const AVFrame* frame, bool pending);
    void noteSeekAnswered();

    // The preview cache (DecodeThread+Seeking.cpp).
    void keepInCache(const Picture& picture);
    bool drawOneForCache();
    int64_t neighbourhoodUs() const;

    PlayerShared& shared_;
    SoundSink* audio_;
    DecodeCallbacks callbacks_;
    std::thread thread_;

    // owned by the decode thread
    std::string path_;  // opened by the thread when input_ is not open yet
    media::MediaInput input_;
    AVStream* videoStream_ = nullptr;
    AVStream* soundStream_ = nullptr;
    DecoderBufferPool pictureBuffers_;  // before the decoders: it outlives them
    media::CodecContextPtr videoDecoder_;
    std::optional<PictureDeinterlacer> deinterlacer_;  // with videoDecoder_; flushed and drained with it
    media::CodecContextPtr soundDecoder_;
    bool discardable_ = false;  // the video decoder can leave out pictures nothing refers to
    // The video decoder is the single-threaded one for the first picture;
    // after the first seek of the file the frame-threaded one replaces it.
    bool firstPictureDecoder_ = false;
    int flushes_ = 0;            // seeks of the file so far
    int64_t startUs_ = 0;        // the file's own start time
    int64_t videoStartPts_ = 0;  // the same in the video stream's time base
    int64_t soundStartPts_ = 0;  // ... and the sound stream's
    int64_t pictureStep_ = 1;    // one picture at the stream's rate, in its time base
    int64_t nextPicturePts_ = AV_NOPTS_VALUE;
    media::PacketPtr packet_ = media::makePacket();
    media::FramePtr decoded_ = media::makeFrame();
    media::FramePtr soundOut_ = media::makeFrame();
    std::optional<PictureRenderer> renderer_;
    media::FilterChain soundChain_;
    int soundChainRate_ = 0;
    int soundChainFormat_ = -1;
    media::ChannelLayout soundChainLayout_;
    bool eof_ = false;   // everything read and decoded
    int64_t endUs_ = 0;  // end of the last picture or packet read
    int64_t durationUs_ = 0;
    int64_t soundFrom_ = 0;  // sound before this time is not played (after a seek)
    bool redrawPending_ = false;
    bool clockRunning_ = false;

    // The decoder's side: `head_` is the last picture taken from it (shown,
    // or the latest before a target), `pictures_` the ones it gave after
    // that, in order; it gives the ones after those next.
    Picture head_;
    std::deque<Picture> pictures_;
    // The picture on screen: head_'s picture, or one from the cache (its
    // frame null when the cache held only its preview).
    Picture current_;
    int64_t shownTargetUs_ = 0;  // the time the last seek asked for
    // A seek waiting for its picture.
    std::optional<int64_t> seekTarget_;
    uint64_t seeksTaken_ = 0;  // PlayerCommands::seeks of the latest seek taken
    Picture seekFallback_;    // the latest picture before the target
    bool seekQuiet_ = false;  // finds the frame of a picture already on screen
    // Since the last flush: the latest pts (microseconds) of the packets the
    // decoder was allowed to skip. Every picture after it was decoded.
    std::optional<int64_t> discardableUpToUs_;
    // Since the seek started: the latest pts read that is not after its target.
    std::optional<int64_t> latestReadForTargetUs_;
    int64_t lastVideoPos_ = -1;  // file position of the last video packet read since the flush
    std::optional<media::KeyLanding> landing_;  // judges the video packets read after a seek of the file
    // The picture on screen came from the cache: the decoder must be brought
    // to it before playing, and before a redraw or a snapshot when its frame
    // is missing.
    bool needsReposition_ = false;
    // Sound read since the last flush went undecoded (the sink came later):
    // playing starts with a seek of the file.
    bool soundBehind_ = false;
    PictureCache cache_;
    std::optional<int64_t> lastCachedUs_;     // the decoder's previous picture, when it went into the cache
    size_t frameBytes_ = 0;                   // of the decoder's latest picture
    int64_t soundDecodedUpToUs_ = INT64_MIN;  // end of the latest sound decoded since the flush
    bool frameWanted_ = false;                // a snapshot waits for the frame on screen
    uint64_t frameRequests_ = 0;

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
