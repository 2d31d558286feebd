// The merge: after the last file, the outputs of every file the batch
// converted are joined, in list order and without re-encoding, into one
// time-stamped file. Only files whose conversion finished take part; they
// are deleted only once the merged file exists, and a merge that fails or
// is cancelled leaves no partial file behind.
#include "jobs/ConversionQueue.h"

#include "foundation/TimeStamp.h"
#include "jobs/FailureText.h"
#include "jobs/JobsLogging.h"
#include "model/TargetPlan.h"

#include <QFile>
#include <QFileInfo>

void ConversionQueue::convertJoinVideo()
{
    QMetaObject::invokeMethod(
        this, [this] { mergeOutputs(); }, Qt::QueuedConnection);
}

void ConversionQueue::mergeOutputs()
{
    QList<SimpleDataPtr> clips;
    for (const SimpleDataPtr& entry : std::as_const(batch_.entries)) {
        if (entry->exportStatus == ExportStatus::Finished && QFile::exists(entry->exportPath))
            clips << entry;
    }
    // Fewer than two finished outputs leave nothing to merge: each output stays as it is.
    if (clips.size() < 2) {
        qCDebug(lcJobs, "合并完成");
        emit finished();
        return;
    }
    QString extension = settings_->_extNameSelectTitle;
    if (!targetsetting::isGiven(extension))
        extension = QFileInfo(clips.first()->exportPath).suffix();
    const QString path = conversion::mergedOutputPath(batch_.outputFolder, extension, timeStampName());

    // The frame size handed over is the target size of the first file with video.
    QList<JoinJob::Clip> joined;
    for (const SimpleDataPtr& entry : std::as_const(clips)) {
        const PlannedFrame frame = targetPlan(*entry, *settings_).frame;
        joined << JoinJob::Clip{entry->exportPath,
                                entry->sourceData.exist != 0 ? QSize(frame.width, frame.height) : QSize()};
    }
    state_.mergeCancelled = false;
    QList<int> taken;
    JoinJob* join = setUpJoin(joined, path, &taken);
    state_.mergeOutputPath = path;
    QList<SimpleDataPtr> added;
    for (int index : std::as_const(taken))
        added << clips.at(index);

    emit mergeStarted();
    connect(join, &EngineJob::ended, this,
            [this, join, added](JobEnd end, int32_t result) { mergeJobEnded(join, added, end, result); });
    join->start();
}

void ConversionQueue::mergeJobEnded(JoinJob* join, const QList<SimpleDataPtr>& added, JobEnd end, int32_t result)
{
    if (end != JobEnd::Finished)
        qCDebug(lcJobs, "errorcode:%d", result);
    if (state_.joinHVC == join)
        state_.joinHVC = nullptr;
    state_.mergeOutputPath.clear();
    // The merged file as written: under the next free name when another
    // writer took the chosen one meanwhile; none when the join failed or
    // stopped (the engine leaves nothing then).
    const JobReport report = join->report();
    const QString path = end == JobEnd::Finished ? report.writtenPath : QString();
    join->deleteLater();
    MergeEnd merge = MergeEnd::Merged;
    if (!path.isEmpty() && !state_.mergeCancelled && QFile::exists(path)) {
        for (const SimpleDataPtr& entry : added) {
            if (QFile::exists(entry->exportPath) && !QFile::remove(entry->exportPath))
                qCDebug(lcJobs, "error:%s", qPrintable(entry->exportPath));
        }
    } else {
        deleteJobFile(path);  // a merge cancelled as it finished: its own file
        merge = state_.mergeCancelled ? MergeEnd::Cancelled : MergeEnd::Failed;
    }
    QString why;
    if (merge == MergeEnd::Failed) {
        // The files as the user finds them in the output folder, in the join's order.
        QStringList names;
        for (const SimpleDataPtr& entry : added)
            names << QFileInfo(entry->exportPath).fileName();
        why = conversion::mergeFailureText(report, names);
        qCInfo(lcJobs, "merge into %s: %s (%s)", qPrintable(join->outputPath()), qPrintable(why),
              qPrintable(report.failureDetail));
    }
    emit mergeEnded(merge, why);
    qCDebug(lcJobs, "合并完成");
    emit finished();
}

float ConversionQueue::mergeProgress()
{
    const double percent = state_.joinHVC ? state_.joinHVC->progress() : -1;
    state_._convertProgress = static_cast<int32_t>(percent);
    return static_cast<float>(state_._convertProgress);
}

int32_t ConversionQueue::cancelMerge()
{
    state_.mergeCancelled = true;
    return state_.joinHVC ? state_.joinHVC->stop() : -1;
}
