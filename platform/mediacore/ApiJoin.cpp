// The join-job calls of the C interface.
#include "EngineSetUp.h"
#include "JobApi.h"
#include "JoinJob.h"

#include <algorithm>
#include <cstring>
#include <new>

using mediacore::refuse;
using mediacore::settable;

namespace {

// Fails when the job can no longer be set; otherwise accepts only the exact name "copy", and any
// other name, null included, goes to refuse with the target-settings reason and a text such as
// "video codec other than copy: h264".
int32_t setCodec(MediaJoinHandle j, const char* name, const char* kind)
{
    if (!settable(j))
        return MEDIACORE_FAILED;
    // Joining re-encodes nothing: the clips' own streams are copied.
    if (!name || std::strcmp(name, "copy") != 0)
        return refuse(j, MEDIACORE_REASON_TARGET_SETTINGS, std::string(kind) + " codec other than copy: " + (name ? name : "(null)"));
    return 1;
}

}  // namespace

extern "C" {

MediaJoinHandle apiMediaJoinCreate(void)
{
    mediacore::setUpEngine();
    // The engine is set up before any job exists; the nothrow new yields null on allocation
    // failure, so no exception crosses the C interface.
    return new (std::nothrow) MediaJoinJob;
}

int32_t apiMediaJoinSetOutputPath(MediaJoinHandle j, const char* path) { return mediacore::setOutputPath(j, path); }

// Returns 0 on any failure, else the number of clips held so far, so the first clip added gives 1
// and the third gives 3.
intptr_t apiMediaJoinAddMediaClip(MediaJoinHandle j, const char* path, int64_t start, int64_t end)
{
    if (!settable(j) || !path)
        return 0;
    // Only the whole clip is taken: any nonzero start or end is logged and the clip is not added.
    if (start != 0 || end != 0) {
        av_log(nullptr, AV_LOG_ERROR, "join clip ranges are not supported: %s\n", path);
        return 0;
    }
    auto clip = std::make_unique<media::MediaInput>();
    const int ret = media::openInput(path, *clip, &j->control.stopRequested);
    if (ret < 0) {
        av_log(nullptr, AV_LOG_ERROR, "join clip %s: %s\n", path, media::errorText(ret).c_str());
        return 0;
    }
    // The opened clip stays owned by the settings until the run reads it.
    j->settings.clips.push_back(std::move(clip));
    return intptr_t(j->settings.clips.size());
}

int32_t apiMediaJoinSetVideoFrameSize(MediaJoinHandle j, int32_t width, int32_t height)
{
    if (!settable(j))
        return MEDIACORE_FAILED;
    if (!mediacore::frameSizeFits(width, height))
        return refuse(j, MEDIACORE_REASON_TARGET_SETTINGS, "frame size out of range");
    j->settings.width = width;
    j->settings.height = height;
    return 1;
}

int32_t apiMediaJoinSetAudioCodec(MediaJoinHandle j, const char* name) { return setCodec(j, name, "audio"); }

int32_t apiMediaJoinSetVideoCodec(MediaJoinHandle j, const char* name) { return setCodec(j, name, "video"); }

int32_t apiMediaJoinStart(MediaJoinHandle j)
{
    // After the run the clips are dropped and, unless a refusal was already recorded, a refusal
    // text is set that marks the job as having run.
    return mediacore::startJob(j, [j] {
        const int32_t result = mediacore::runJoin(j->settings, j->control, j->differences);
        // The clips have been read to their end; a job joins once.
        j->settings.clips.clear();
        if (j->settings.refusal.empty())
            j->settings.refusal = "the job has already run";
        return result;
    });
}

double apiMediaJoinGetProgress(MediaJoinHandle j)
{
    // A null handle reports MEDIACORE_FAILED as a double; otherwise the last percent stored by the
    // run.
    return j ? j->control.percent.load(std::memory_order_relaxed) : double(MEDIACORE_FAILED);
}

int32_t apiMediaJoinStop(MediaJoinHandle j) { return mediacore::stopJob(j); }

int32_t apiMediaJoinClose(MediaJoinHandle j) { return mediacore::closeJob(j); }

const char* apiMediaJoinGetOutputFile(MediaJoinHandle j) { return mediacore::outputFile(j); }

int32_t apiMediaJoinGetFailure(MediaJoinHandle j, const char** detail) { return mediacore::failureOf(j, detail); }

int32_t apiMediaJoinGetDifference(MediaJoinHandle j, MEDIA_CLIP_DIFFERENCE* difference)
{
    if (!j || !difference)
        return MEDIACORE_FAILED;
    *difference = j->differences.empty() ? MEDIA_CLIP_DIFFERENCE{} : j->differences.front();
    return j->differences.empty() ? 0 : 1;
}

int32_t apiMediaJoinGetDifferences(MediaJoinHandle j, MEDIA_CLIP_DIFFERENCE* differences, int32_t count)
{
    // A count of 0 with a null array is allowed, which lets a caller ask for the total first.
    if (!j || count < 0 || (count > 0 && !differences))
        return MEDIACORE_FAILED;
    const size_t copied = std::min(size_t(count), j->differences.size());
    std::copy_n(j->differences.begin(), copied, differences);
    // The full total is returned, not the number copied: a count of 2 with 5 differences copies 2
    // and returns 5.
    return int32_t(j->differences.size());
}

}  // extern "C"
