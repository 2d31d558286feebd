// The decode thread's reading side: opening the decoders, reading packets,
// decoding pictures into the queue and sound into the audio output, and
// seeking to the picture at a given time.
#include "playback/DecodeThread.h"

#include "media/AudioChain.h"
#include "playback/SoundSink.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>

namespace playback {

namespace {
constexpr size_t kPicturesAhead = 6;       // decoded pictures kept ready
constexpr size_t kPicturesMax = 24;        // ... at most, while the sound needs more
constexpr int64_t kSoundAheadUs = 500000;  // decoded sound kept ready
// On the way to a seek's target, sound is decoded from this long before it,
// so that the decoder has what its first frames there overlap with.
constexpr int64_t kSoundLeadUs = 200000;

int64_t toUs(int64_t ts, AVRational timeBase) { return av_rescale_q(ts, timeBase, AV_TIME_BASE_Q); }
}  // namespace

void DecodeThread::openStreams()
{
    AVFormatContext* format = input_.format.get();
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = AVDISCARD_ALL;
    startUs_ = input_.startTime();
    durationUs_ = input_.duration();
    if (AVStream* video = input_.video()) {
        video->discard = AVDISCARD_DEFAULT;
        // The first picture is wanted soonest: one thread decodes it, no
        // other pictures beside it; frame threads take over after it.
        videoDecoder_ = media::openDecoder(video, media::DecodeThreading::Single);
        pictureBuffers_.serve(videoDecoder_.get());
        if (videoDecoder_) {
            firstPictureDecoder_ = true;
            videoStream_ = video;
            deinterlacer_.emplace(video->codecpar->field_order, PictureRenderer::kShownFormat);
            discardable_ = mayLeaveOutUnreferenced(video->codecpar);
            videoStartPts_ = av_rescale_q(startUs_, AV_TIME_BASE_Q, video->time_base);
            pictureStep_ = media::streamPictureStep(format, video);
            landing_.emplace(video, startUs_, pictureStep_);
        }
    }
    if (AVStream* sound = input_.audio()) {
        // Read even without a device: its packets tell where the file ends.
        sound->discard = AVDISCARD_DEFAULT;
        soundStream_ = sound;
        if (audio_)
            soundDecoder_ = media::openDecoder(sound, media::DecodeThreading::Throughput);
    }
    if (!soundDecoder_)
        audio_ = nullptr;
}

bool DecodeThread::needsData() const
{
    if (eof_)
        return false;
    if (seekTarget_)
        return true;
    if (videoDecoder_ && pictures_.size() < kPicturesAhead)
        return true;
    if (soundDecoder_ && audio_->bufferedUs() < kSoundAheadUs)
        return !videoDecoder_ || pictures_.size() < kPicturesMax;
    // With nothing to decode, packets are only read to find the end.
    return !videoDecoder_ && !soundDecoder_;
}

void DecodeThread::readPacket()
{
    AVPacket* packet = packet_.get();
    const int ret = av_read_frame(input_.format.get(), packet);
    if (ret < 0) {
        if (shared_.quit.load())
            return;
        if (ret != AVERROR_EOF)  // a damaged tail ends the file, as it would in any player
            media::logError(ret, "preview read");
        if (stillLanding() && landing_->atEnd() == media::KeyLanding::Verdict::SeekAgain) {
            seekAndFlush(*seekTarget_, true);  // no key picture after where it landed
            return;
        }
        drainDecoders();
        eof_ = true;
        if (seekTarget_) {
            // Asked past the last picture: the last one stays on screen.
            seekTarget_.reset();
            if (seekFallback_.frame) {
                head_ = std::move(seekFallback_);
                reachPicture();
            } else if (std::exchange(seekQuiet_, false)) {
                publishShownFrame(current_.frame.get(), false);
            } else {
                noteSeekAnswered();  // no picture at all: the one on screen stays
            }
            seekFallback_ = {};
        }
        return;
    }
    noteEnd(packet);
    if (videoStream_ && packet->stream_index == videoStream_->index) {
        if (stillLanding() && leftOutLanding(packet)) {
            av_packet_unref(packet);
            return;
        }
        allowDiscarding(packet);
        const bool shownAtOnce = keyPictureShownFirst(packet);
        media::decodePacket(videoDecoder_.get(), packet, decoded_.get(), [this](AVFrame* f) { return onDecoded(f); });
        if (shownAtOnce && seekTarget_)
            drainFirstPictureDecoder();
    } else if (soundDecoder_ && packet->stream_index == soundStream_->index && !soundLongBeforeTarget(packet)) {
        media::decodePacket(soundDecoder_.get(), packet, decoded_.get(), [this](AVFrame* f) { return onSound(f); });
    }
    av_packet_unref(packet);
}

bool DecodeThread::keyPictureShownFirst(const AVPacket* packet) const
{
    if (!firstPictureDecoder_ || !seekTarget_ || !(packet->flags & AV_PKT_FLAG_KEY) || packet->pts == AV_NOPTS_VALUE)
        return false;
    const AVRational timeBase = videoStream_->time_base;
    const int64_t pts = packet->pts - videoStartPts_;
    const int64_t step = packet->duration > 0 ? packet->duration : pictureStep_;
    if (*seekTarget_ >= toUs(pts, timeBase))
        return *seekTarget_ < toUs(pts + step, timeBase);
    // Asked before it: only the file's first picture is shown then.
    const AVIndexEntry* first = avformat_index_get_entry(videoStream_, 0);
    return first && first->pos == packet->pos && videoStream_->start_time != AV_NOPTS_VALUE
        && packet->pts <= videoStream_->start_time;
}

void DecodeThread::drainFirstPictureDecoder()
{
    // Without this the decoder holds the key picture back until the
    // pictures after it that may be shown before it are read.
    drainVideoDecoder();
    // A drained decoder takes no more packets: the frame-threaded one takes
    // over at once, decoding the picture shown again quietly, or the target
    // when the drain did not reach it.
    useThroughputDecoder();
    if (seekTarget_) {
        seekAndFlush(*seekTarget_);
    } else {
        seekAndFlush(shownTargetUs_);
        seekQuiet_ = true;
    }
}

bool DecodeThread::soundLongBeforeTarget(const AVPacket* packet)
{
    if (!seekTarget_ || packet->pts == AV_NOPTS_VALUE)
        return false;
    const int64_t endUs =
        toUs(packet->pts + std::max<int64_t>(packet->duration, 0), soundStream_->time_base) - startUs_;
    if (endUs > soundFrom_ - kSoundLeadUs)
        return false;
    // Left out as if decoded and dropped: only a seek of the file brings it back.
    soundDecodedUpToUs_ = std::max(soundDecodedUpToUs_, endUs);
    return true;
}

void DecodeThread::noteEnd(const AVPacket* packet)
{
    if (packet->pts == AV_NOPTS_VALUE)
        return;
    const AVStream* stream = input_.format->streams[packet->stream_index];
    const int64_t end = packet->pts + std::max<int64_t>(packet->duration, 0);
    endUs_ = std::max(endUs_, toUs(end, stream->time_base) - startUs_);
}

void DecodeThread::drainVideoDecoder()
{
    media::decodePacket(videoDecoder_.get(), nullptr, decoded_.get(), [this](AVFrame* f) { return onDecoded(f); });
    deinterlacer_->finish([this](AVFrame* f) { return onPicture(f); });
}

void DecodeThread::drainDecoders()
{
    if (videoDecoder_)
        drainVideoDecoder();
    if (soundDecoder_)
        media::decodePacket(soundDecoder_.get(), nullptr, decoded_.get(), [this](AVFrame* f) { return onSound(f); });
}

int DecodeThread::onDecoded(AVFrame* frame)
{
    return deinterlacer_->push(frame, [this](AVFrame* f) { return onPicture(f); });
}

int DecodeThread::onPicture(AVFrame* frame)
{
    ++stats_.picturesDecoded;
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = nextPicturePts_ != AV_NOPTS_VALUE ? nextPicturePts_ : videoStartPts_;
    const int64_t step = frame->pkt_duration > 0 ? frame->pkt_duration : pictureStep_;
    nextPicturePts_ = pts + step;

    Picture picture;
    picture.frame = media::makeFrame();
    if (!picture.frame)
        return AVERROR(ENOMEM);
    av_frame_move_ref(picture.frame.get(), frame);
    frameBytes_ = PictureCache::frameBytes(picture.frame.get());
    picture.frame->pts = pts - videoStartPts_;
    const AVRational timeBase = videoStream_->time_base;
    picture.ptsUs = toUs(picture.frame->pts, timeBase);
    picture.endUs = toUs(picture.frame->pts + step, timeBase);
    endUs_ = std::max(endUs_, picture.endUs);

    if (seekTarget_) {
        seekPicture(std::move(picture));
        return 0;
    }
    keepInCache(picture);
    pictures_.push_back(std::move(picture));
    return 0;
}

int DecodeThread::onSound(AVFrame* frame)
{
    if (frame->sample_rate <= 0 || frame->nb_samples <= 0)
        return 0;
    const int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return 0;  // cannot be placed on the timeline
    const int64_t startUs = toUs(pts, soundStream_->time_base) - startUs_;
    const int64_t endUs = startUs + int64_t(frame->nb_samples) * AV_TIME_BASE / frame->sample_rate;
    endUs_ = std::max(endUs_, endUs);
    soundDecodedUpToUs_ = std::max(soundDecodedUpToUs_, endUs);
    if (endUs <= soundFrom_)
        return 0;  // before the seek target
    if (!soundChain_.graph || frame->sample_rate != soundChainRate_ || frame->format != soundChainFormat_
        || !(soundChainLayout_ == frame->ch_layout)) {
        if (int ret = buildSoundChain(frame); ret < 0) {
            media::logError(ret, "preview sound chain");
            return 0;
        }
    }
    frame->pts = av_rescale(startUs, frame->sample_rate, AV_TIME_BASE);
    int ret = av_buffersrc_add_frame(soundChain_.source, frame);
    if (ret < 0) {
        media::logError(ret, "preview sound input");
        soundChain_ = {};
        return 0;
    }
    const AVRational outBase = av_buffersink_get_time_base(soundChain_.sink);
    const size_t bytesPerFrame = size_t(audio_->channels()) * size_t(av_get_bytes_per_sample(audio_->sampleFormat()));
    while ((ret = av_buffersink_get_frame(soundChain_.sink, soundOut_.get())) >= 0) {
        const int64_t outUs = av_rescale_q(soundOut_->pts, outBase, AV_TIME_BASE_Q);
        audio_->push(soundOut_->data[0], size_t(soundOut_->nb_samples) * bytesPerFrame, outUs);
        av_frame_unref(soundOut_.get());
    }
    return 0;
}

int DecodeThread::buildSoundChain(const AVFrame* frame)
{
    soundChain_ = {};
    media::AudioChainSettings settings;
    settings.source.sampleRate = frame->sample_rate;
    settings.source.sampleFormat = AVSampleFormat(frame->format);
    settings.source.channelLayout = media::ChannelLayout::usable(frame->ch_layout);
    settings.target.sampleRate = audio_->sampleRate();
    settings.target.sampleFormat = audio_->sampleFormat();
    settings.target.channelLayout = media::ChannelLayout::withChannels(audio_->channels());
    const int ret = media::buildAudioChain(settings, soundChain_);
    if (ret < 0) {
        soundChain_ = {};
        return ret;
    }
    soundChainRate_ = frame->sample_rate;
    soundChainFormat_ = frame->format;
    soundChainLayout_.assign(frame->ch_layout);
    return 0;
}

}  // namespace playback
