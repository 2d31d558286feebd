/*
 * Implements a bounded, mutex-guarded queue between one producer and one consumer thread, with a
 * picture limit kept apart from the total entry limit. Every wait goes through waitUntil, which
 * checks the error, then the stop flag, then the caller's condition, and wakes on each change or
 * at every poll interval. fail empties the queue and wakes both sides.
 */
#include "FrameQueue.h"

#include <chrono>

namespace mediacore {

namespace {
// How often a waiting side looks at the stop flag, which nobody signals.
constexpr std::chrono::milliseconds kStopPoll{20};
}  // namespace

FrameQueue::FrameQueue(size_t maxPictures, size_t maxEntries, const std::atomic<bool>& stop)
    : maxPictures_(maxPictures), maxEntries_(maxEntries), stop_(stop)
{
}

template <typename Ready>
int FrameQueue::waitUntil(std::unique_lock<std::mutex>& lock, Ready&& ready)
{
    for (;;) {
        if (error_ < 0)
            return error_;
        if (stopped())
            return AVERROR_EXIT;
        if (ready())
            return 0;
        // Timed wait, so a stop request is seen within kStopPoll even though no one notifies.
        changed_.wait_for(lock, kStopPoll);
    }
}

int FrameQueue::push(size_t stream, AVFrame* frame, bool picture)
{
    // A null frame never counts as a picture, so end-of-stream markers need only entry room.
    Entry entry{stream, picture && frame, nullptr};
    if (frame) {
        entry.frame = media::makeFrame();
        if (!entry.frame)
            return AVERROR(ENOMEM);
        // The frame is moved before locking, so the caller's frame is emptied even if the wait
        // then fails.
        av_frame_move_ref(entry.frame.get(), frame);
    }
    std::unique_lock lock(mutex_);
    const int ret =
        waitUntil(lock, [&] { return entries_.size() < maxEntries_ && (!entry.picture || pictures_ < maxPictures_); });
    if (ret < 0)
        return ret;
    pictures_ += entry.picture ? 1 : 0;
    entries_.push_back(std::move(entry));
    changed_.notify_all();
    return 0;
}

void FrameQueue::finish()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

int FrameQueue::pop(Entry& entry)
{
    std::unique_lock lock(mutex_);
    const int ret = waitUntil(lock, [&] { return !entries_.empty() || finished_; });
    if (ret < 0)
        return ret;
    if (entries_.empty())
        return AVERROR_EOF;
    entry = std::move(entries_.front());
    entries_.pop_front();
    pictures_ -= entry.picture ? 1 : 0;
    changed_.notify_all();
    return 0;
}

void FrameQueue::fail(int error)
{
    std::deque<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        if (error_ == 0)
            error_ = error < 0 ? error : AVERROR_BUG;
        dropped.swap(entries_);
        pictures_ = 0;
        changed_.notify_all();
    }
}  // the dropped frames are freed outside the lock

}  // namespace mediacore
