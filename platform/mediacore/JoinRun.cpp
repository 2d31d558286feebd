// Joining clips by stream copy: every clip must hold the same streams with the
// same set-up. A later clip with pictures leaves out its sound's priming; its
// pictures follow the pictures before it on their frame grid. A clip of sound
// alone keeps its priming, which its first frames need to decode. Either way
// its sound follows the decoded sound before it in whole packets, the seam
// chosen so that the clip's sound starts within half a packet of where it
// belongs (JoinSeams.h), its priming and the padding before it counted
// (JoinSound.h).
#include "ClipDifference.h"
#include "Failure.h"
#include "JoinClip.h"
#include "JoinFlac.h"
#include "JoinJob.h"
#include "JoinSeams.h"
#include "JoinSiting.h"
#include "JoinSound.h"
#include "OutputFile.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

namespace mediacore {

namespace {

// The first clip that cannot follow the first by stream copy, and why.
MEDIA_CLIP_DIFFERENCE firstDifference(const JoinSettings& settings)
{
    for (size_t i = 1; i < settings.clips.size(); ++i) {
        const MEDIA_CLIP_DIFFERENCE difference =
            clipDifference(*settings.clips.front(), *settings.clips[i], int(i + 1));
        if (difference.what != MEDIACORE_DIFFER_NONE)
            return difference;
    }
    return {};
}

// Where one clip's streams go in the output: ticks added to its packets'
// times once they are in each output stream's time base.
struct Placement {
    int64_t pictureOffset = 0;
    int64_t soundOffset = 0;
    // The clip's own sound before this time (its ticks) is left out.
    int64_t soundFrom = AV_NOPTS_VALUE;
};

class Join {
public:
    Join(JoinSettings& settings, JobControl& control) : settings_(settings), control_(control) {}
    int run();

private:
    int openOutput();
    int copyClip(media::MediaInput& clip);
    // Reads the first packets of the clip's joined streams into `pending`.
    int readAhead(media::MediaInput& clip, const ClipStreams& streams, std::deque<media::PacketPtr>& pending);
    // Where a later clip goes; writes or drops the sound held back before it.
    // `pending` holds its first packets, as read.
    int placeLaterClip(const ClipStreams& streams, const std::deque<media::PacketPtr>& pending,
                       const ClipStart& start, Placement& place);
    // Gives `packet` its output stream and times.
    void placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset);
    int copyPacket(media::PacketPtr& packet, const ClipStreams& streams, const Placement& place);
    // Writes the held sound that no longer reaches past the clip's pictures;
    // what does waits for the next clip to choose its seam.
    int releaseHeld();
    int writeHeld(size_t count);
    int mux(AVPacket* packet);
    // Numbers a FLAC frame by where it starts in the join (JoinFlac.h).
    int numberFlacFrame(AVPacket* packet);
    void clipEnded(const ClipStreams& streams);
    bool isSound(size_t outputIndex) const { return int(outputIndex) == soundIndex_; }
    AVStream* outputStream(size_t outputIndex) const { return output_.context()->streams[outputIndex]; }
    int sampleRate() const { return outputStream(size_t(soundIndex_))->codecpar->sample_rate; }
    int64_t decodedMicroseconds(const AVPacket* packet) const;
    // Where the decoded sound written so far ends, in microseconds and in
    // the output's ticks: counted in decoded frames, since the packets' own
    // times may be rounded (a Matroska source's milliseconds).
    int64_t soundEndMicroseconds() const;
    int64_t soundEndTicks() const;
    bool stopped() const { return control_.stopRequested.load(std::memory_order_relaxed); }

    JoinSettings& settings_;
    JobControl& control_;
    OutputFile output_;
    std::vector<int64_t> lastDts_;      // per output stream, in its time base
    std::vector<int64_t> clipLastDts_;  // the same within the current clip only
    int64_t end_ = 0;                   // end of what was written, microseconds
    int clipsStarted_ = 0;
    bool lastClip_ = false;  // the clip being copied is the last
    int64_t total_ = 0;  // sum of the clips' durations, microseconds
    int64_t packets_ = 0;

