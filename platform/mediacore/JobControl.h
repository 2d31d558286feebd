#pragma once
// The part of a job that other threads touch while its Start call runs.
#include "MediaCore.h"

#include <atomic>
#include <mutex>
#include <string>

namespace mediacore {

// Shared between Start's thread and the threads that poll or stop it; used
// by conversion and join jobs alike.
struct JobControl {
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
    std::atomic<double> percent{0};
    // Held by Start for its whole run, so that Close can wait for it.
    std::mutex runMutex;

    // What the job did: written by the thread that sets the job up (a
    // refused setting) or by Start's thread, read once Start has returned.
    int32_t failure = MEDIACORE_REASON_NONE;
    std::string failureDetail;
    std::string writtenPath;  // the file a Start that succeeded wrote

    // Keeps the first failure: the later ones follow from it.
    void fail(int32_t reason, const std::string& detail)
    {
        if (failure != MEDIACORE_REASON_NONE)
            return;
        failure = reason;
        failureDetail = detail;
    }

    // Raises the percentage, never lowering it.
    void advance(double value)
    {
        double current = percent.load(std::memory_order_relaxed);
        while (value > current && !percent.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
        }
    }
};

}  // namespace mediacore
