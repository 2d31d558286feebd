#pragma once
// Owners of the engine's handles (jobs and probed files): whoever holds one
// closes it by letting it go, on every path. A null handle is allowed and
// closes nothing.
#include "MediaCore.h"

#include "jobs/JobsLogging.h"

#include <QtGlobal>
#include <memory>

struct ConvertJobCloser {
    void operator()(MediaConvertJob* handle) const
    {
        const int32_t closed = apiMediaConvertClose(handle);
        if (closed <= 0)
            qCDebug(lcJobs, "apiMediaConvertClose:%d", closed);
    }
};
using ConvertHandle = std::unique_ptr<MediaConvertJob, ConvertJobCloser>;

struct JoinJobCloser {
    void operator()(MediaJoinJob* handle) const { apiMediaJoinClose(handle); }
};
using JoinHandle = std::unique_ptr<MediaJoinJob, JoinJobCloser>;

// A probed file, closed whatever way the probe ends.
struct MediaFileCloser {
    void operator()(MediaFile* file) const { MediaClose(file); }
};
using MediaFilePtr = std::unique_ptr<MediaFile, MediaFileCloser>;
