// Joining clips by stream copy: every clip must hold the same streams with the
// same set-up. Each later clip leaves out its sound's priming; its pictures
// follow the pictures before it on their frame grid, and its sound follows
// the decoded sound before it in whole packets, the seam chosen so that the
// clip's sound starts within half a packet of where it belongs (JoinSeams.h).
#include "ClipDifference.h"
#include "Failure.h"
#include "JoinClip.h"
#include "JoinJob.h"
#include "JoinSeams.h"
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
    // Where a later clip goes; writes or drops the sound held back before it.
    int placeLaterClip(const ClipStreams& streams, const ClipStart& start, Placement& place);
    // Gives `packet` its output stream and times.
    void placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset);
    int copyPacket(media::PacketPtr& packet, const ClipStreams& streams, const Placement& place);
    // Writes the held sound that no longer reaches past the clip's pictures;
    // what does waits for the next clip to choose its seam.
    int releaseHeld();
    int writeHeld(size_t count);
    int mux(AVPacket* packet);
    void clipEnded(const ClipStreams& streams);
    bool isSound(size_t outputIndex) const { return int(outputIndex) == soundIndex_; }
    AVStream* outputStream(size_t outputIndex) const { return output_.context()->streams[outputIndex]; }
    Decoded decodedLength(const AVPacket* packet) const;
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
    int64_t total_ = 0;  // sum of the clips' durations, microseconds
    int64_t packets_ = 0;

    // Pictures, in the output's ticks.
    int videoIndex_ = -1;
    std::optional<PictureGrid> grid_;
    int64_t clipFirstPicture_ = AV_NOPTS_VALUE;  // the current clip's, as placed
    int64_t clipLastPicture_ = AV_NOPTS_VALUE;   // its latest shown so far
    int64_t clipLastDuration_ = 0;
    int64_t clipPictureEnd_ = AV_NOPTS_VALUE;  // microseconds: where its pictures so far end

    // Sound. A decoder plays each packet's whole frame, also the last one of
    // a clip, whose timeline ends inside it; so the packets that reach past
    // a clip's pictures (the last one of a clip of sound alone) are held back
    // until the next clip chooses its seam.
    int soundIndex_ = -1;
    std::deque<media::PacketPtr> held_;    // output times
    int64_t soundStart_ = AV_NOPTS_VALUE;  // output ticks: the first sound packet written
    Decoded soundWritten_;                 // decoded from it on, with any wait before a clip's sound
    // Clips of sound alone follow one another's own times: where the current
    // clip's sound belongs, less where it starts in the clip (microseconds),
    // and where the next clip's belongs.
    int64_t soundShift_ = 0;
    int64_t soundTimeline_ = AV_NOPTS_VALUE;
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
    // the priming would play, a gap in sound and picture at every join: it
    // is left out (readClipStart).
    const bool later = clipsStarted_++ > 0;
    std::deque<media::PacketPtr> pending;
    ClipStart start;
    Placement place;
    int ret = 0;
    if (later) {
        if ((ret = readClipStart(clip, streams, pending, start)) < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        if ((ret = placeLaterClip(streams, start, place)) < 0)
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
        if (index < 0 || (later && (packet->flags & AV_PKT_FLAG_DISCARD)))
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

int Join::placeLaterClip(const ClipStreams& streams, const ClipStart& start, Placement& place)
{
    // The clip's first sound belongs where its first picture does, as far
    // after it as in the clip; a clip of sound alone where the sound before
    // it ends by its own times.
    int64_t belongs = soundTimeline_;
    if (start.picture != AV_NOPTS_VALUE && grid_) {
        AVStream* output = outputStream(size_t(videoIndex_));
        place.pictureOffset = grid_->next() - av_rescale_q(start.picture, streams.video->time_base, output->time_base);
        if (start.sound != AV_NOPTS_VALUE)
            belongs = grid_->nextMicroseconds() + av_rescale_q(start.sound, streams.audio->time_base, AV_TIME_BASE_Q)
                      - av_rescale_q(start.picture, streams.video->time_base, AV_TIME_BASE_Q);
    }
    if (start.sound == AV_NOPTS_VALUE || soundIndex_ < 0)
        return writeHeld(held_.size());
    const AVStream* input = streams.audio;
    const AVStream* output = outputStream(size_t(soundIndex_));
    const int frame = input->codecpar->frame_size;  // samples; 0 when packets differ
    const int rate = input->codecpar->sample_rate;
    const int64_t sinceStart = av_rescale_q(start.sound, input->time_base, AV_TIME_BASE_Q);
    if (belongs == AV_NOPTS_VALUE)
        belongs = sinceStart;
    soundShift_ = belongs - sinceStart;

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
    const int64_t packet = frame > 0 && rate > 0 ? av_rescale(frame, AV_TIME_BASE, rate) : 0;
    const SoundSeam seam = chooseSoundSeam(soundEndMicroseconds(), held, belongs, packet);
    if ((ret = writeHeld(seam.keptHeld)) < 0)
        return ret;
    held_.clear();
    soundWritten_.microseconds += seam.gap;
    if (seam.skippedPackets > 0) {
        const int64_t step = av_rescale_q(frame, AVRational{1, rate}, input->time_base);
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
        if (place.soundFrom != AV_NOPTS_VALUE && time != AV_NOPTS_VALUE && time < place.soundFrom)
            return 0;
        if (time != AV_NOPTS_VALUE) {
            const int64_t ends = av_rescale_q(time + packet->duration, input->time_base, AV_TIME_BASE_Q);
            soundTimeline_ = std::max(soundTimeline_ == AV_NOPTS_VALUE ? ends : soundTimeline_, ends + soundShift_);
        }
        placePacket(packet.get(), input, index, place.soundOffset);
        if (time == AV_NOPTS_VALUE)
            return mux(packet.get());
        held_.push_back(std::move(packet));
        return releaseHeld();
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
    while (!held_.empty()) {
        const AVPacket* first = held_.front().get();
        bool reachesPast = held_.size() == 1;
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
    if (grid_ && clipFirstPicture_ != AV_NOPTS_VALUE)
        grid_->clipEnded(clipFirstPicture_, clipLastPicture_, clipLastDuration_, streams.video->time_base);
}

Decoded Join::decodedLength(const AVPacket* packet) const
{
    const AVStream* stream = outputStream(size_t(soundIndex_));
    const AVCodecParameters* codec = stream->codecpar;
    if (codec->frame_size > 0 && codec->sample_rate > 0)
        return {codec->frame_size, 0};
    return {0, av_rescale_q(packet->duration, stream->time_base, AV_TIME_BASE_Q)};
}

int64_t Join::decodedMicroseconds(const AVPacket* packet) const
{
    const Decoded length = decodedLength(packet);
    const int rate = outputStream(size_t(soundIndex_))->codecpar->sample_rate;
    return (length.samples > 0 ? av_rescale(length.samples, AV_TIME_BASE, rate) : 0) + length.microseconds;
}

int64_t Join::soundEndMicroseconds() const
{
    const AVStream* stream = outputStream(size_t(soundIndex_));
    const int rate = stream->codecpar->sample_rate;
    const int64_t start = soundStart_ != AV_NOPTS_VALUE ? soundStart_ : 0;
    return av_rescale_q(start, stream->time_base, AV_TIME_BASE_Q)
           + (soundWritten_.samples > 0 ? av_rescale(soundWritten_.samples, AV_TIME_BASE, rate) : 0)
           + soundWritten_.microseconds;
}

int64_t Join::soundEndTicks() const
{
    const AVStream* stream = outputStream(size_t(soundIndex_));
    const int rate = stream->codecpar->sample_rate;
    const int64_t start = soundStart_ != AV_NOPTS_VALUE ? soundStart_ : 0;
    return start
           + (soundWritten_.samples > 0 ? av_rescale_q(soundWritten_.samples, AVRational{1, rate}, stream->time_base)
                                        : 0)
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
        const Decoded length = decodedLength(packet);
        soundWritten_.samples += length.samples;
        soundWritten_.microseconds += length.microseconds;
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
