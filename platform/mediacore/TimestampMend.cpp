#include "TimestampMend.h"

#include <algorithm>
#include <cstdlib>

namespace mediacore {

namespace {

// A packet further than this from where its stream was to go on has leapt
// (the ffmpeg command's default -dts_delta_threshold).
constexpr int64_t kJumpLimit = 10 * AV_TIME_BASE;
// ... and so has one that goes back more than this.
constexpr int64_t kBackLimit = AV_TIME_BASE / 10;

int64_t microseconds(int64_t time, AVRational base) { return av_rescale_q(time, base, AV_TIME_BASE_Q); }

}  // namespace

TimestampMend::TimestampMend(const AVFormatContext* format)
    : oneClock_(format->iformat && (format->iformat->flags & AVFMT_TS_DISCONT)), tracks_(format->nb_streams)
{
}

bool TimestampMend::anotherIsNear(size_t index, int64_t dts) const
{
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const int64_t reached = tracks_[i].lastDts;
        if (i != index && reached != AV_NOPTS_VALUE && std::abs(dts - reached) <= kJumpLimit)
            return true;
    }
    return false;
}

bool TimestampMend::leapt(size_t index, int64_t dts) const
{
    const Track& track = tracks_[index];
    if (track.nextDts == AV_NOPTS_VALUE)
        return false;
    const int64_t delta = dts - track.nextDts;
    if (delta > kJumpLimit)
        return !anotherIsNear(index, dts);
    return delta < -kJumpLimit || dts + kBackLimit < track.lastDts;
}

void TimestampMend::mend(AVPacket* packet, const AVStream* stream, int64_t frameStep)
{
    if (stream->index < 0 || size_t(stream->index) >= tracks_.size())
        return;
    const size_t index = size_t(stream->index);
    Track& track = tracks_[index];
    const AVRational base = stream->time_base;
    if (packet->pts != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE
        && std::abs(microseconds(packet->pts - packet->dts, base)) > kJumpLimit) {
        if (!track.showTimesDropped) {
            av_log(nullptr, AV_LOG_WARNING,
                   "packet of stream %d shown %.3f s from its decoding time: such times are dropped\n", stream->index,
                   double(microseconds(packet->pts - packet->dts, base)) / 1e6);
        }
        track.showTimesDropped = true;
        packet->pts = AV_NOPTS_VALUE;
    }
    int64_t& offset = offsetOf(track);
    if (packet->dts != AV_NOPTS_VALUE) {
        const int64_t dts = microseconds(packet->dts, base) + offset;
        if (leapt(index, dts)) {
            const int64_t delta = dts - track.nextDts;
            offset -= delta;
            av_log(nullptr, AV_LOG_WARNING, "timestamp jump of %.3f s in stream %d taken out\n", double(delta) / 1e6,
                   stream->index);
        }
    }
    if (offset != 0) {
        const int64_t shift = av_rescale_q(offset, AV_TIME_BASE_Q, base);
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts += shift;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts += shift;
    }
    if (packet->dts != AV_NOPTS_VALUE) {
        track.lastDts = microseconds(packet->dts, base);
        track.nextDts = track.lastDts + microseconds(packet->duration > 0 ? packet->duration : frameStep, base);
    }
}

}  // namespace mediacore
