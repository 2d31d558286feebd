#pragma once
// The plumbing that the conversion and the join calls of the C interface
// share: which calls may change a job, how a refused setting is remembered,
// the output path, Start's one-at-a-time guard, Stop and Close. A job type
// has `settings` (with refusal, outputPath and outputFormat), `control` and
// `kKind`, the name its log lines give it.
#include "JobControl.h"
#include "MediaCore.h"
#include "Failure.h"
#include "OutputFile.h"
#include "media/FFmpeg.h"

#include <string>

namespace mediacore {

// Setters are for the set-up phase only; a running job keeps its settings.
template <typename Job>
bool settable(const Job* job)
{
    return job && !job->control.running.load();
}

// Logs why a setting was refused and remembers the first refusal, so that
// Start fails, with its reason (a MEDIACORE_REASON_*).
template <typename Job>
int32_t refuse(Job* job, int32_t reason, const std::string& why)
{
    av_log(nullptr, AV_LOG_ERROR, "%s setting refused: %s\n", Job::kKind, why.c_str());
    if (job->settings.refusal.empty()) {
        job->settings.refusal = why;
        job->settings.refusalReason = reason;
    }
    job->control.fail(reason, why);
    return MEDIACORE_FAILED;
}

// A frame size the engine can make: from 2 x 2 to the largest side.
inline bool frameSizeFits(int32_t width, int32_t height)
{
    return width >= 2 && height >= 2 && width <= MEDIACORE_MAX_FRAME_SIDE && height <= MEDIACORE_MAX_FRAME_SIDE;
}

template <typename Job>
int32_t setOutputPath(Job* job, const char* path)
{
    if (!settable(job))
        return MEDIACORE_FAILED;
    std::string why = "no path";
    const AVOutputFormat* format = path ? checkOutputPath(path, why) : nullptr;
    if (!format) {
        return refuse(job, outputPathReason(path ? path : ""),
                      std::string("output path cannot be written: ") + (path ? path : "(null)") + ": " + why);
    }
    job->settings.outputPath = path;
    job->settings.outputFormat = format;
    return 1;
}

// Runs `run()` as the job's one Start: a Start already running on another
// thread makes this one fail at once. Close waits on the same lock.
template <typename Job, typename Run>
int32_t startJob(Job* job, Run&& run)
{
    if (!job)
        return MEDIACORE_FAILED;
    std::unique_lock lock(job->control.runMutex, std::try_to_lock);
    if (!lock.owns_lock() || job->control.running)
        return MEDIACORE_FAILED;
    job->control.running = true;
    job->control.failure = MEDIACORE_REASON_NONE;
    job->control.failureDetail.clear();
    job->control.writtenPath.clear();
    const int32_t result = run();
    job->control.running = false;
    return result;
}

template <typename Job>
const char* outputFile(const Job* job)
{
    return job ? job->control.writtenPath.c_str() : nullptr;
}

template <typename Job>
int32_t failureOf(const Job* job, const char** detail)
{
    if (!job)
        return MEDIACORE_FAILED;
    if (detail)
        *detail = job->control.failureDetail.c_str();
    return job->control.failure;
}

template <typename Job>
int32_t stopJob(Job* job)
{
    if (!job)
        return MEDIACORE_FAILED;
    job->control.stopRequested = true;
    return 1;
}

// Stops a Start still running, waits for it to return, then frees the job.
template <typename Job>
int32_t closeJob(Job* job)
{
    if (!job)
        return MEDIACORE_FAILED;
    job->control.stopRequested = true;
    {
        std::lock_guard wait(job->control.runMutex);
    }
    delete job;
    return 1;
}

}  // namespace mediacore
