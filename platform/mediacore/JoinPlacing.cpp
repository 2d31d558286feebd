// Where each clip's packets go in a join: a later clip's seams (its
// pictures on the grid, or its sound after the real sound before it with a
// Vorbis clip's overlap; then its sound in whole packets, and which of the
// sound packets held back before it are written), each packet's output
// times, and the sound held back at a clip's end until the next clip
// chooses its seam. The seams' arithmetic is JoinSeams.h's.
#include "JoinWriter.h"

#include <algorithm>

namespace mediacore {

namespace {

// The first packet of `stream` among `packets`; null when there is none.
const AVPacket* firstPacketOf(const std::deque<media::PacketPtr>& packets, const AVStream* stream)
{
    for (const media::PacketPtr& packet : packets) {
        if (stream && packet->stream_index == stream->index)
            return packet.get();
    }
    return nullptr;
}

// The Vorbis overlap: a Vorbis clip's first packet `first` plays its overlap
// with the last packet held before it, all priming; the samples it decodes
// to there, 0 for another codec or none held.
int vorbisOverlap(std::optional<VorbisBlocks>& vorbis, const std::deque<media::PacketPtr>& held,
                  const AVPacket* first)
{
    if (!vorbis || !vorbis->active() || held.empty())
        return 0;
    return vorbis->after(held.back().get(), first);
}

}  // namespace

int JoinWriter::placeLaterClip(const std::deque<media::PacketPtr>& pending)
{
    int64_t belongs = AV_NOPTS_VALUE;
    const bool onGrid = placePictures(belongs);
    if (!onGrid)
        belongs = soundAfterSound(pending);
    return placeSound(belongs, onGrid);
}

bool JoinWriter::placePictures(int64_t& soundBelongs)
{
    // Its first picture goes next on the grid, which the first picture
    // copied drew; a clip whose first picture was not found has none to place.
    ClipState& clip = *clip_;
    const ClipStart& start = clip.start;
    if (start.picture == AV_NOPTS_VALUE || !grid_)
        return false;
    const AVStream* video = clip.streams.video;
    clip.place.pictureOffset =
        grid_->next() - av_rescale_q(start.picture, video->time_base, outputStream(size_t(videoIndex_))->time_base);
    // Its first sound belongs as far after its first picture as in the clip.
    if (start.sound != AV_NOPTS_VALUE)
        soundBelongs = grid_->nextMicroseconds()
                       + av_rescale_q(start.sound, clip.streams.audio->time_base, AV_TIME_BASE_Q)
                       - av_rescale_q(start.picture, video->time_base, AV_TIME_BASE_Q);
    return true;
}

int64_t JoinWriter::soundAfterSound(const std::deque<media::PacketPtr>& pending)
{
    ClipState& clip = *clip_;
    const AVStream* input = clip.streams.audio;
    const AVPacket* firstSound = firstPacketOf(pending, input);
    if (!firstSound || nextSoundBelongs_ == AV_NOPTS_VALUE)
        return AV_NOPTS_VALUE;
    ClipSound priming(input, soundFrame_);
    for (const media::PacketPtr& packet : pending) {
        if (packet->stream_index == input->index)
            priming.add(packet.get());
    }
    int64_t lead = priming.leadMicroseconds();
    if (const int samples = vorbisOverlap(vorbis_, held_, firstSound); samples > 0) {
        const int rate = input->codecpar->sample_rate;
        clip.firstSoundDuration = av_rescale_q(samples, AVRational{1, rate}, input->time_base);
        lead = av_rescale(samples, AV_TIME_BASE, rate);
    }
    clip.soundStart = nextSoundBelongs_;
    return nextSoundBelongs_ - lead;
}

int JoinWriter::placeSound(int64_t belongs, bool onGrid)
{
    ClipState& clip = *clip_;
    const ClipStart& start = clip.start;
    if (start.sound == AV_NOPTS_VALUE || soundIndex_ < 0)
        return writeHeld(held_.size());
    const AVStream* input = clip.streams.audio;
    const AVStream* output = outputStream(size_t(soundIndex_));
    const int frame = input->codecpar->frame_size;  // samples; 0 when packets differ
    const int rate = input->codecpar->sample_rate;
    if (belongs == AV_NOPTS_VALUE)
        belongs = av_rescale_q(start.sound, input->time_base, AV_TIME_BASE_Q);
    clip.soundBelongs = belongs;

    int64_t firstKept = start.sound;
    int ret = 0;
    if (soundStart_ == AV_NOPTS_VALUE && held_.empty()) {
        // No sound before it: it starts where it belongs.
        clip.place.soundOffset = av_rescale_q(belongs, AV_TIME_BASE_Q, output->time_base)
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
    if (!onGrid && packet == 0) {
        for (const media::PacketPtr& before : held_)
            packet = std::max(packet, decodedMicroseconds(before.get()));
        step = av_rescale_q(packet, AV_TIME_BASE_Q, input->time_base);
    }
    const SoundSeam seam = chooseSoundSeam(soundEndMicroseconds(), held, belongs, packet);
    if ((ret = writeHeld(seam.keptHeld)) < 0)
        return ret;
    held_.clear();
    soundWritten_.microseconds += seam.gap;
    if (seam.skippedPackets > 0 && step > 0) {
        firstKept += seam.skippedPackets * step;
        clip.place.soundFrom = firstKept - step / 2;
    }
    clip.place.soundOffset = soundEndTicks() - av_rescale_q(firstKept, input->time_base, output->time_base);
    return 0;
}

void JoinWriter::placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset)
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
    int64_t& clipLast = clip_->lastDts[outputIndex];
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

int JoinWriter::copyPacket(media::PacketPtr& packet)
{
    ClipState& clip = *clip_;
    const size_t index = size_t(clip.streams.outputIndexOf(packet->stream_index));
    AVStream* input = clip.streams.streams[index];
    if (isSound(index)) {
        const int64_t time = packetTime(packet.get());
        // Every packet of the clip counts where its real sound ends, also
        // those a seam leaves out.
        clip.sound->add(packet.get());
        if (clip.firstSoundDuration > 0) {
            packet->duration = clip.firstSoundDuration;
            clip.firstSoundDuration = 0;
        }
        if (clip.place.soundFrom != AV_NOPTS_VALUE && time != AV_NOPTS_VALUE && time < clip.place.soundFrom)
            return 0;
        playWhole(input, packet.get(), clip.first, clip.last);
        placePacket(packet.get(), input, index, clip.place.soundOffset);
        if (clip.soundBelongs == AV_NOPTS_VALUE && packet->pts != AV_NOPTS_VALUE)
            clip.soundBelongs = av_rescale_q(packet->pts, outputStream(index)->time_base, AV_TIME_BASE_Q);
        if (time == AV_NOPTS_VALUE)
            return mux(packet.get());
        held_.push_back(std::move(packet));
        return releaseHeld();
    }
    // The grid is drawn in the muxer's own time base, at the first clip's rate.
    if (!grid_)
        grid_.emplace(outputStream(index)->time_base, gridFrameRate(clip.input, packet.get()));
    if (clip.siting) {
        if (const int ret = clip.siting->rewrite(packet.get()); ret < 0)
            return ret;
    }
    placePacket(packet.get(), input, index, clip.place.pictureOffset);
    if (const int64_t time = packetTime(packet.get()); time != AV_NOPTS_VALUE) {
        if (clip.firstPicture == AV_NOPTS_VALUE || time < clip.firstPicture)
            clip.firstPicture = time;
        if (clip.lastPicture == AV_NOPTS_VALUE || time > clip.lastPicture) {
            clip.lastPicture = time;
            clip.lastDuration = packet->duration;
        }
        const int64_t ends = av_rescale_q(time + packet->duration, outputStream(index)->time_base, AV_TIME_BASE_Q);
        clip.pictureEnd = clip.pictureEnd == AV_NOPTS_VALUE ? ends : std::max(clip.pictureEnd, ends);
    }
    const int ret = mux(packet.get());
    return ret < 0 ? ret : releaseHeld();
}

int JoinWriter::releaseHeld()
{
    // Beyond this the sound is all written: a clip's sound that outlasts its
    // pictures by this much is kept rather than held.
    static constexpr size_t kMaxHeld = 512;
    // Without pictures, the last packets of a clip wait: dropping them is
    // how the next clip's real sound meets this one's, this one's padding
    // and the next one's priming together reaching about two packets.
    static constexpr size_t kHeldAlone = 4;
    const ClipState& clip = *clip_;
    while (!held_.empty()) {
        const AVPacket* first = held_.front().get();
        bool reachesPast = held_.size() <= kHeldAlone;
        if (clip.streams.pictured()) {
            const int64_t ends =
                av_rescale_q(packetTime(first), outputStream(size_t(soundIndex_))->time_base, AV_TIME_BASE_Q)
                + decodedMicroseconds(first);
            reachesPast = clip.pictureEnd == AV_NOPTS_VALUE || ends > clip.pictureEnd;
        }
        if (reachesPast && held_.size() <= kMaxHeld)
            return 0;
        if (const int ret = writeHeld(1); ret < 0)
            return ret;
    }
    return 0;
}

int JoinWriter::writeHeld(size_t count)
{
    for (; count > 0 && !held_.empty(); --count) {
        media::PacketPtr packet = std::move(held_.front());
        held_.pop_front();
        if (const int ret = mux(packet.get()); ret < 0)
            return ret;
    }
    return 0;
}

void JoinWriter::clipEnded()
{
    // Where the next clip's real sound belongs: where this one's ends,
    // counted from where it belongs.
    const ClipState& clip = *clip_;
    if (clip.sound && clip.soundBelongs != AV_NOPTS_VALUE) {
        const int64_t start =
            clip.soundStart != AV_NOPTS_VALUE ? clip.soundStart : clip.soundBelongs + clip.sound->leadMicroseconds();
        nextSoundBelongs_ = start + clip.sound->endMicroseconds() - clip.sound->leadMicroseconds();
    }
    if (grid_ && clip.firstPicture != AV_NOPTS_VALUE)
        grid_->clipEnded(clip.firstPicture, clip.lastPicture, clip.lastDuration, clip.streams.video->time_base);
}

int64_t JoinWriter::decodedMicroseconds(const AVPacket* packet) const
{
    return decodedLength(outputStream(size_t(soundIndex_)), packet, soundFrame_).inMicroseconds(sampleRate());
}

int64_t JoinWriter::soundEndMicroseconds() const
{
    const AVStream* stream = outputStream(size_t(soundIndex_));
    const int64_t start = soundStart_ != AV_NOPTS_VALUE ? soundStart_ : 0;
    return av_rescale_q(start, stream->time_base, AV_TIME_BASE_Q) + soundWritten_.inMicroseconds(sampleRate());
}

int64_t JoinWriter::soundEndTicks() const
{
    const AVStream* stream = outputStream(size_t(soundIndex_));
    const int64_t start = soundStart_ != AV_NOPTS_VALUE ? soundStart_ : 0;
    return start + av_rescale_q(soundWritten_.samples, AVRational{1, sampleRate()}, stream->time_base)
           + av_rescale_q(soundWritten_.microseconds, AV_TIME_BASE_Q, stream->time_base);
}

}  // namespace mediacore
