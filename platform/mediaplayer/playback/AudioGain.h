#pragma once
// The preview's gain on interleaved samples: 1 leaves them alone, 0 silences,
// up to 2 doubles them; what would pass full scale is held at full scale
// rather than wrapping round.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace playback {

inline void applyGain(float* samples, size_t count, double gain)
{
    const float g = float(gain);
    for (size_t i = 0; i < count; ++i)
        samples[i] = std::clamp(samples[i] * g, -1.0f, 1.0f);
}

inline void applyGain(int16_t* samples, size_t count, double gain)
{
    for (size_t i = 0; i < count; ++i) {
        const long scaled = std::lround(samples[i] * gain);
        samples[i] = int16_t(std::clamp<long>(scaled, INT16_MIN, INT16_MAX));
    }
}

// The preview's gain limits: silence to twice the level.
inline double boundedGain(double gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0, 2.0) : 1.0; }

}  // namespace playback
