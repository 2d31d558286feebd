// The decode thread's seeks. A seek is answered by the first of these that
// can: the pictures already decoded (the queue after the one on screen); the
// previews kept around a paused position; decoding on from where the decoder
// stands, when the key picture before the target has already been read; or
// a seek of the file to that key picture, flushing the decoders. A seek
// asked while another still looks for its picture replaces it: decoding goes
// on to the new target when it lies ahead within reach, else the running one
// is given up and the new one answered as above.
//
// On the way to a target the decoder may leave out pictures nothing refers
// to, but only those that end well before it (more than the neighbourhood
// the cache keeps), and only once a later picture not after the target has
// been read, so the picture shown is never one of them. Every picture after
// the latest one left out was decoded: decoding on is allowed only from a
// picture after it.
#include "playback/DecodeThread.h"

#include "playback/SoundSink.h"

#include <algorithm>

namespace playback {

namespace {
// Within this many pictures before a target nothing is left out, and the
// pictures are kept for the cache ...
constexpr int64_t kNeighbourPictures = 16;
// ... as long as their decoded frames fit in this.
constexpr size_t kNeighbourBytes = size_t(48) << 20;
// Without an index telling where key pictures are, decoding on is chosen for
// targets at most this far ahead.
constexpr int64_t kDecodeOnWithoutIndexUs = 1000000;

int64_t toUs(int64_t ts, AVRational timeBase) { return av_rescale_q(ts, timeBase, AV_TIME_BASE_Q); }
}  // namespace

bool DecodeThread::mayLeaveOutUnreferenced(const AVCodecParameters* codec)
{
    switch (codec->codec_id) {
    case AV_CODEC_ID_H264:        // nal_ref_idc 0: no picture refers to it
    case AV_CODEC_ID_MPEG4:       // B pictures
    case AV_CODEC_ID_MPEG2VIDEO:  // ...
    case AV_CODEC_ID_MPEG1VIDEO:
        return true;
    case AV_CODEC_ID_HEVC:
        // A sub-layer non-reference picture may still be referred to from a
        // higher temporal layer: only with a single layer, as the stream's
        // configuration record (hvcC) says.
        return codec->extradata_size >= 23 && codec->extradata[0] == 1 && ((codec->extradata[21] >> 3) & 7) == 1;
    default:
        return false;
    }
}

void DecodeThread::startSeek(int64_t targetUs, SeekFrom from)
{
    shownTargetUs_ = targetUs;
    cache_.setCentre(targetUs);
    if (!videoDecoder_) {
        seekAndFlush(targetUs);
        return;
    }
    if (showDecoded(targetUs)) {
        ++stats_.seeksFromDecoded;
    } else if (from == SeekFrom::Anywhere && showCached(targetUs)) {
        ++stats_.seeksFromCache;
    } else if (decodeOn(targetUs)) {
        ++stats_.seeksDecodingOn;
    } else {
        seekAndFlush(targetUs);
        ++stats_.seeksFlushing;
    }
}

// The decoder's pictures from the first one decoding on may start from:
// head_ and the queue, when nothing after the first was left out.
static const Picture* firstDecoded(const Picture& head, const std::deque<Picture>& queue,
                                   const std::optional<int64_t>& discardedUpTo)
{
    const Picture* first = head.frame ? &head : queue.empty() ? nullptr : &queue.front();
    if (first && discardedUpTo && first->ptsUs <= *discardedUpTo)
        return nullptr;
    return first;
}

bool DecodeThread::showDecoded(int64_t targetUs)
{
    const Picture* first = firstDecoded(head_, pictures_, discardableUpToUs_);
    if (!first || targetUs < first->ptsUs)
        return false;
    // The last decoded picture not after the target, and whether it is
    // certainly the one on screen then.
    const bool fromHead = first == &head_;
    size_t index = 0;  // into the queue, after head_ when there is one
    const Picture* found = first;
    if (!fromHead)
        index = 1;
    while (index < pictures_.size() && pictures_[index].ptsUs <= targetUs)
        found = &pictures_[index++];
    const bool certain = targetUs < found->endUs || index < pictures_.size() || (eof_ && index == pictures_.size());
    if (!certain || !keepSoundFrom(targetUs))
        return false;
    if (found != &head_) {
        while (&pictures_.front() != found)
            pictures_.pop_front();
        head_ = std::move(pictures_.front());
        pictures_.pop_front();
    }
    reachPicture();
    return true;
}

bool DecodeThread::showCached(int64_t targetUs)
{
    if (playing_)
        return false;
    std::optional<PictureCache::Hit> hit = cache_.find(targetUs);
    if (!hit)
        return false;
    QImage preview = hit->preview;
    if (preview.isNull() && hit->picture.frame) {
        preview = renderer_->render(hit->picture.frame.get(), picture_, pictureVersion_, pictureBox());
        cache_.setPreview(hit->picture.ptsUs, preview);
    }
    if (preview.isNull())
        return false;
    current_ = std::move(hit->picture);
    publishShownFrame(current_.frame.get(), !current_.frame);
    needsReposition_ = true;
    redrawPending_ = false;
    ++stats_.picturesShown;
    shared_.framesInFlight.fetch_add(1);
    callbacks_.pictureReady(std::move(preview), current_.ptsUs, pictureVersion_, pictureBox());
    return true;
}

bool DecodeThread::decodeOn(int64_t targetUs)
{
    if (eof_ || firstPictureDecoder_)
        return false;  // the decoder was drained, or is not the one to go on with
    const Picture* first = firstDecoded(head_, pictures_, discardableUpToUs_);
    if (!first || targetUs < first->ptsUs || !keyPictureRead(targetUs, *first) || !keepSoundFrom(targetUs))
        return false;
    // The latest picture decoded is the one on screen until a later one is found.
    if (!pictures_.empty()) {
        seekFallback_ = std::move(pictures_.back());
        pictures_.clear();
    } else {
        seekFallback_ = std::move(head_);
    }
    head_ = {};
    seekTarget_ = targetUs;
    latestReadForTargetUs_.reset();
    return true;
}

bool DecodeThread::keyPictureRead(int64_t targetUs, const Picture& first) const
{
    if (lastVideoPos_ < 0)
        return false;
    const std::optional<int64_t> key = keyPicturePos(targetUs);
    if (!key)
        return targetUs - first.ptsUs <= kDecodeOnWithoutIndexUs;
    return *key <= lastVideoPos_;
}

bool DecodeThread::keepSoundFrom(int64_t targetUs)
{
    if (!audio_)
        return true;
    if (soundBehind_)
        return false;
    if (audio_->keepFrom(targetUs)) {
        soundFrom_ = targetUs;
        return true;
    }
    // Its sound was heard or dropped already: only a seek of the file brings it back.
    if (targetUs < soundDecodedUpToUs_)
        return false;
    // Still to be decoded: what waits and what the resampler holds is before it.
    audio_->flush();
    soundChain_ = {};
    soundFrom_ = targetUs;
    return true;
}

void DecodeThread::useThroughputDecoder()
{
    firstPictureDecoder_ = false;
    if (media::CodecContextPtr decoder = media::openDecoder(videoStream_, media::DecodeThreading::Throughput)) {
        pictureBuffers_.serve(decoder.get());
        videoDecoder_ = std::move(decoder);  // pictures it gave keep their buffers
    }
}

void DecodeThread::seekAndFlush(int64_t targetUs, bool furtherBack)
{
    if (firstPictureDecoder_ && flushes_ > 0)
        useThroughputDecoder();
    ++flushes_;
    AVFormatContext* format = input_.format.get();
    // A picture made whole takes fields from the one before it: the key
    // picture before that one, so that a target on a key picture gets them
    // as in the conversion.
    const int64_t before = deinterlacer_ && deinterlacer_->active() ? toUs(pictureStep_, videoStream_->time_base) : 0;
    int ret = 0;
    if (landing_) {
        if (!furtherBack)
            landing_->begin(targetUs - before, targetUs - before);
        ret = landing_->seek(format);
    } else {
        ret = media::seekAtOrBefore(format, startUs_ + targetUs);
    }
    if (ret < 0 && !shared_.quit.load())
        media::logError(ret, "preview seek");
    if (videoDecoder_) {
        avcodec_flush_buffers(videoDecoder_.get());
        deinterlacer_->reset();
    }
    if (soundDecoder_)
        avcodec_flush_buffers(soundDecoder_.get());
    soundChain_ = {};
    if (audio_)
        audio_->flush();
    head_ = {};
    pictures_.clear();
    eof_ = false;
    nextPicturePts_ = AV_NOPTS_VALUE;
    soundFrom_ = targetUs;
    soundDecodedUpToUs_ = INT64_MIN;
    soundBehind_ = false;
    discardableUpToUs_.reset();
    latestReadForTargetUs_.reset();
    lastVideoPos_ = -1;
    lastCachedUs_.reset();
    if (videoDecoder_) {
        seekTarget_ = targetUs;
        seekFallback_ = {};
    }
}

bool DecodeThread::stillLanding() const { return landing_ && landing_->landing() && seekTarget_; }

bool DecodeThread::leftOutLanding(const AVPacket* packet)
{
    switch (landing_->judge(packet)) {
    case media::KeyLanding::Verdict::Landed:
        return false;
    case media::KeyLanding::Verdict::LeaveOut:
        return true;
    case media::KeyLanding::Verdict::SeekAgain:
        seekAndFlush(*seekTarget_, true);
        return true;
    }
    return false;
}

void DecodeThread::replaceSeek(int64_t targetUs)
{
    if (seekTarget_ && goOnTo(targetUs)) {
        ++stats_.seeksGoingOn;
        return;
    }
    if (seekTarget_)
        abandonSeek();
    startSeek(targetUs, SeekFrom::Anywhere);
    if (!seekTarget_ && !videoDecoder_)
        noteSeekAnswered();  // nothing to show
}

bool DecodeThread::goOnTo(int64_t targetUs)
{
    const int64_t running = *seekTarget_;
    // Back, or shown at once from the previews: not by decoding on.
    if (seekQuiet_ || firstPictureDecoder_ || targetUs < running || (!playing_ && cache_.find(targetUs)))
        return false;
    // Decoding on reaches it sooner than a seek of the file when its key
    // picture is the running seek's, or has been read.
    const std::optional<int64_t> key = keyPicturePos(targetUs);
    const std::optional<int64_t> runningKey = keyPicturePos(running);
    const bool near = key && runningKey ? *key <= *runningKey || (lastVideoPos_ >= 0 && *key <= lastVideoPos_)
                                        : targetUs - running <= kDecodeOnWithoutIndexUs;
    if (!near || !keepSoundFrom(targetUs))
        return false;
    // Whatever was left out on the way was followed by a picture read that
    // is not after the running target, so not after this one either: the
    // picture at this target is never one of them.
    seekTarget_ = targetUs;
    shownTargetUs_ = targetUs;
    cache_.setCentre(targetUs);
    return true;
}

std::optional<int64_t> DecodeThread::keyPicturePos(int64_t targetUs) const
{
    const int64_t ts = av_rescale_q(startUs_ + targetUs, AV_TIME_BASE_Q, videoStream_->time_base);
    const AVIndexEntry* key = avformat_index_get_entry_from_timestamp(videoStream_, ts, AVSEEK_FLAG_BACKWARD);
    if (!key || key->pos < 0)
        return std::nullopt;
    return key->pos;
}

void DecodeThread::abandonSeek()
{
    // What the decoder gave so far stays its side; the rest follows in the queue.
    seekTarget_.reset();
    seekQuiet_ = false;
    head_ = std::move(seekFallback_);
    seekFallback_ = {};
}

void DecodeThread::allowDiscarding(const AVPacket* packet)
{
    AVCodecContext* decoder = videoDecoder_.get();
    decoder->skip_frame = AVDISCARD_DEFAULT;
    if (packet->pos >= 0)
        lastVideoPos_ = packet->pos;
    if (!seekTarget_ || packet->pts == AV_NOPTS_VALUE)
        return;
    const int64_t ptsUs = toUs(packet->pts - videoStartPts_, videoStream_->time_base);
    const int64_t target = *seekTarget_;
    const bool laterRead = latestReadForTargetUs_ && *latestReadForTargetUs_ > ptsUs;
    if (ptsUs <= target)
        latestReadForTargetUs_ = std::max(latestReadForTargetUs_.value_or(ptsUs), ptsUs);
    if (!discardable_ || !laterRead || ptsUs >= target - neighbourhoodUs())
        return;
    // Read by the decoder when the packet is sent, also by frame threads.
    decoder->skip_frame = AVDISCARD_NONREF;
    discardableUpToUs_ = std::max(discardableUpToUs_.value_or(ptsUs), ptsUs);
    ++stats_.packetsDiscardable;
}

void DecodeThread::seekPicture(Picture picture)
{
    const int64_t target = *seekTarget_;
    if (picture.endUs > target) {
        finishSeek(std::move(picture));
        return;
    }
    if (picture.ptsUs >= target - neighbourhoodUs())
        keepInCache(picture);
    else
        lastCachedUs_.reset();
    seekFallback_ = std::move(picture);  // still before the target
}

void DecodeThread::finishSeek(Picture picture)
{
    const int64_t target = *seekTarget_;
    seekTarget_.reset();
    keepInCache(picture);
    if (seekFallback_.frame && picture.ptsUs > target) {
        // The target falls in a gap between two pictures: the earlier one
        // is on screen then.
        head_ = std::move(seekFallback_);
        pictures_.push_back(std::move(picture));
    } else {
        head_ = std::move(picture);
    }
    seekFallback_ = {};
    reachPicture();
}

void DecodeThread::reachPicture()
{
    const bool quiet = std::exchange(seekQuiet_, false);
    needsReposition_ = false;
    // A picture made whole again may differ: it has the picture before it now.
    if (quiet && current_.ptsUs == head_.ptsUs && !redrawPending_ && !(deinterlacer_ && deinterlacer_->active())) {
        // Already on screen from the cache: only its frame was missing.
        current_ = sharedPicture(head_);
        publishShownFrame(current_.frame.get(), false);
        return;
    }
    show(sharedPicture(head_), false);
}

void DecodeThread::reposition()
{
    startSeek(soundBehind_ ? clockPosition() : shownTargetUs_, SeekFrom::Decoder);
    seekQuiet_ = seekTarget_.has_value();
}

void DecodeThread::publishShownFrame(const AVFrame* frame, bool pending)
{
    media::FramePtr shown;
    if (frame) {
        shown = media::makeFrame();
        if (shown && av_frame_ref(shown.get(), frame) < 0)
            shown.reset();
    }
    {
        std::lock_guard lock(shared_.mutex);
        std::swap(shared_.shownFrame, shown);
        shared_.shownFramePending = pending;
        if (!seekTarget_ || seekQuiet_)
            shared_.seeksAnswered = seeksTaken_;
    }  // the picture shown before is freed here, outside the lock
    shared_.frameFound.notify_all();
}

void DecodeThread::noteSeekAnswered()
{
    {
        std::lock_guard lock(shared_.mutex);
        shared_.seeksAnswered = seeksTaken_;
    }
    shared_.frameFound.notify_all();
}

int64_t DecodeThread::neighbourhoodUs() const
{
    const int64_t pictures =
        std::clamp<int64_t>(int64_t(kNeighbourBytes / std::max<size_t>(frameBytes_, 1)), 2, kNeighbourPictures);
    return toUs(pictureStep_ * pictures, videoStream_->time_base);
}

void DecodeThread::keepInCache(const Picture& picture)
{
    if (playing_) {
        lastCachedUs_.reset();
        return;
    }
    // Nothing left out between the two: they follow each other.
    const bool follows = lastCachedUs_ && (!discardableUpToUs_ || *discardableUpToUs_ < *lastCachedUs_);
    cache_.add(picture, follows);
    lastCachedUs_ = picture.ptsUs;
}

bool DecodeThread::drawOneForCache()
{
    if (playing_ || seekTarget_)
        return false;
    const std::optional<Picture> waiting = cache_.nextWithoutPreview();
    if (!waiting)
        return false;
    QImage preview = renderer_->render(waiting->frame.get(), picture_, pictureVersion_, pictureBox());
    if (preview.isNull()) {
        cache_.clear();  // the edits cannot be drawn; the pictures are drawn as they are shown
        return false;
    }
    cache_.setPreview(waiting->ptsUs, std::move(preview));
    return true;
}

}  // namespace playback
