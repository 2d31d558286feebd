/*
 * Builds a join job on the engine's join handle. create sets the output path, adds each clip,
 * passes on the frame size of the first clip taken and asks for both streams to be copied, then
 * hands the handle to JoinCalls. JoinCalls owns the handle and forwards start, stop and progress
 * to it. When the job ends, it judges the result and gathers the report, including each clip
 * difference the engine lists.
 */
#include "jobs/JoinJob.h"

#include "jobs/EngineHandles.h"
#include "jobs/JobsLogging.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace {
class JoinCalls : public EngineJob::Calls {
public:
    explicit JoinCalls(JoinHandle handle) : handle_(std::move(handle)) {}
    int32_t start() override { return apiMediaJoinStart(handle_.get()); }
    int32_t stop() override { return apiMediaJoinStop(handle_.get()); }
    double progress() override { return apiMediaJoinGetProgress(handle_.get()); }
    // Any non-negative result counts as finished; among negative results only MEDIACORE_STOPPED
    // means stopped, and every other one is a failure.
    JobEnd judge(int32_t result) const override
    {
        if (result >= 0)
            return JobEnd::Finished;
        return result == MEDIACORE_STOPPED ? JobEnd::Stopped : JobEnd::Failed;
    }
    JobReport report() override
    {
        const char* detail = nullptr;
        JobReport report;
        report.failure = apiMediaJoinGetFailure(handle_.get(), &detail);
        report.failureDetail = QString::fromUtf8(detail ? detail : "");
        report.writtenPath = QFile::decodeName(apiMediaJoinGetOutputFile(handle_.get()));
        // The first call, with no buffer, only asks for the count; a negative count gives an empty
        // vector (for example -1 gives size 0), so the second call then fills nothing.
        const int32_t count = apiMediaJoinGetDifferences(handle_.get(), nullptr, 0);
        std::vector<MEDIA_CLIP_DIFFERENCE> differences(size_t(std::max(count, 0)));
        apiMediaJoinGetDifferences(handle_.get(), differences.data(), int32_t(differences.size()));
        for (const MEDIA_CLIP_DIFFERENCE& difference : differences) {
            report.differences.append({difference.what, difference.clip, difference.sound != 0,
                                       QString::fromUtf8(static_cast<const char*>(difference.first)),
                                       QString::fromUtf8(static_cast<const char*>(difference.other))});
        }
        return report;
    }

private:
    JoinHandle handle_;
};

// Only a negative result is logged; the job is still built and returned whatever the setter
// answered.
void logRefusal(int32_t result)
{
    if (result < 0)
        qCDebug(lcJobs, "errorcode:%d", result);
}
}  // namespace

JoinJob::JoinJob(std::shared_ptr<Calls> calls, QString outputPath, QObject* parent)
    : EngineJob(std::move(calls), std::move(outputPath), parent)
{
}

JoinJob* JoinJob::create(const QList<Clip>& clips, const QString& outputPath, QObject* parent, QList<int>* added)
{
    JoinHandle handle(apiMediaJoinCreate());
    MediaJoinHandle j = handle.get();
    apiMediaJoinSetOutputPath(j, QFile::encodeName(outputPath).constData());
    QSize frame;
    for (int i = 0; i < clips.size(); ++i) {
        if (apiMediaJoinAddMediaClip(j, QFile::encodeName(clips[i].path).constData(), 0, 0) == 0) {
            qCDebug(lcJobs, "添加失败");
            continue;
        }
        if (added)
            *added << i;
        // Only the first accepted clip with a non-empty frame sets the size. For example, if clip
        // 0 is refused, clip 1 has no frame and clip 2 is 1920x1080, the join is told 1920x1080.
        if (frame.isEmpty())
            frame = clips[i].frame;
    }
    if (!frame.isEmpty())
        apiMediaJoinSetVideoFrameSize(j, frame.width(), frame.height());
    logRefusal(apiMediaJoinSetAudioCodec(j, "copy"));
    logRefusal(apiMediaJoinSetVideoCodec(j, "copy"));
    return new JoinJob(std::make_shared<JoinCalls>(std::move(handle)), outputPath, parent);
}
