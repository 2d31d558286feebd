#pragma once
// Where the decode thread puts the sound it decodes: the audio output in the
// app, a recording stand-in in tests. Called from the decode thread; an
// implementation guards itself.
#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace playback {

class SoundSink {
public:
    virtual ~SoundSink() = default;

    // What push() takes: interleaved samples at this rate and channel count.
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    virtual AVSampleFormat sampleFormat() const = 0;

    // Appends samples whose first one plays at `ptsUs` (microseconds from
    // the start of the file) when they start a stretch; later ones follow on.
    // Partial sample frames are not accepted.
    virtual void push(const uint8_t* data, size_t bytes, int64_t ptsUs) = 0;
    // Microseconds of sound waiting.
    virtual int64_t bufferedUs() const = 0;
    // Drops everything not yet heard; the next push starts a new stretch.
    virtual void flush() = 0;
    // Drops what is not yet heard before `us` and plays on from there, as a
    // new stretch. False, and nothing changed, when `us` is not within what
    // waits.
    virtual bool keepFrom(int64_t us) = 0;
    virtual void setPlaying(bool playing) = 0;
    // The position of the sound heard now, while a stretch is playing and the
    // device reports progress; none otherwise.
    virtual std::optional<int64_t> heardPosition() const = 0;
    // True when nothing is left to hear.
    virtual bool idle() const = 0;
};

}  // namespace playback
