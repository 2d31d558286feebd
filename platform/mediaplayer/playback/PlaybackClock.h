#pragma once
// The play head's clock: a position in microseconds from the start of the
// file that runs with the steady clock while playing and stands while paused.
// With sound, the audio output makes it follow what the device has really
// played, so that pictures keep to the sound; without a device it stays a
// plain wall clock. Not thread-safe: PlayerShared's mutex guards it.
#include <chrono>
#include <cstdint>

namespace playback {

using SteadyTime = std::chrono::steady_clock::time_point;

inline SteadyTime steadyNow() { return std::chrono::steady_clock::now(); }

class PlaybackClock {
public:
    void set(int64_t us, SteadyTime now)
    {
        base_ = us;
        anchor_ = now;
    }

    void start(SteadyTime now)
    {
        if (running_)
            return;
        anchor_ = now;
        running_ = true;
    }

    void pause(SteadyTime now)
    {
        if (!running_)
            return;
        base_ = position(now);
        running_ = false;
    }

    bool running() const { return running_; }

    int64_t position(SteadyTime now) const
    {
        if (!running_)
            return base_;
        return base_ + std::chrono::duration_cast<std::chrono::microseconds>(now - anchor_).count();
    }

    // Makes a running clock follow `heardUs`, the position of the sound the
    // device plays now. Near it, the clock moves an eighth of the gap per
    // call, so that the device's coarse reports do not make the pictures
    // jitter; far behind the sound it jumps to it; far ahead of it (the
    // device starts late or stalls) it waits, kJumpUs ahead of the sound.
    void follow(int64_t heardUs, SteadyTime now)
    {
        if (!running_)
            return;
        const int64_t own = position(now);
        const int64_t gap = heardUs - own;
        if (gap > kJumpUs)
            set(heardUs, now);
        else if (gap < -kJumpUs)
            set(heardUs + kJumpUs, now);
        else
            set(own + gap / 8, now);
    }

    static constexpr int64_t kJumpUs = 80000;

private:
    int64_t base_ = 0;
    SteadyTime anchor_{};
    bool running_ = false;
};

}  // namespace playback
