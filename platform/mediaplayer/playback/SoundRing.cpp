/*
 * Keeps pushed sound as a queue of chunks. offset_ marks how far into the front chunk has been
 * taken, and bytes_ counts what is left. The start time is set only by the first push of a
 * stretch. takenBytes_ counts what has left the front since then, so the front's time is always
 * derived from that start rather than added up piece by piece. keepFrom cuts the front and starts
 * a new stretch at the cut.
 */
#include "playback/SoundRing.h"

#include <algorithm>

namespace playback {

// At least 1, so the modulo and division by it never meet zero.
SoundRing::SoundRing(size_t bytesPerFrame, int rate) : bytesPerFrame_(std::max<size_t>(1, bytesPerFrame)), rate_(rate)
{
}

// With a rate of 48000, 480 frames give 10000 us; a rate of 0 or less gives 0.
int64_t SoundRing::framesToUs(size_t frames) const { return rate_ > 0 ? int64_t(frames) * 1000000 / rate_ : 0; }

void SoundRing::push(const uint8_t* data, size_t bytes, int64_t ptsUs)
{
    // With 4 bytes per frame, 10 bytes are cut to 8.
    bytes -= bytes % bytesPerFrame_;
    if (bytes == 0)
        return;
    // Later pushes of the same stretch ignore ptsUs.
    if (!stretchStart_)
        stretchStart_ = ptsUs;
    chunks_.emplace_back(reinterpret_cast<const char*>(data), qsizetype(bytes));
    bytes_ += bytes;
}

void SoundRing::dropFront(size_t bytes)
{
    while (bytes > 0) {
        // Callers pass at most bytes_, so the queue never runs out inside this loop.
        const size_t part = std::min(bytes, size_t(chunks_.front().size()) - offset_);
        offset_ += part;
        bytes -= part;
        bytes_ -= part;
        takenBytes_ += part;
        if (offset_ == size_t(chunks_.front().size())) {
            chunks_.pop_front();
            offset_ = 0;
        }
    }
}

size_t SoundRing::take(QByteArray& out, size_t maxBytes)
{
    // With 4 bytes per frame, maxBytes 10 and 100 held, 8 bytes are taken.
    const size_t wanted = std::min(maxBytes - maxBytes % bytesPerFrame_, bytes_);
    out.resize(qsizetype(wanted));
    size_t taken = 0;
    while (taken < wanted) {
        const QByteArray& front = chunks_.front();
        const size_t part = std::min(wanted - taken, size_t(front.size()) - offset_);
        std::copy_n(front.constData() + offset_, part, out.data() + taken);
        taken += part;
        dropFront(part);
    }
    return taken;
}

void SoundRing::clear()
{
    chunks_.clear();
    offset_ = 0;
    bytes_ = 0;
    takenBytes_ = 0;
    stretchStart_.reset();
}

int64_t SoundRing::bufferedUs() const { return framesToUs(bytes_ / bytesPerFrame_); }

std::optional<int64_t> SoundRing::frontUs() const
{
    if (!stretchStart_ || bytes_ == 0)
        return std::nullopt;
    return *stretchStart_ + framesToUs(takenBytes_ / bytesPerFrame_);
}

bool SoundRing::keepFrom(int64_t us)
{
    const std::optional<int64_t> front = frontUs();
    if (!front || us < *front || us >= *front + bufferedUs())
        return false;
    // The sample playing at `us`, counted from the stretch's start so that
    // rounding never adds up.
    const int64_t start = *stretchStart_;
    // With a start of 0, a rate of 48000 and us 10000, this gives frame 480.
    const size_t frame = size_t((us - start) * rate_ / 1000000);
    const size_t takenFrames = takenBytes_ / bytesPerFrame_;
    // If 100 frames were already taken, 380 more are dropped.
    dropFront(std::min(bytes_, (frame - std::min(frame, takenFrames)) * bytesPerFrame_));
    // The new stretch starts at the first kept sample; with takenBytes_ cleared, frontUs then
    // equals it.
    stretchStart_ = start + framesToUs(takenBytes_ / bytesPerFrame_);
    takenBytes_ = 0;
    return true;
}

}  // namespace playback
