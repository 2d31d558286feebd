#include "TimestampMend.h"

#include <algorithm>

namespace mediacore {

namespace {

// A packet further than this from where its stream was to go on has jumped
// (the ffmpeg command's default -dts_delta_threshold).
constexpr int64_t kJumpLimit = 10 * AV_TIME_BASE;
// ... and so has one that goes back more than this.
constexpr int64_t kBackLimit = AV_TIME_BASE / 10;
// Packets may end a little after the length a container gives; one timed
// further beyond it has a damaged time.
constexpr int64_t kPastEnd = AV_TIME_BASE;

int64_t microseconds(int64_t time, AVRational base) { return av_rescale_q(time, base, AV_TIME_BASE_Q); }

}  // namespace

TimestampMend::TimestampMend(const AVFormatContext* format, int64_t inputEnd)
    : joinJumps_(format->iformat && (format->iformat->flags & AVFMT_TS_DISCONT)),
      inputEnd_(inputEnd),
      tracks_(format->nb_streams)
{
}

void TimestampMend::mend(AVPacket* packet, const AVStream* stream, int64_t frameStep)
{
    if (stream->index < 0 || size_t(stream->index) >= tracks_.size())
        return;
    Track& track = tracks_[size_t(stream->index)];
    const AVRational base = stream->time_base;
    if (joinJumps_ && packet->dts != AV_NOPTS_VALUE && track.nextDts != AV_NOPTS_VALUE) {
        const int64_t dts = microseconds(packet->dts, base) + offset_;
        const int64_t delta = dts - track.nextDts;
        if (delta > kJumpLimit || delta < -kJumpLimit || dts + kBackLimit < track.lastDts) {
            offset_ -= delta;
            av_log(nullptr, AV_LOG_WARNING, "timestamp jump of %.3f s in stream %d taken out\n", double(delta) / 1e6,
                   stream->index);
        }
    }
    if (offset_ != 0) {
        const int64_t shift = av_rescale_q(offset_, AV_TIME_BASE_Q, base);
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts += shift;
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts += shift;
    }
    if (inputEnd_ != AV_NOPTS_VALUE) {
        const int64_t latest = std::max(packet->pts != AV_NOPTS_VALUE ? microseconds(packet->pts, base) : INT64_MIN,
                                        packet->dts != AV_NOPTS_VALUE ? microseconds(packet->dts, base) : INT64_MIN);
        if (latest > inputEnd_ + kPastEnd) {
            av_log(nullptr, AV_LOG_WARNING, "packet of stream %d timed %.3f s past the end: its time is dropped\n",
                   stream->index, double(latest - inputEnd_) / 1e6);
            packet->pts = AV_NOPTS_VALUE;
            packet->dts = AV_NOPTS_VALUE;
        }
    }
    if (packet->dts != AV_NOPTS_VALUE) {
        track.lastDts = microseconds(packet->dts, base);
        track.nextDts = track.lastDts + microseconds(packet->duration > 0 ? packet->duration : frameStep, base);
    }
}

}  // namespace mediacore
