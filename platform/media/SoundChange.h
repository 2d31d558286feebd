#pragma once
// Sound whose rate, layout or sample format changes mid-stream (a broadcast
// that lost packets decodes a few frames from false headers; recordings
// joined end to end), brought back to the format a sound chain was built
// for by a converter built afresh at each change. The chain goes on
// untouched: its timeline, its place in a range and the frames of an
// encoder's size it has begun, which a chain built anew would drop or
// overlap.
#include "media/AudioChain.h"

#include <functional>

namespace media {

class SoundChange {
public:
    // Receives each converted frame, in the target's format and timed in
    // samples of its rate; < 0 stops the conversion with that result.
    using Take = std::function<int(AVFrame*)>;

    explicit SoundChange(const AudioFormat& target) : target_(target) {}

    // Converts `frame`, of `format` and timed in samples of its own rate,
    // giving what comes out to `take`.
    int convert(AVFrame* frame, const AudioFormat& format, const Take& take);
    // Gives `take` what the converter still holds and drops it, as when the
    // sound comes in the target's format again or ends.
    int finish(const Take& take);

private:
    int drain(const Take& take);

    AudioFormat target_;
    FilterChain chain_;   // none while the sound comes as the target's
    AudioFormat format_;  // what the converter takes
    int64_t end_ = 0;     // end of the latest frame it took, in samples of its rate
    FramePtr converted_ = makeFrame();
};

}  // namespace media
