#pragma once
// The hand-over between a conversion's two threads: the decoding thread puts
// filtered frames in, in the order they left their chains, and the encoding
// thread takes them out in that order, so that the encoders and the muxer
// see exactly the calls one thread would make. Bounded, so that decoding runs
// only a few pictures ahead. Either side may end it with an error, which
// wakes the other; a stop request wakes both within a poll interval.
#include "media/FFmpeg.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace mediacore {

class FrameQueue {
public:
    // At most `maxPictures` pictures and `maxEntries` entries of any kind
    // wait at once; `stop` is the job's stop flag and outlives the queue.
    FrameQueue(size_t maxPictures, size_t maxEntries, const std::atomic<bool>& stop);

    struct Entry {
        size_t stream = 0;      // the output stream the frame belongs to
        bool picture = false;   // counts against maxPictures
        media::FramePtr frame;  // null: that stream has no more frames
    };

    // Decoding side. Waits for room, then takes `frame`'s reference (null
    // ends `stream`). Returns 0, the error that ended the queue, or
    // AVERROR_EXIT once a stop was requested.
    int push(size_t stream, AVFrame* frame, bool picture);
    // No more entries will come; the encoding side ends once it took them all.
    void finish();

    // Encoding side. Waits for an entry: returns 0 with one, AVERROR_EOF once
    // the queue is finished and empty, the error that ended it, or
    // AVERROR_EXIT once a stop was requested.
    int pop(Entry& entry);

    // Either side: ends the queue with `error` (< 0) unless it already ended
    // with one; entries still waiting are dropped.
    void fail(int error);

private:
    bool stopped() const { return stop_.load(std::memory_order_relaxed); }
    // With the lock held, waits until `ready()` (0), the queue ended (its
    // error) or a stop was requested (AVERROR_EXIT).
    template <typename Ready>
    int waitUntil(std::unique_lock<std::mutex>& lock, Ready&& ready);

    const size_t maxPictures_;
    const size_t maxEntries_;
    const std::atomic<bool>& stop_;

    std::mutex mutex_;
    std::condition_variable changed_;  // an entry came or went, or the queue ended
    // guarded by mutex_
    std::deque<Entry> entries_;
    size_t pictures_ = 0;
    bool finished_ = false;
    int error_ = 0;
};

}  // namespace mediacore
