#pragma once
// Mends packet times that leap, before they are decoded, so that a damaged
// timestamp can neither stretch an output to hours of repeated pictures nor
// end it early, while times that run on smoothly are kept wherever they go:
// a header's length is no limit, a file may hold more than it says.
//
// A stream's packet that lies more than kJumpLimit from where that stream
// was to go on, or goes back, has leapt (the ffmpeg command's
// -dts_delta_threshold), unless another stream is already near its time: a
// stream may pause while the others play on (a still screen, a gap in the
// sound). The leap is taken out of this and the stream's later packets by
// one offset. A one-off wild packet is mended twice: its leap is taken out,
// and the next packet's leap back puts the offset right again.
//
// Containers whose times may start over (AVFMT_TS_DISCONT: MPEG-TS, MPEG-PS,
// live FLV, ...) run every stream on one clock, so one offset serves the
// whole file. In the others each stream keeps its own times (an MP4
// fragment's base decode time, a Matroska block's), and a flipped bit moves
// one stream: each stream has its own offset.
//
// A packet shown more than kJumpLimit away from its decoding time carries a
// damaged composition offset: its presentation time is dropped and the
// decoder times its frame from the decoding order.
#include "media/FFmpeg.h"

#include <vector>

namespace mediacore {

class TimestampMend {
public:
    explicit TimestampMend(const AVFormatContext* format);

    // Mends `packet` of `stream`. `frameStep`: a picture's length in the
    // stream's time base, for packets that do not give their own (0 for sound).
    void mend(AVPacket* packet, const AVStream* stream, int64_t frameStep);

private:
    // Per stream, in microseconds on the mended timeline.
    struct Track {
        int64_t lastDts = AV_NOPTS_VALUE;
        int64_t nextDts = AV_NOPTS_VALUE;  // where the next packet is expected
        int64_t offset = 0;                // added to its packets, in files without one clock
        bool showTimesDropped = false;     // told once: a damaged table damages every packet
    };

    bool leapt(size_t index, int64_t dts) const;
    // Whether a stream other than `index` has reached within kJumpLimit of `dts`.
    bool anotherIsNear(size_t index, int64_t dts) const;
    int64_t& offsetOf(Track& track) { return oneClock_ ? sharedOffset_ : track.offset; }

    bool oneClock_ = false;     // the container's times may start over: one offset for all
    int64_t sharedOffset_ = 0;  // microseconds added to every packet when oneClock_
    std::vector<Track> tracks_;
};

}  // namespace mediacore
