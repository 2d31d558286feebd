#include "JoinSeams.h"

#include <climits>
#include <cstdlib>

namespace mediacore {

namespace {

// a / b rounded to the nearest, halves up; b > 0.
int64_t roundedDivision(int64_t a, int64_t b)
{
    const int64_t floor = a >= 0 ? a / b : -((-a + b - 1) / b);
    return a - floor * b >= b - (a - floor * b) ? floor + 1 : floor;
}

}  // namespace

PictureGrid::PictureGrid(AVRational timeBase, AVRational frameRate) : timeBase_(timeBase)
{
    // One frame in ticks: (1 / rate) / time base, as a fraction of whole numbers.
    int step = 0;
    int scale = 1;
    if (frameRate.num > 0 && frameRate.den > 0 && timeBase.num > 0 && timeBase.den > 0
        && av_reduce(&step, &scale, int64_t(frameRate.den) * timeBase.den, int64_t(frameRate.num) * timeBase.num,
                     INT_MAX)) {
        step_ = step;
        scale_ = scale;
    }
}

void PictureGrid::clipEnded(int64_t first, int64_t last, int64_t lastDuration, AVRational clipTimeBase)
{
    // Where the clip's first picture belongs, exactly, when it went where the grid said.
    const int64_t start = started_ && first == next() ? next_ : first * scale_;
    started_ = true;
    if (step_ > 0) {
        // A clip on the grid spans whole frames, give or take the rounding of
        // its own time base and of ours.
        const int64_t span = last * scale_ - start;
        const int64_t frames = roundedDivision(span, step_);
        const int64_t rounding = (av_rescale_q_rnd(1, clipTimeBase, timeBase_, AV_ROUND_UP) + 1) * scale_;
        if (frames >= 0 && std::llabs(span - frames * step_) <= rounding) {
            next_ = start + (frames + 1) * step_;
            return;
        }
    }
    // Pictures off any grid: the next follows the last by its own duration.
    const int64_t duration = lastDuration > 0 ? lastDuration * scale_ : (step_ > 0 ? step_ : scale_);
    next_ = last * scale_ + duration;
}

int64_t PictureGrid::next() const { return roundedDivision(next_, scale_); }

int64_t PictureGrid::nextMicroseconds() const
{
    return av_rescale(next_, int64_t(timeBase_.num) * AV_TIME_BASE, int64_t(timeBase_.den) * scale_);
}

SoundSeam chooseSoundSeam(int64_t end, const std::vector<int64_t>& held, int64_t belongs, int64_t packet)
{
    SoundSeam seam;
    int64_t off = end - belongs;  // below 0 early, above 0 late
    int64_t at = end;
    for (size_t i = 0; i < held.size(); ++i) {
        at += held[i];
        // On a tie the packet is kept: no sound is left out for nothing.
        if (std::llabs(at - belongs) <= std::llabs(off)) {
            off = at - belongs;
            seam.keptHeld = i + 1;
        }
    }
    if (packet > 0 && off > packet / 2)
        seam.skippedPackets = (off - packet / 2 + packet - 1) / packet;
    else if (off < -(packet / 2))
        seam.gap = -off;
    return seam;
}

}  // namespace mediacore
