#pragma once
// Owners of the engine's job handles: whoever holds one closes the job by
// letting it go, on every path. A null handle is allowed and closes nothing.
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
