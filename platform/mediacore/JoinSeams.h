#pragma once
// Where each clip goes in a join by stream copy. Pictures keep one frame
// grid: each clip's first picture follows the last one before it by exactly
// one frame, counted in exact fractions of a tick so that no rounding adds up
// over many joins. Sound is copied in whole packets, so a clip's sound can go
// on only within half a packet of where it belongs; each seam is chosen
// against where the clip truly belongs, never against the seam before, so
// that the errors never add up either.
#include "media/FFmpeg.h"

#include <cstdint>
#include <vector>

namespace mediacore {

// The frame grid of the joined picture stream, in the output's time base.
class PictureGrid {
public:
    // `frameRate` {0, 1} when unknown: a clip then follows the last picture
    // by that picture's own duration.
    PictureGrid(AVRational timeBase, AVRational frameRate);

    // The clip just copied showed its first picture at `first` and its last
    // at `last`, lasting `lastDuration` (0 when unknown): output ticks as
    // placed. `clipTimeBase` is the clip's own, whose rounding a clip on the
    // grid may show.
    void clipEnded(int64_t first, int64_t last, int64_t lastDuration, AVRational clipTimeBase);
    // Where the next clip's first picture goes, in output ticks (valid once a
    // clip has ended).
    int64_t next() const;
    // The same, unrounded, in microseconds.
    int64_t nextMicroseconds() const;

private:
    AVRational timeBase_;
    // One frame is step_ / scale_ ticks, both whole.
    int64_t step_ = 0;
    int64_t scale_ = 1;
    int64_t next_ = 0;  // in 1/scale_ ticks
    bool started_ = false;
};

// How a clip's sound meets the sound before it.
struct SoundSeam {
    size_t keptHeld = 0;         // how many of the packets held back before it are kept
    int64_t skippedPackets = 0;  // whole packets of its own sound left out at its start
    int64_t gap = 0;             // microseconds without sound before it
};

// The seam that puts a clip's sound nearest where it belongs: `end` is where
// the sound written so far ends, `held` the decoded lengths of the packets
// held back after it (in order), `belongs` where the clip's first sound
// belongs and `packet` the decoded length of one of its packets, all in
// microseconds. Held packets are dropped from the last on, or the clip's
// first packets, so that the clip's sound starts within half a packet of
// where it belongs; sound that would start more than that early waits.
SoundSeam chooseSoundSeam(int64_t end, const std::vector<int64_t>& held, int64_t belongs, int64_t packet);

}  // namespace mediacore
