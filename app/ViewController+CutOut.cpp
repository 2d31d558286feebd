// The cut-out export: a file whose selected range is cut out is converted in
// two parts, before and behind the range, into part files that a join
// copies into the file's output; the parts are deleted afterwards. The parts
// are conversion jobs with their own ranges (ViewController+Conversion.cpp).
//
// A chain remembers its own three names and which part files its jobs
// wrote, so whatever ends it (the join, a cancel, a vanished input, a
// closing window) deletes those files and nothing that a later batch made.
#include "app/ViewController.h"

#include "app/CustomTableCellView.h"
#include "foundation/MainStrings.h"
#include "jobs/OutputNames.h"

#include <QTimer>

void ViewController::exportFileFanxuan(const QString& path, qint64 row, int32_t index,
                                       std::function<void()> finishBlock)
{
    runConversionJob(path, row, index == 0 ? conversion::kBeforeCut : conversion::kBehindCut, std::move(finishBlock));
}

void ViewController::cutOutJoin(const PartJob& job)
{
    const SimpleDataPtr& entry = job.entry;
    const conversion::CutOutPaths& paths = job.chain->paths;
    JoinJob* join = setUpJoin({{paths.before, {}}, {paths.behind, {}}}, paths.output);
    conversion._currentConvertPath = paths.output;

    if (CustomTableCellView* cell = rowViewForEntry(entry)) {
        cell->setexportProgressHidden(false);
        cell->setExportStatues(mainText("Amalgamating"));  // the row only, not the entry
    }
    conversion._exportJoinTimer = startProgressTimer([this, entry] { convertJoinGetProgress_one(entry); });

    connect(join, &EngineJob::ended, this,
            [this, join, job](JobEnd end, int32_t result) { cutOutJoinEnded(join, job, end, result); });
    join->start();
}

void ViewController::convertJoinGetProgress_one(const SimpleDataPtr& entry)
{
    showJobProgress(entry, conversion.joinHVC);
}

void ViewController::cutOutJoinEnded(JoinJob* join, const PartJob& job, JobEnd end, int32_t result)
{
    const bool ownBatch = batchRuns(job.batch);
    const JobReport report = join->report();
    if (end == JobEnd::Finished && !report.writtenPath.isEmpty())
        job.entry->exportPath = report.writtenPath;  // the next free name, when another writer took it
    if (end == JobEnd::Finished && !job.chain->partFailed) {
        showStatus(job.entry, ownBatch ? mainText("Finished") : QString(QLatin1String("")));
    } else {
        if (end != JobEnd::Finished)
            qDebug("errorcode:%d", result);
        // A part that failed says why; else the join does.
        if (job.chain->partFailed)
            showFailure(job.entry, JobEnd::Failed, job.chain->failure);
        else
            showFailure(job.entry, end, report);
    }
    if (CustomTableCellView* cell = rowViewForEntry(job.entry))
        cell->setexportProgressHidden(true);
    // Shared state is cleared only while it still belongs to this join.
    if (conversion.joinHVC == join) {
        stopTimer(conversion._exportJoinTimer);
        conversion.joinHVC = nullptr;
        conversion._currentConvertPath.clear();
    }
    join->deleteLater();
    deletePartFiles(*job.chain);
    if (conversion.cutOut == job.chain)
        conversion.cutOut = nullptr;
    if (!ownBatch) {
        // The cancel asked for this file to go; it is this join's own.
        if (end == JobEnd::Finished)
            deleteJobFile(report.writtenPath);
        return;
    }
    exportNextFile(job.row, job.finishBlock);
}

void ViewController::deletePartFiles(const CutOutChain& chain)
{
    for (const QString& part : {chain.paths.before, chain.paths.behind}) {
        if (chain.made.contains(part))
            deleteJobFile(part);
    }
}
