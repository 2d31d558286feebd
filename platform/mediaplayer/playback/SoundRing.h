#pragma once
// Decoded sound waiting to be played: whole sample frames in the order they
// play, and the time of the first one. Not thread-safe: its owner's mutex
// guards it.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace playback {

class SoundRing {
public:
    // `bytesPerFrame` bytes make one sample frame (every channel), `rate`
    // frames one second.
    SoundRing(size_t bytesPerFrame, int rate);

    // Appends samples; the first ones pushed after a clear play at `ptsUs`,
    // later ones follow on without a gap. Partial sample frames are dropped.
    void push(const uint8_t* data, size_t bytes, int64_t ptsUs);
    // Moves up to `maxBytes` (whole frames) from the front into `out`.
    size_t take(QByteArray& out, size_t maxBytes);
    void clear();
    // Drops the samples before `us` and makes the rest a stretch of its own,
    // starting at the sample playing at `us`. False, and nothing changed,
    // when `us` is not within what the ring holds.
    bool keepFrom(int64_t us);

    size_t bytes() const { return bytes_; }
    int64_t bufferedUs() const;
    // The time of the first sample of the stretch, none before a push.
    std::optional<int64_t> stretchStart() const { return stretchStart_; }
    // The time of the sample at the front; none when empty.
    std::optional<int64_t> frontUs() const;

private:
    int64_t framesToUs(size_t frames) const;
    void dropFront(size_t bytes);

    size_t bytesPerFrame_;
    int rate_;
    std::deque<QByteArray> chunks_;
    size_t offset_ = 0;  // bytes of chunks_.front() already taken
    size_t bytes_ = 0;
    size_t takenBytes_ = 0;  // taken since the stretch started
    std::optional<int64_t> stretchStart_;
};

}  // namespace playback