    // Pictures, in the output's ticks.
    int videoIndex_ = -1;
    std::optional<PictureGrid> grid_;
    int64_t clipFirstPicture_ = AV_NOPTS_VALUE;  // the current clip's, as placed
    int64_t clipLastPicture_ = AV_NOPTS_VALUE;   // its latest shown so far
    int64_t clipLastDuration_ = 0;
    int64_t clipPictureEnd_ = AV_NOPTS_VALUE;  // microseconds: where its pictures so far end
    // Tells the current clip's pictures as sited like the first clip's; null
    // when they are, or their codec tells no siting in its stream.
    std::unique_ptr<SitingRewrite> siting_;

    // Sound. A decoder plays each packet's whole frame, also the last one of
    // a clip, whose timeline ends inside it; so the packets that reach past
    // a clip's pictures (the last few of a clip of sound alone, its padding
    // among them) are held back until the next clip chooses its seam.
    int soundIndex_ = -1;
    std::deque<media::PacketPtr> held_;    // output times
    int64_t soundStart_ = AV_NOPTS_VALUE;  // output ticks: the first sound packet written
    Decoded soundWritten_;                 // decoded from it on, with any wait before a clip's sound
    // Clips of sound alone follow one another's real sound: the current
    // clip's sound as read, where its first packet and its first real
    // sample belong (microseconds of the output, as soundEndMicroseconds
    // counts them), and where the next clip's first real sample belongs.
    // Each is counted from where the clip belongs, never from where a seam
    // put it, so that no error adds up.
    std::optional<ClipSound> clipSound_;
    int64_t clipSoundBelongs_ = AV_NOPTS_VALUE;
    int64_t clipSoundStart_ = AV_NOPTS_VALUE;
    int64_t nextSoundBelongs_ = AV_NOPTS_VALUE;
    std::optional<VorbisBlocks> vorbis_;
    int soundFrame_ = 0;  // samples a decoder puts out per packet, where times cannot count them
    // FLAC: the samples written, and the smallest frame but the last.
    int64_t flacSamples_ = 0;
    int flacSmallest_ = 0;
    int flacLast_ = 0;
    // The length a later clip's first sound packet decodes to in the join,
    // in its ticks (0 when its own): a Vorbis packet's hangs on the one before.
    int64_t firstSoundDuration_ = 0;
};

int Join::run()
{
    for (const auto& clip : settings_.clips)
        total_ += clip->duration();
    int ret = openOutput();
    if (ret < 0)
        return ret;
    for (auto& clip : settings_.clips) {
        if ((ret = copyClip(*clip)) < 0)
            return ret;
    }
    // The last clip's sound ends as the clip itself does.
    if ((ret = writeHeld(held_.size())) < 0)
        return ret;
    if (packets_ == 0)
        return AVERROR_INVALIDDATA;
    if ((ret = av_write_trailer(output_.context())) < 0)
        return media::logError(ret, "write joined trailer");
    if (stopped())
        return AVERROR_EXIT;
    return output_.commit();
}

int Join::openOutput()
{
    int ret = output_.open(settings_.outputPath, settings_.outputFormat, control_);
    if (ret < 0)
        return ret;
    media::MediaInput& first = *settings_.clips.front();
    for (AVStream* input : ClipStreams(first).streams) {
        AVStream* output = avformat_new_stream(output_.context(), nullptr);
        if (!output)
            return AVERROR(ENOMEM);
        if ((ret = avcodec_parameters_copy(output->codecpar, input->codecpar)) < 0)
            return ret;
        // Let the muxer choose the tag it knows for the codec.
        output->codecpar->codec_tag = 0;
        output->time_base = input->time_base;
        output->avg_frame_rate = input->avg_frame_rate;
        output->sample_aspect_ratio = input->sample_aspect_ratio;
        av_dict_copy(&output->metadata, input->metadata, 0);
        // The clips' own turn stays with the joined picture.
        size_t size = 0;
        if (const uint8_t* matrix = av_stream_get_side_data(input, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            uint8_t* copy = av_stream_new_side_data(output, AV_PKT_DATA_DISPLAYMATRIX, size);
            if (copy)
                std::memcpy(copy, matrix, size);
        }
        (input == first.video() ? videoIndex_ : soundIndex_) = output->index;
    }
    if (first.audio())
        vorbis_.emplace(first.audio()->codecpar);
    lastDts_.assign(output_.context()->nb_streams, AV_NOPTS_VALUE);
    clipLastDts_ = lastDts_;
    if ((ret = avformat_write_header(output_.context(), nullptr)) < 0)
        return media::logError(ret, "write joined header");
    return 0;
}

int Join::copyClip(media::MediaInput& clip)
{
    const ClipStreams streams(clip);
    // The first clip is copied as it is: its sound's priming lies before its
    // time 0, where the output's edit list hides it again. In a later clip
    // with pictures the priming would play, a gap in sound and picture at
    // every join: it is left out (readClipStart). A later clip of sound alone
    // keeps it, as its first frames decode from it; its seam counts it.
    const bool later = clipsStarted_++ > 0;
    const bool dropsPriming = later && streams.video;
    lastClip_ = size_t(clipsStarted_) == settings_.clips.size();
    clipSoundBelongs_ = clipSoundStart_ = AV_NOPTS_VALUE;
    firstSoundDuration_ = 0;
    siting_.reset();
    if (later && streams.video) {
        const AVChromaLocation siting = chromaSiting(outputStream(size_t(videoIndex_))->codecpar);
        if (chromaSiting(streams.video->codecpar) != siting)
            siting_ = SitingRewrite::create(streams.video->codecpar, siting);
    }
    std::deque<media::PacketPtr> pending;
    ClipStart start;
    Placement place;
    int ret = 0;
    if (!later && streams.audio && coarseFrames(streams.audio)) {
        // Times too coarse to count samples by: a decoder tells the frames' length.
        if ((ret = readAhead(clip, streams, pending)) < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        soundFrame_ = learnFrameLength(streams.audio, pending);
    }
    clipSound_.reset();
    if (streams.audio)
        clipSound_.emplace(streams.audio, soundFrame_);
    if (later) {
        if ((ret = readClipStart(clip, streams, pending, start)) < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        if ((ret = placeLaterClip(streams, pending, start, place)) < 0)
            return ret;
    }
    std::fill(clipLastDts_.begin(), clipLastDts_.end(), AV_NOPTS_VALUE);
    clipFirstPicture_ = clipLastPicture_ = clipPictureEnd_ = AV_NOPTS_VALUE;
    clipLastDuration_ = 0;

    for (auto& packet : pending) {
        if ((ret = copyPacket(packet, streams, place)) < 0)
            return ret;
    }
    pending.clear();
    const int64_t pictureStart = start.picture != AV_NOPTS_VALUE
                                     ? av_rescale_q(start.picture, streams.video->time_base, AV_TIME_BASE_Q)
                                     : AV_NOPTS_VALUE;
    for (;;) {
        if (stopped())
            return AVERROR_EXIT;
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        ret = av_read_frame(clip.format.get(), packet.get());
        if (ret == AVERROR_EOF)
            break;
        if (ret < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        const int index = streams.outputIndexOf(packet->stream_index);
        if (index < 0 || (dropsPriming && (packet->flags & AV_PKT_FLAG_DISCARD)))
            continue;
        // Sound that ends before a later clip's first picture is priming too.
        if (isSound(size_t(index)) && streams.endsBefore(packet.get(), pictureStart))
            continue;
        // The grid is drawn in the muxer's own time base, at the first clip's rate.
        if (index == videoIndex_ && !grid_)
            grid_.emplace(outputStream(size_t(videoIndex_))->time_base, gridFrameRate(clip, packet.get()));
        if ((ret = copyPacket(packet, streams, place)) < 0)
            return ret;
    }
    clipEnded(streams);
    return 0;
}

int Join::readAhead(media::MediaInput& clip, const ClipStreams& streams, std::deque<media::PacketPtr>& pending)
{
    static constexpr size_t kPackets = 16;
    while (pending.size() < kPackets) {
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        const int ret = av_read_frame(clip.format.get(), packet.get());
        if (ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return ret;
        if (streams.outputIndexOf(packet->stream_index) >= 0)
            pending.push_back(std::move(packet));
    }
    return 0;
}

int Join::placeLaterClip(const ClipStreams& streams, const std::deque<media::PacketPtr>& pending,
                         const ClipStart& start, Placement& place)
{
    const AVStream* input = streams.audio;
    const AVPacket* firstSound = nullptr;
    for (const media::PacketPtr& packet : pending) {
        if (input && packet->stream_index == input->index) {
            firstSound = packet.get();
            break;
        }
    }
    // The clip's first sound belongs where its first picture does, as far
    // after it as in the clip; a clip of sound alone where the real sound
    // before it ends, less its own priming.
    int64_t belongs = AV_NOPTS_VALUE;
    const bool pictured = start.picture != AV_NOPTS_VALUE && grid_;
    if (pictured) {
        AVStream* output = outputStream(size_t(videoIndex_));
        place.pictureOffset = grid_->next() - av_rescale_q(start.picture, streams.video->time_base, output->time_base);
        if (start.sound != AV_NOPTS_VALUE)
            belongs = grid_->nextMicroseconds() + av_rescale_q(start.sound, input->time_base, AV_TIME_BASE_Q)
                      - av_rescale_q(start.picture, streams.video->time_base, AV_TIME_BASE_Q);
    } else if (firstSound && nextSoundBelongs_ != AV_NOPTS_VALUE) {
        ClipSound priming(input, soundFrame_);
        for (const media::PacketPtr& packet : pending) {
            if (packet->stream_index == input->index)
                priming.add(packet.get());
        }
        int64_t lead = priming.leadMicroseconds();
        // A Vorbis clip's first packet plays its overlap with the sound before it.
        if (vorbis_->active() && !held_.empty()) {
            if (const int samples = vorbis_->after(held_.back().get(), firstSound); samples > 0) {
                const int rate = input->codecpar->sample_rate;
                firstSoundDuration_ = av_rescale_q(samples, AVRational{1, rate}, input->time_base);
                lead = av_rescale(samples, AV_TIME_BASE, rate);
            }
        }
        belongs = nextSoundBelongs_ - lead;
        clipSoundStart_ = nextSoundBelongs_;
    }
    if (start.sound == AV_NOPTS_VALUE || soundIndex_ < 0)
        return writeHeld(held_.size());
    const AVStream* output = outputStream(size_t(soundIndex_));
    const int frame = input->codecpar->frame_size;  // samples; 0 when packets differ
    const int rate = input->codecpar->sample_rate;
    if (belongs == AV_NOPTS_VALUE)
        belongs = av_rescale_q(start.sound, input->time_base, AV_TIME_BASE_Q);
    clipSoundBelongs_ = belongs;

    int64_t firstKept = start.sound;
    int ret = 0;
    if (soundStart_ == AV_NOPTS_VALUE && held_.empty()) {
        // No sound before it: it starts where it belongs.
        place.soundOffset = av_rescale_q(belongs, AV_TIME_BASE_Q, output->time_base)
                            - av_rescale_q(firstKept, input->time_base, output->time_base);
        return 0;
    }
    // Sound so far held back whole: it starts where its first packet does.
    if (soundStart_ == AV_NOPTS_VALUE)
        soundStart_ = packetTime(held_.front().get());
    std::vector<int64_t> held;
    for (const media::PacketPtr& packet : held_)
        held.push_back(decodedMicroseconds(packet.get()));
    // One packet of the clip, as decoded and in its own ticks. With pictures
    // a codec whose packets differ in length waits for its time instead.
    int64_t packet = frame > 0 && rate > 0 ? av_rescale(frame, AV_TIME_BASE, rate) : 0;
    int64_t step = frame > 0 && rate > 0 ? av_rescale_q(frame, AVRational{1, rate}, input->time_base) : 0;
    // Without pictures, one of the longest of the packets held before it.
    if (!pictured && packet == 0 && firstSound) {
        for (const media::PacketPtr& held : held_)
            packet = std::max(packet, decodedMicroseconds(held.get()));
        step = av_rescale_q(packet, AV_TIME_BASE_Q, input->time_base);
    }
    const SoundSeam seam = chooseSoundSeam(soundEndMicroseconds(), held, belongs, packet);
    if ((ret = writeHeld(seam.keptHeld)) < 0)
        return ret;
    held_.clear();
    soundWritten_.microseconds += seam.gap;
    if (seam.skippedPackets > 0 && step > 0) {
        firstKept += seam.skippedPackets * step;
        place.soundFrom = firstKept - step / 2;
    }
    place.soundOffset = soundEndTicks() - av_rescale_q(firstKept, input->time_base, output->time_base);
    return 0;
}

void Join::placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset)
{
    AVStream* output = outputStream(outputIndex);
    av_packet_rescale_ts(packet, input->time_base, output->time_base);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += offset;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += offset;
    packet->stream_index = int(outputIndex);
    packet->pos = -1;

    // Some containers (Matroska) store no decode time for the first packets
    // of a stream with reordered frames: derive it as the muxer would have
    // seen it in the clip on its own.
    int64_t& clipLast = clipLastDts_[outputIndex];
    if (packet->dts == AV_NOPTS_VALUE && packet->pts != AV_NOPTS_VALUE) {
        int64_t step = packet->duration;
        if (step <= 0 && input->avg_frame_rate.num > 0)
            step = av_rescale_q(1, av_inv_q(input->avg_frame_rate), output->time_base);
        packet->dts = clipLast != AV_NOPTS_VALUE ? clipLast + std::max<int64_t>(step, 1)
                                                 : packet->pts - int64_t(input->codecpar->video_delay) * step;
        packet->dts = std::min(packet->dts, packet->pts);
    }
    if (packet->dts != AV_NOPTS_VALUE)
        clipLast = packet->dts;
}

int Join::copyPacket(media::PacketPtr& packet, const ClipStreams& streams, const Placement& place)
{
    const size_t index = size_t(streams.outputIndexOf(packet->stream_index));
    AVStream* input = streams.streams[index];
    if (isSound(index)) {
        const int64_t time = packetTime(packet.get());
        // Every packet of the clip counts where its real sound ends, also
        // those a seam leaves out.
        clipSound_->add(packet.get());
        if (firstSoundDuration_ > 0) {
            packet->duration = firstSoundDuration_;
            firstSoundDuration_ = 0;
        }
        if (place.soundFrom != AV_NOPTS_VALUE && time != AV_NOPTS_VALUE && time < place.soundFrom)
            return 0;
        playWhole(input, packet.get(), clipsStarted_ == 1, lastClip_);
        placePacket(packet.get(), input, index, place.soundOffset);
        if (clipSoundBelongs_ == AV_NOPTS_VALUE && packet->pts != AV_NOPTS_VALUE)
            clipSoundBelongs_ = av_rescale_q(packet->pts, outputStream(index)->time_base, AV_TIME_BASE_Q);
        if (time == AV_NOPTS_VALUE)
            return mux(packet.get());
        held_.push_back(std::move(packet));
        return releaseHeld();
    }
    if (siting_) {
        if (const int ret = siting_->rewrite(packet.get()); ret < 0)
            return ret;
    }
    placePacket(packet.get(), input, index, place.pictureOffset);
    if (const int64_t time = packetTime(packet.get()); time != AV_NOPTS_VALUE) {
        if (clipFirstPicture_ == AV_NOPTS_VALUE || time < clipFirstPicture_)
            clipFirstPicture_ = time;
        if (clipLastPicture_ == AV_NOPTS_VALUE || time > clipLastPicture_) {
            clipLastPicture_ = time;
            clipLastDuration_ = packet->duration;
        }
        const int64_t ends = av_rescale_q(time + packet->duration, outputStream(index)->time_base, AV_TIME_BASE_Q);
        clipPictureEnd_ = clipPictureEnd_ == AV_NOPTS_VALUE ? ends : std::max(clipPictureEnd_, ends);
    }
    const int ret = mux(packet.get());
    return ret < 0 ? ret : releaseHeld();
}

int Join::releaseHeld()
{
    // Beyond this the sound is all written: a clip's sound that outlasts its
    // pictures by this much is kept rather than held.
    static constexpr size_t kMaxHeld = 512;
    // Without pictures, the last packets of a clip wait: dropping them is
    // how the next clip's real sound meets this one's, this one's padding
    // and the next one's priming together reaching about two packets.
    static constexpr size_t kHeldAlone = 4;
    while (!held_.empty()) {
        const AVPacket* first = held_.front().get();
        bool reachesPast = held_.size() <= kHeldAlone;
        if (videoIndex_ >= 0) {
            const int64_t ends =
                av_rescale_q(packetTime(first), outputStream(size_t(soundIndex_))->time_base, AV_TIME_BASE_Q)
                + decodedMicroseconds(first);
            reachesPast = clipPictureEnd_ == AV_NOPTS_VALUE || ends > clipPictureEnd_;
        }
        if (reachesPast && held_.size() <= kMaxHeld)
            return 0;
        if (const int ret = writeHeld(1); ret < 0)
            return ret;
    }
    return 0;
}

int Join::writeHeld(size_t count)
{
    for (; count > 0 && !held_.empty(); --count) {
        media::PacketPtr packet = std::move(held_.front());
        held_.pop_front();
        if (const int ret = mux(packet.get()); ret < 0)
            return ret;
    }
    return 0;
}

void Join::clipEnded(const ClipStreams& streams)
{
    if (clipSound_ && clipSoundBelongs_ != AV_NOPTS_VALUE) {
        const int64_t start = clipSoundStart_ != AV_NOPTS_VALUE ? clipSoundStart_
                                                                : clipSoundBelongs_ + clipSound_->leadMicroseconds();
        nextSoundBelongs_ = start + clipSound_->endMicroseconds() - clipSound_->leadMicroseconds();
    }
    if (grid_ && clipFirstPicture_ != AV_NOPTS_VALUE)
        grid_->clipEnded(clipFirstPicture_, clipLastPicture_, clipLastDuration_, streams.video->time_base);
}

int64_t Join::decodedMicroseconds(const AVPacket* packet) const
{
    return decodedLength(outputStream(size_t(soundIndex_)), packet, soundFrame_).inMicroseconds(sampleRate());
}

int64_t Join::soundEndMicroseconds() const
{
    const AVStream* stream = outputStream(size_t(soundIndex_));
    const int64_t start = soundStart_ != AV_NOPTS_VALUE ? soundStart_ : 0;
    return av_rescale_q(start, stream->time_base, AV_TIME_BASE_Q) + soundWritten_.inMicroseconds(sampleRate());
}

int64_t Join::soundEndTicks() const
{
    const AVStream* stream = outputStream(size_t(soundIndex_));
    const int64_t start = soundStart_ != AV_NOPTS_VALUE ? soundStart_ : 0;
    return start + av_rescale_q(soundWritten_.samples, AVRational{1, sampleRate()}, stream->time_base)
           + av_rescale_q(soundWritten_.microseconds, AV_TIME_BASE_Q, stream->time_base);
}

int Join::mux(AVPacket* packet)
{
    if (stopped())
        return AVERROR_EXIT;
    const size_t outputIndex = size_t(packet->stream_index);
    AVStream* output = outputStream(outputIndex);
    // Decode times must only grow, also where clips meet.
    int64_t& last = lastDts_[outputIndex];
    if (packet->dts != AV_NOPTS_VALUE) {
        if (last != AV_NOPTS_VALUE && packet->dts <= last) {
            packet->dts = last + 1;
            if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts)
                packet->pts = packet->dts;
        }
        last = packet->dts;
    }
    const int64_t ts = packetTime(packet);
    if (isSound(outputIndex) && ts != AV_NOPTS_VALUE) {
        if (soundStart_ == AV_NOPTS_VALUE)
            soundStart_ = ts;
        soundWritten_ += decodedLength(output, packet, soundFrame_);
    }
    if (isSound(outputIndex) && output->codecpar->codec_id == AV_CODEC_ID_FLAC) {
        if (const int ret = numberFlacFrame(packet); ret < 0)
            return ret;
    }
    if (ts != AV_NOPTS_VALUE) {
        end_ = std::max(end_, av_rescale_q(ts + packet->duration, output->time_base, AV_TIME_BASE_Q));
        if (total_ > 0)
            control_.advance(std::clamp(double(end_) * 100.0 / double(total_), 0.0, 99.9));
    }
    const int ret = av_interleaved_write_frame(output_.context(), packet);
    if (ret < 0)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "write joined packet");
    ++packets_;
    return 0;
}

int Join::numberFlacFrame(AVPacket* packet)
{
    if (const int ret = renumberFlacFrame(packet, flacSamples_); ret < 0)
        return media::logError(ret, "number a joined FLAC frame");
    if (flacLast_ > 0)
        flacSmallest_ = flacSmallest_ > 0 ? std::min(flacSmallest_, flacLast_) : flacLast_;
    flacLast_ = int(av_rescale_q(packet->duration, outputStream(size_t(soundIndex_))->time_base,
                                 AVRational{1, sampleRate()}));
    flacSamples_ += flacLast_;
    const int ret = tellFlacLength(packet, outputStream(size_t(soundIndex_))->codecpar, flacSamples_, flacSmallest_);
    return ret < 0 ? media::logError(ret, "tell a joined FLAC's length") : 0;
}

}  // namespace

int32_t runJoin(JoinSettings& settings, JobControl& control, MEDIA_CLIP_DIFFERENCE& difference)
{
    difference = {};
    if (control.stopRequested)
        return MEDIACORE_STOPPED;
    std::string why;
    int32_t reason = MEDIACORE_REASON_CLIPS_DIFFER;
    bool joinable = false;
    if (!settings.refusal.empty()) {
        why = settings.refusal;
        reason = settings.refusalReason;
    } else if (!settings.outputFormat) {
        why = "no output path";
        reason = MEDIACORE_REASON_OUTPUT_FOLDER;
    } else if (settings.clips.empty()) {
        why = "no clips";  // every clip was refused as it was added
        reason = MEDIACORE_REASON_INPUT_DAMAGED;
    } else {
        difference = firstDifference(settings);
        joinable = difference.what == MEDIACORE_DIFFER_NONE;
        if (!joinable)
            why = differenceText(difference);
    }
    if (!joinable) {
        av_log(nullptr, AV_LOG_ERROR, "join refused: %s\n", why.c_str());
        control.fail(reason, why);
        return MEDIACORE_FAILED;
    }
    int ret = 0;
    {
        Join join(settings, control);
        ret = join.run();
    }
    if (ret < 0 && control.stopRequested)
        return MEDIACORE_STOPPED;
    if (ret < 0) {
        // The clips were opened when added: what fails now is the output's.
        control.fail(failureReason(ret, std::string(), settings.outputPath), media::errorText(ret));
        return MEDIACORE_FAILED;
    }
    control.percent = 100;
    return 0;
}

}  // namespace mediacore
