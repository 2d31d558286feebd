// Where each clip's packets go in a join: a later clip's seam (where its
// pictures and its sound start, which of the sound packets held back before
// it are written), each packet's output times, and the sound held back at a
// clip's end until the next clip chooses its seam.
#include "JoinWriter.h"

#include <algorithm>

namespace mediacore {

int JoinWriter::placeLaterClip(const ClipStreams& streams, const std::deque<media::PacketPtr>& pending,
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
        if (vorbis_ && vorbis_->active() && !held_.empty()) {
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

int JoinWriter::copyPacket(media::PacketPtr& packet, const ClipStreams& streams, const Placement& place)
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

int JoinWriter::releaseHeld()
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

void JoinWriter::clipEnded(const ClipStreams& streams)
{
    if (clipSound_ && clipSoundBelongs_ != AV_NOPTS_VALUE) {
        const int64_t start =
            clipSoundStart_ != AV_NOPTS_VALUE ? clipSoundStart_ : clipSoundBelongs_ + clipSound_->leadMicroseconds();
        nextSoundBelongs_ = start + clipSound_->endMicroseconds() - clipSound_->leadMicroseconds();
    }
    if (grid_ && clipFirstPicture_ != AV_NOPTS_VALUE)
        grid_->clipEnded(clipFirstPicture_, clipLastPicture_, clipLastDuration_, streams.video->time_base);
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
