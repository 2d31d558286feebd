#pragma once
// FLAC frames joined by copying. Each frame's header numbers where it
// starts in its own clip, and a clip's short last frame breaks the joined
// stream's fixed block size, so every frame is numbered again by the sample
// it starts at in the join (as a stream of varying block sizes numbers it).
// The stream information describes one clip (its length, its frames' sizes,
// the fingerprint of its sound), so it is no part of what clips must share:
// only what a decoder reads from it is (flacDecodesAlike). The joined
// stream's is told anew: its whole length, block sizes that bound every
// clip's frames, and no fingerprint.
#include "media/FFmpeg.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mediacore {

// The stream information in a FLAC set-up, as the FLAC reader keeps it or
// behind the "fLaC" mark a Matroska file keeps; null when there is none.
const uint8_t* flacStreamInfo(const AVCodecParameters* codec);

// Whether two FLAC set-ups decode alike: the same sample rate, channels and
// bits per sample. A decoder refuses a frame larger than the largest block
// the stream information tells, but the joined stream tells the largest of
// every clip's (FlacFrames), so the block sizes are no difference.
bool flacDecodesAlike(const AVCodecParameters* first, const AVCodecParameters* other);

// Numbers the frame in `packet` as starting at `sample` of the joined
// stream. A negative AVERROR when the packet holds no frame header.
int renumberFlacFrame(AVPacket* packet, int64_t sample);

// The joined stream's frames, one after the other.
class FlacFrames {
public:
    // For the join of clips whose set-ups are `clips`, in order; the first
    // one's stream information is the joined stream's, its largest block
    // the largest of all.
    explicit FlacFrames(const std::vector<const AVCodecParameters*>& clips);

    // Numbers the frame in `packet`, `samples` long, by where it starts in
    // the join, and gives it the stream information as it stands with it:
    // the FLAC muxer writes the last it was given over the header.
    int add(AVPacket* packet, int samples);

private:
    static constexpr int kStreamInfoSize = 34;
    std::array<uint8_t, kStreamInfoSize> info_{};
    bool told_ = false;         // the output's set-up holds stream information
    int64_t samples_ = 0;       // written so far
    int smallest_ = 0;          // the smallest frame but the last, in samples
    int last_ = 0;
};

}  // namespace mediacore
