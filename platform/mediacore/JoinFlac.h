#pragma once
// FLAC frames joined by copying. Each frame's header numbers where it
// starts in its own clip, and a clip's short last frame breaks the joined
// stream's fixed block size, so every frame is numbered again by the sample
// it starts at in the join (as a stream of varying block sizes numbers it);
// and the stream information, the first clip's, is made to tell the joined
// length, leaving out the first clip's fingerprint of its sound.
#include "media/FFmpeg.h"

namespace mediacore {

// Numbers the frame in `packet` as starting at `sample` of the joined
// stream. A negative AVERROR when the packet holds no frame header.
int renumberFlacFrame(AVPacket* packet, int64_t sample);

// Gives `packet` the stream information of `output`'s set-up, made to tell
// `samples` in all, in frames of `smallestBlock` samples at least (the last
// one aside); the FLAC muxer writes the last it was given over the header.
int tellFlacLength(AVPacket* packet, const AVCodecParameters* output, int64_t samples, int smallestBlock);

}  // namespace mediacore
