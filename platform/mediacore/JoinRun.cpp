// Joining clips by stream copy: every clip must hold the same streams with the
// same set-up. Each later clip's sound, without its priming, follows the
// decoded sound before it, whole packets within half a packet of where its
// picture belongs, and its picture goes with its sound, so that it keeps its
// own sync to the sample; the result lasts as long as its clips' pictures,
// within half a sound packet, and plays straight through.
#include "ClipDifference.h"
#include "Failure.h"
#include "JoinJob.h"
#include "OutputFile.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace mediacore {

namespace {

// The streams of a clip that are joined: its video and its audio.
std::vector<AVStream*> joinedStreams(const media::MediaInput& clip)
{
    std::vector<AVStream*> streams;
    if (clip.video())
        streams.push_back(clip.video());
    if (clip.audio())
        streams.push_back(clip.audio());
    return streams;
}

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

// Where one clip's streams go in the output.
struct Placement {
    int64_t pictureOffset = 0;  // microseconds added to the clip's picture times
    int64_t soundOffset = 0;    // microseconds added to the clip's sound times
};

// What a decoder makes of sound packets: whole frames of a codec that has
// them in samples (also where the clip's timeline ends inside its last
// frame), else the packets' own durations in microseconds.
struct Decoded {
    int64_t samples = 0;
    int64_t microseconds = 0;
};

class Join {
public:
    Join(JoinSettings& settings, JobControl& control) : settings_(settings), control_(control) {}
    int run();

private:
    int openOutput();
    int copyClip(media::MediaInput& clip);
    // Where a later clip goes, from the first times of its streams (picture
    // first, then sound; AV_NOPTS_VALUE for a stream it lacks), and whether
    // the sound packet held back from the clip before is kept.
    Placement placeLaterClip(int64_t pictureStart, int64_t soundStart, bool& keepHeld);
    // Gives `packet` its output stream and times.
    void placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset);
    // Writes a sound packet once the next one of its stream shows it is not
    // the clip's last; a picture packet at once.
    int copyPacket(media::PacketPtr& packet, AVStream* input, size_t outputIndex, int64_t offset);
    int writeHeld();
    int mux(AVPacket* packet);
    bool isSound(size_t outputIndex) const
    {
        return output_.context()->streams[outputIndex]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    }
    Decoded decodedLength(const AVPacket* packet, size_t outputIndex) const;
    // Where the decoded sound written so far ends (with `more` after it), in
    // microseconds: counted in decoded frames, since the packets' own times
    // may be rounded (a Matroska source's milliseconds).
    int64_t soundEnd(Decoded more = {}) const;
    bool stopped() const { return control_.stopRequested.load(std::memory_order_relaxed); }

    JoinSettings& settings_;
    JobControl& control_;
    OutputFile output_;
    std::vector<int64_t> lastDts_;      // per output stream, in its time base
    std::vector<int64_t> clipLastDts_;  // the same within the current clip only
    int64_t end_ = 0;                   // end of what was written, microseconds
    int64_t pictureEnd_ = AV_NOPTS_VALUE;  // end of the last picture written, microseconds
    // Start of the latest picture shown so far, microseconds.
    int64_t lastPictureStart_ = AV_NOPTS_VALUE;
    // How far the last join moved its clip's pictures from where they
    // belong, to keep them with their sound: each join places its clip from
    // where the pictures belong, so the moves never add up.
    int64_t pictureMoved_ = 0;
    // Sound is copied a whole packet at a time and a decoder gives each packet
    // its whole frame, also the last one of a clip, whose timeline ends inside
    // it. So the last sound packet of each clip is held back until the next
    // clip shows whether keeping or leaving it out keeps the sound within
    // half a frame of its picture; the next sound then follows the decoded
    // frames without a gap. The choice looks at where the picture is, not at
    // the join before, so the sound stays that near however many joins follow.
    media::PacketPtr held_;  // output times; null when none is held
    size_t heldIndex_ = 0;
    int64_t soundStart_ = AV_NOPTS_VALUE;  // microseconds: the first sound packet written
    Decoded soundWritten_;                 // decoded from it on
    int clipsStarted_ = 0;
    int64_t total_ = 0;  // sum of the clips' durations, microseconds
    int64_t packets_ = 0;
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
    if ((ret = writeHeld()) < 0)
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
    for (AVStream* input : joinedStreams(*settings_.clips.front())) {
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
    }
    lastDts_.assign(output_.context()->nb_streams, AV_NOPTS_VALUE);
    clipLastDts_ = lastDts_;
    if ((ret = avformat_write_header(output_.context(), nullptr)) < 0)
        return media::logError(ret, "write joined header");
    return 0;
}

