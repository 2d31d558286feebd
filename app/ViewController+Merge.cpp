// The merge: after the last file, the outputs of every file the batch
// converted are joined, in list order and without re-encoding, into one
// time-stamped file behind a progress sheet. Only files whose conversion
// finished take part; they are deleted only once the merged file exists,
// and a merge that fails or is cancelled leaves no partial file behind. A
// merge that fails says so: the outputs could not be joined by copying.
#include "app/ViewController.h"

#include "controls/HelpClass.h"
#include "foundation/MainStrings.h"
#include "jobs/FailureText.h"
#include "jobs/OutputNames.h"

#include <QFile>
#include <QFileInfo>

void ViewController::convertJoinVideo(std::function<void()> completion)
{
    QMetaObject::invokeMethod(
        this, [this, completion] { mergeOutputs(completion); }, Qt::QueuedConnection);
}

void ViewController::mergeOutputs(std::function<void()> completion)
{
    const QString finished = mainText("Finished");
    QList<SimpleDataPtr> clips;
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        if (entry->exportStatues == finished && QFile::exists(entry->exportPath))
            clips << entry;
    }
    // Fewer than two finished outputs leave nothing to merge: each output stays as it is.
    if (clips.size() < 2) {
        completion();
        return;
    }
    QString extension = targetSettings._extNameSelectTitle;
    if (!TargetSettings::isGiven(extension))
        extension = QFileInfo(clips.first()->exportPath).suffix();
    const QString path = conversion::mergedOutputPath(bottomBar._outputPath, extension, HelpClass::createFilename());

    // The frame size handed over is the target size of the first file with video.
    QList<JoinJob::Clip> joined;
    for (const SimpleDataPtr& entry : std::as_const(clips)) {
        const FileData& target = entry->targetData;
        joined << JoinJob::Clip{entry->exportPath,
                                entry->sourceData.exist != 0 ? QSize(target.width, target.height) : QSize()};
    }
    conversion.mergeCancelled = false;
    QList<int> taken;
    JoinJob* join = setUpJoin(joined, path, &taken);
    conversion.mergeOutputPath = path;
    QList<SimpleDataPtr> added;
    for (int index : std::as_const(taken))
        added << clips.at(index);

    auto* sheet = new ConvertJoinProgressVC(window());
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    if (conversion._convertJoinProgress)
        conversion._convertJoinProgress->deleteLater();
    conversion._convertJoinProgress = sheet;
    sheet->present();
    sheet->setJoinDelegate(this);

    connect(join, &EngineJob::ended, this, [this, join, added, completion](JobEnd end, int32_t result) {
        mergeEnded(join, added, end, result, completion);
    });
    join->start();
}

void ViewController::mergeEnded(JoinJob* join, const QList<SimpleDataPtr>& added, JobEnd end, int32_t result,
                                std::function<void()> completion)
{
    if (end != JobEnd::Finished)
        qDebug("errorcode:%d", result);
    if (conversion._convertJoinProgress)
        conversion._convertJoinProgress->closeWindow();
    if (conversion.joinHVC == join)
        conversion.joinHVC = nullptr;
    conversion.mergeOutputPath.clear();
    // The merged file as written: under the next free name when another
    // writer took the chosen one meanwhile; none when the join failed or
    // stopped (the engine leaves nothing then).
    const JobReport report = join->report();
    const QString path = end == JobEnd::Finished ? report.writtenPath : QString();
    join->deleteLater();
    if (!path.isEmpty() && !conversion.mergeCancelled && QFile::exists(path)) {
        for (const SimpleDataPtr& entry : added) {
            if (QFile::exists(entry->exportPath) && !QFile::remove(entry->exportPath))
                qDebug("error:%s", qPrintable(entry->exportPath));
        }
    } else {
        deleteJobFile(path);  // a merge cancelled as it finished: its own file
        // Outputs of different codecs, sizes or sound cannot be joined by
        // copying; without a word the user would look for a merged file.
        // A failure with a reason of its own (a full disk) names that.
        if (!conversion.mergeCancelled) {
            qInfo("merge into %s: %s (%s)", qPrintable(join->outputPath()),
                  qPrintable(conversion::failureText(report.failure)), qPrintable(report.failureDetail));
            const bool differ = report.failure == MEDIACORE_REASON_CLIPS_DIFFER
                                || report.failure == MEDIACORE_REASON_OTHER || report.failure <= 0;
            showAlertMessage(mainText("Merge_Failed"), differ ? mainText("Merge_Failed_Informative")
                                                              : conversion::failureText(report.failure));
        }
    }
    completion();
}

float ViewController::changeProgress()
{
    const double percent = conversion.joinHVC ? conversion.joinHVC->progress() : -1;
    conversion._convertProgress = static_cast<int32_t>(percent);
    return static_cast<float>(conversion._convertProgress);
}

int32_t ViewController::cancelConvertJoin()
{
    conversion.mergeCancelled = true;
    return conversion.joinHVC ? conversion.joinHVC->stop() : -1;
}
