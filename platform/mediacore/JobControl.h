#pragma once
// The part of a job that other threads touch while its Start call runs.
#include <atomic>
#include <mutex>

namespace mediacore {

// Shared between Start's thread and the threads that poll or stop it; used
// by conversion and join jobs alike.
struct JobControl {
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
    std::atomic<double> percent{0};
    // Held by Start for its whole run, so that Close can wait for it.
    std::mutex runMutex;

    // Raises the percentage, never lowering it.
    void advance(double value)
    {
        double current = percent.load(std::memory_order_relaxed);
        while (value > current && !percent.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
        }
    }
};

}  // namespace mediacore
