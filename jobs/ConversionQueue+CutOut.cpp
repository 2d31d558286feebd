// The cut-out export: a file whose selected range is cut out is converted in
// two parts, before and behind the range, into part files that a join
// copies into the file's output; the parts are deleted afterwards. The parts
// are conversion jobs with their own ranges (ConversionQueue.cpp) whose
// outputs stay the engine's hidden part files, held by this process, so
// that a process killed before the join's end leaves nothing that looks
// finished: the next start removes them.
//
// A chain remembers its own three names and which part files its jobs
// wrote, so whatever ends it (the join, a cancel, a vanished input, the
// owner going) deletes those files and nothing that a later batch made.
#include "jobs/ConversionQueue.h"

#include "jobs/JobsLogging.h"
#include "jobs/ConversionSetUp.h"

void ConversionQueue::exportFileFanxuan(qint64 row, int32_t index)
{
    runConversionJob(row, index == 0 ? conversion::kBeforeCut : conversion::kBehindCut);
}

JoinJob* ConversionQueue::setUpJoin(const QList<JoinJob::Clip>& clips, const QString& output, QList<int>* added)
{
    state_.joinHVC = nullptr;
    JoinJob* join = JoinJob::create(clips, output, this, added);
    state_._convertProgress = 0;
    stopTimer(state_._exportJoinTimer);
    state_.joinHVC = join;
    return join;
}

void ConversionQueue::cutOutJoin(const PartJob& job)
{
    const SimpleDataPtr& entry = job.entry;
    const conversion::CutOutPaths& paths = job.chain->paths;
    JoinJob* join = setUpJoin({{paths.before, {}}, {paths.behind, {}}}, paths.output);
    state_._currentConvertPath = paths.output;

    emit joinStarted(entry);
    state_._exportJoinTimer = startProgressTimer([this, entry] { convertJoinGetProgress_one(entry); });

    connect(join, &EngineJob::ended, this,
            [this, join, job](JobEnd end, int32_t result) { cutOutJoinEnded(join, job, end, result); });
    join->start();
}

void ConversionQueue::convertJoinGetProgress_one(const SimpleDataPtr& entry)
{
    showJobProgress(entry, state_.joinHVC);
}

void ConversionQueue::cutOutJoinEnded(JoinJob* join, const PartJob& job, JobEnd end, int32_t result)
{
    const bool ownBatch = batchRuns(job.batch);
    const JobReport report = join->report();
    if (end == JobEnd::Finished && !report.writtenPath.isEmpty())
        job.entry->exportPath = report.writtenPath;  // the next free name, when another writer took it
    if (end == JobEnd::Finished && !job.chain->partFailed) {
        setStatus(job.entry, ownBatch ? ExportStatus::Finished : ExportStatus::None);
    } else {
        if (end != JobEnd::Finished)
            qCDebug(lcJobs, "errorcode:%d", result);
        // A part that failed says why; else the join does.
        if (job.chain->partFailed)
            setFailure(job.entry, JobEnd::Failed, job.chain->failure);
        else
            setFailure(job.entry, end, report);
    }
    emit progressEnded(job.entry);
    // Shared state is cleared only while it still belongs to this join.
    if (state_.joinHVC == join) {
        stopTimer(state_._exportJoinTimer);
        state_.joinHVC = nullptr;
        state_._currentConvertPath.clear();
    }
    join->deleteLater();
    deletePartFiles(*job.chain);
    if (state_.cutOut == job.chain)
        state_.cutOut = nullptr;
    if (!ownBatch) {
        // The cancel asked for this file to go; it is this join's own.
        if (end == JobEnd::Finished)
            deleteJobFile(report.writtenPath);
        return;
    }
    exportNextFile(job.row);
}

void ConversionQueue::deletePartFiles(const CutOutChain& chain)
{
    for (const QString& part : {chain.paths.before, chain.paths.behind}) {
        if (chain.made.contains(part))
            conversion::removePartFile(part);
    }
}