int Join::copyClip(media::MediaInput& clip)
{
    const std::vector<AVStream*> streams = joinedStreams(clip);
    AVFormatContext* format = clip.format.get();
    auto outputIndexOf = [&](int inputIndex) -> int {
        for (size_t i = 0; i < streams.size(); ++i) {
            if (streams[i]->index == inputIndex)
                return int(i);
        }
        return -1;
    };
    // The first clip is copied as it is: its sound's priming lies before its
    // time 0, where the output's edit list hides it again. In a later clip
    // the priming would play, a gap in sound and picture at every join: it
    // is left out, both what the clip's edit list hides (packets marked
    // discard) and sound that ends before the clip's first picture (a
    // container without edit lists keeps the priming there).
    const bool later = clipsStarted_++ > 0;
    const bool hasPicture = clip.video() != nullptr;
    const bool hasSound = clip.audio() != nullptr;
    const auto timeOf = [&](const AVPacket* packet) {
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const AVStream* stream = streams[size_t(outputIndexOf(packet->stream_index))];
        return ts == AV_NOPTS_VALUE ? ts : av_rescale_q(ts, stream->time_base, AV_TIME_BASE_Q);
    };
    int64_t pictureStart = AV_NOPTS_VALUE;
    const auto priming = [&](const AVPacket* packet) {
        const size_t index = size_t(outputIndexOf(packet->stream_index));
        const int64_t ts = timeOf(packet);
        return later && hasPicture && isSound(index) && ts != AV_NOPTS_VALUE && pictureStart != AV_NOPTS_VALUE
               && ts + av_rescale_q(packet->duration, streams[index]->time_base, AV_TIME_BASE_Q) <= pictureStart;
    };
    // Read ahead until the first picture and the first sound that plays are
    // known: they tell where a later clip goes.
    std::deque<media::PacketPtr> pending;
    int64_t soundStart = AV_NOPTS_VALUE;
    static constexpr size_t kMaxReadAhead = 1000;
    int ret = 0;
    while (later && pending.size() < kMaxReadAhead
           && ((hasPicture && pictureStart == AV_NOPTS_VALUE) || (hasSound && soundStart == AV_NOPTS_VALUE))) {
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        if ((ret = av_read_frame(format, packet.get())) < 0)
            break;
        const int index = outputIndexOf(packet->stream_index);
        if (index < 0 || (packet->flags & AV_PKT_FLAG_DISCARD))
            continue;
        if (!isSound(size_t(index)) && pictureStart == AV_NOPTS_VALUE)
            pictureStart = timeOf(packet.get());
        pending.push_back(std::move(packet));
        if (!hasPicture || pictureStart != AV_NOPTS_VALUE) {
            std::erase_if(pending, [&](const media::PacketPtr& p) { return priming(p.get()); });
            for (const media::PacketPtr& p : pending) {
                if (isSound(size_t(outputIndexOf(p->stream_index))) && timeOf(p.get()) != AV_NOPTS_VALUE) {
                    soundStart = timeOf(p.get());
                    break;
                }
            }
        }
    }
    if (ret < 0 && ret != AVERROR_EOF)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");

    Placement place;
    if (later) {
        bool keepHeld = true;
        place = placeLaterClip(pictureStart, soundStart, keepHeld);
        if (!keepHeld)
            held_.reset();
        if ((ret = writeHeld()) < 0)
            return ret;
    }
    std::fill(clipLastDts_.begin(), clipLastDts_.end(), AV_NOPTS_VALUE);
    const auto offsetOf = [&](size_t index) { return isSound(index) ? place.soundOffset : place.pictureOffset; };

    for (auto& packet : pending) {
        const size_t index = size_t(outputIndexOf(packet->stream_index));
        if ((ret = copyPacket(packet, streams[index], index, offsetOf(index))) < 0)
            return ret;
    }
    pending.clear();
    for (;;) {
        if (stopped())
            return AVERROR_EXIT;
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        ret = av_read_frame(format, packet.get());
        if (ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        const int index = outputIndexOf(packet->stream_index);
        if (index < 0 || (later && (packet->flags & AV_PKT_FLAG_DISCARD)) || priming(packet.get()))
            continue;
        if ((ret = copyPacket(packet, streams[size_t(index)], size_t(index), offsetOf(size_t(index)))) < 0)
            return ret;
    }
}

Placement Join::placeLaterClip(int64_t pictureStart, int64_t soundStart, bool& keepHeld)
{
    keepHeld = true;
    // The picture belongs where the pictures so far end, as they would end
    // had no join moved them; a clip of sound alone goes on where everything
    // so far ends.
    const int64_t pictureAt = pictureEnd_ != AV_NOPTS_VALUE ? pictureEnd_ - pictureMoved_ : end_;
    Placement place;
    if (soundStart == AV_NOPTS_VALUE) {
        place.pictureOffset = pictureAt - pictureStart;
        pictureMoved_ = 0;
        return place;
    }
    const int64_t lead = pictureStart != AV_NOPTS_VALUE ? soundStart - pictureStart : 0;
    int64_t soundAt = pictureAt + lead;  // where the clip's sound belongs
    bool waits = false;                  // the picture waits for the sound before it
    if (held_) {
        const int64_t withoutHeld = soundEnd();
        const int64_t withHeld = soundEnd(decodedLength(held_.get(), heldIndex_));
        const int64_t frame = withHeld - withoutHeld;
        if (withoutHeld - soundAt > frame / 2) {
            // The sound outlasts the picture by more than its last frame: it
            // is all kept and the next picture waits for it.
            soundAt = withHeld;
            waits = true;
        } else if (withHeld - soundAt <= frame / 2) {
            // Kept, the sound ends at most half a frame late; where it ends
            // more than half a frame early (a picture longer than its sound),
            // the next sound still starts with its picture.
            if (soundAt - withHeld <= frame / 2)
                soundAt = withHeld;
        } else {
            keepHeld = false;
            soundAt = withoutHeld;
        }
    }
    // Whole sound packets go on where the decoded sound before them ends,
    // within half a frame of where they belong; the picture moves with them,
    // so that the clip keeps its own sync. Its first picture never starts
    // before the one it follows.
    int64_t pictureGoesAt = soundAt - lead;
    if (lastPictureStart_ != AV_NOPTS_VALUE)
        pictureGoesAt = std::max(pictureGoesAt, lastPictureStart_ + 1);
    pictureMoved_ = waits ? 0 : pictureGoesAt - pictureAt;
    place.pictureOffset = pictureStart != AV_NOPTS_VALUE ? pictureGoesAt - pictureStart : 0;
    place.soundOffset = soundAt - soundStart;
    return place;
}

Decoded Join::decodedLength(const AVPacket* packet, size_t outputIndex) const
{
    const AVStream* stream = output_.context()->streams[outputIndex];
    const AVCodecParameters* codec = stream->codecpar;
    if (codec->frame_size > 0 && codec->sample_rate > 0)
        return {codec->frame_size, 0};
    return {0, av_rescale_q(packet->duration, stream->time_base, AV_TIME_BASE_Q)};
}

int64_t Join::soundEnd(Decoded more) const
{
    const AVCodecParameters* codec = output_.context()->streams[heldIndex_]->codecpar;
    const int64_t samples = soundWritten_.samples + more.samples;
    const int64_t fromSamples = samples > 0 ? av_rescale(samples, AV_TIME_BASE, codec->sample_rate) : 0;
    const AVStream* stream = output_.context()->streams[heldIndex_];
    int64_t start = soundStart_;
    if (start == AV_NOPTS_VALUE)  // nothing but the held packet yet
        start = held_ ? av_rescale_q(held_->pts, stream->time_base, AV_TIME_BASE_Q) : 0;
    return start + fromSamples + soundWritten_.microseconds + more.microseconds;
}

void Join::placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset)
{
    AVStream* output = output_.context()->streams[outputIndex];
    const int64_t shift = av_rescale_q(offset, AV_TIME_BASE_Q, input->time_base);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += shift;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += shift;
    av_packet_rescale_ts(packet, input->time_base, output->time_base);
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

int Join::copyPacket(media::PacketPtr& packet, AVStream* input, size_t outputIndex, int64_t offset)
{
    placePacket(packet.get(), input, outputIndex, offset);
    if (!isSound(outputIndex) || packet->pts == AV_NOPTS_VALUE)
        return mux(packet.get());
    int ret = writeHeld();
    held_ = std::move(packet);
    heldIndex_ = outputIndex;
    return ret;
}

int Join::writeHeld()
{
    if (!held_)
        return 0;
    media::PacketPtr packet = std::move(held_);
    return mux(packet.get());
}

int Join::mux(AVPacket* packet)
{
    if (stopped())
        return AVERROR_EXIT;
    const size_t outputIndex = size_t(packet->stream_index);
    AVStream* output = output_.context()->streams[outputIndex];
    // Rounding at a clip boundary must not make decode times run backwards.
    int64_t& last = lastDts_[outputIndex];
    if (packet->dts != AV_NOPTS_VALUE) {
        if (last != AV_NOPTS_VALUE && packet->dts <= last) {
            packet->dts = last + 1;
            if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts)
                packet->pts = packet->dts;
        }
        last = packet->dts;
    }
    const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (isSound(outputIndex) && ts != AV_NOPTS_VALUE) {
        if (soundStart_ == AV_NOPTS_VALUE)
            soundStart_ = av_rescale_q(ts, output->time_base, AV_TIME_BASE_Q);
        const Decoded length = decodedLength(packet, outputIndex);
        soundWritten_.samples += length.samples;
        soundWritten_.microseconds += length.microseconds;
    }
    if (ts != AV_NOPTS_VALUE) {
        const int64_t packetEnd = av_rescale_q(ts + packet->duration, output->time_base, AV_TIME_BASE_Q);
        end_ = std::max(end_, packetEnd);
        if (!isSound(outputIndex)) {
            pictureEnd_ = pictureEnd_ == AV_NOPTS_VALUE ? packetEnd : std::max(pictureEnd_, packetEnd);
            const int64_t start = av_rescale_q(ts, output->time_base, AV_TIME_BASE_Q);
            lastPictureStart_ = lastPictureStart_ == AV_NOPTS_VALUE ? start : std::max(lastPictureStart_, start);
        }
        if (total_ > 0)
            control_.advance(std::clamp(double(end_) * 100.0 / double(total_), 0.0, 99.9));
    }
    const int ret = av_interleaved_write_frame(output_.context(), packet);
    if (ret < 0)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "write joined packet");
    ++packets_;
    return 0;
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

