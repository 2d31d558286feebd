#pragma once
// A frame rate too low for the pictures it is given: at a rate whose period
// is longer than what the range holds (0.1 fps on a 4 s clip), the
// frame-rate step rounds every picture away, or keeps the picture at the
// end of its first period, lasting a whole period (at 0.000001 fps, eleven
// days). The rate is kept, and so is the picture: when the chain gives at
// most one picture, the output's one picture is the range's first, given
// through a chain of its own, and it is written lasting as long as the
// source's pictures do.
#include "media/FFmpeg.h"

#include <functional>

namespace mediacore {

// Decoding side: the range's first decoded picture, and the chain's first
// picture held until a second one leaves the chain. Owned by the decoding
// thread.
class FirstPicture {
public:
    using Push = std::function<int(AVFrame*)>;

    // A frame entering the chain, timed from the range's start; the first at
    // or after `from` (the chain's trim start) is kept.
    void offer(const AVFrame* decoded, int64_t from);
    // A picture leaving the chain, given to `push` (its reference may be
    // moved out), except the first, which waits for the second.
    int pass(AVFrame* picture, const Push& push);
    // The range's first picture to give again: the chain gave at most one.
    // The one it gave, if any, is dropped.
    const AVFrame* takeAgain();
    // The chain ended: the picture still held goes to `push`.
    int finish(const Push& push);

private:
    media::FramePtr first_;  // decoded, until a second picture leaves the chain
    media::FramePtr held_;   // the chain's first picture, until its second
    int passed_ = 0;         // pictures that left the chain, counted to 2
};

// How long after `framePts` the chain's input is closed for the frame-rate
// step to give that frame, whatever its rate: one output period later, in
// the input's `timeBase`.
int64_t closeAfterOnePeriod(int64_t framePts, AVRational frameRate, AVRational timeBase);

// Encoding side: a picture stream's first packet, held until a second one
// comes; when none does, it is written lasting the source's pictures' span
// rather than its period. Owned by the encoding thread.
class OnlyPictureLength {
public:
    using Write = std::function<int(AVPacket*)>;

    // Writes `packet` (in the output stream's time base), or holds it.
    int pass(AVPacket* packet, const Write& write);
    // The stream ended: a packet still held is its only picture, written
    // lasting until `spanEnd` (the output stream's time base; ignored when
    // not after its start).
    int finish(int64_t spanEnd, const Write& write);

private:
    media::PacketPtr held_ = media::makePacket();
    bool holding_ = false;
    bool passed_ = false;  // a second packet came: nothing more is held
};

}  // namespace mediacore
