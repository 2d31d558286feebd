#pragma once
// Mends packet times that jump, before they are decoded, so that a damaged
// timestamp can neither stretch an output to hours of repeated pictures nor
// end it early. Two rules, as the ffmpeg command has them:
//
// Containers whose times may start over or jump (AVFMT_TS_DISCONT: MPEG-TS,
// MPEG-PS, live FLV, ...) are read on one timeline: where a stream's packet
// lies more than kJumpLimit from where that stream was to go on, or goes
// back, the jump is taken out of this and every later packet of the file by
// one offset (the command's -dts_delta_threshold). A one-off wild packet is
// mended twice: its jump is taken out, and the next packet's jump back puts
// the offset right again.
//
// In every container, a packet timed more than kPastEnd beyond the end of the
// input (when its length is known) loses its times, and its frame follows the
// frame before it (the command drops times that jump by more than its
// -dts_error_threshold). This is what mends a stored FLV, whose times are not
// flagged as jumping.
#include "media/FFmpeg.h"

#include <vector>

namespace mediacore {

class TimestampMend {
public:
    // `inputEnd`: where the input's timeline ends, microseconds; AV_NOPTS_VALUE
    // when its length is unknown or only estimated.
    TimestampMend(const AVFormatContext* format, int64_t inputEnd);

    // Mends `packet` of `stream`. `frameStep`: a picture's length in the
    // stream's time base, for packets that do not give their own (0 for sound).
    void mend(AVPacket* packet, const AVStream* stream, int64_t frameStep);

private:
    // Per stream, in microseconds on the mended timeline.
    struct Track {
        int64_t lastDts = AV_NOPTS_VALUE;
        int64_t nextDts = AV_NOPTS_VALUE;  // where the next packet is expected
    };

    bool joinJumps_ = false;  // the container's times may jump
    int64_t inputEnd_ = AV_NOPTS_VALUE;
    int64_t offset_ = 0;  // microseconds added to every packet
    std::vector<Track> tracks_;
};

}  // namespace mediacore
