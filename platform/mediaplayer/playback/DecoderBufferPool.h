#pragma once
// The memory of the video decoder's pictures, pooled by the player itself so
// that it outlives flushes and the change from the first-picture decoder to
// the frame-threaded one, and is shared by all the decoder's threads: once
// the pictures kept around a position have been decoded once, seeking takes
// no new memory. FFmpeg's own pool is one per decoder thread, zeroes every
// buffer it makes, and starts over with each new decoder.
//
// Buffers are not zeroed: a new one is fresh from the system (zero already)
// or a picture of this file the player let go, and the decoder writes every
// pixel it shows.
#include "media/FFmpeg.h"

#include <array>
#include <atomic>
#include <mutex>

namespace playback {

class DecoderBufferPool {
public:
    DecoderBufferPool() = default;
    ~DecoderBufferPool();
    DecoderBufferPool(const DecoderBufferPool&) = delete;
    DecoderBufferPool& operator=(const DecoderBufferPool&) = delete;

    // Makes `decoder` take its pictures from this pool; the pool must outlive
    // the decoder (pictures it gave may outlive both). Decoders that cannot
    // take outside memory, and picture formats with a palette, keep FFmpeg's.
    void serve(AVCodecContext* decoder);

    // Buffers made so far, for the tests.
    int buffersMade() const;

private:
    static int getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags);
    static AVBufferRef* makeBuffer(void* pool, size_t size);
    int take(AVCodecContext* decoder, AVFrame* frame);
    bool reshape(AVCodecContext* decoder, const AVFrame* frame);
    void release();

    // guarded by mutex_: the decoder's threads ask for pictures at once
    mutable std::mutex mutex_;
    int format_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::array<int, 4> linesize_{};
    std::array<AVBufferPool*, 4> planes_{};

    // lock-free: counted where FFmpeg makes a buffer, under its own lock
    std::atomic<int> made_{0};
};

}  // namespace playback
