// The batch conversion: the listed files in list order, one engine job at a
// time. A job (jobs/ConversionJob) is set up on the main thread, runs its
// blocking call on the thread pool, a 0.2-second timer copies its progress
// into the file's row, and its end, back on the main thread, shows the
// status and starts the next file. Each job keeps the number of the batch
// that started it, so an end that arrives after its batch was cancelled
// (also when a new batch runs meanwhile) touches nothing but its own row
// and its own files.
#include "app/ViewController.h"

#include "app/CustomTableCellView.h"
#include "app/QEBookmark.h"
#include "controls/MergeButton.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "jobs/FailureText.h"
#include "jobs/OutputNames.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

void ViewController::convertStartButtonAction()
{
    if (fileList._fileArray.isEmpty()) {
        qDebug("没有添加文件");
        return;
    }
    if (conversion._convertstart) {
        actionconvertStartBtn();
        return;
    }
    selectRow(0);
    conversion._currentConvertRow = 0;
    actionconvertStartBtn();
}

void ViewController::actionconvertStartBtn()
{
    if (conversion._convertstart) {
        cancelBatch();
        return;
    }
    QString& output = bottomBar._outputPath;
    QEBookmark::defaultShareBookmark().BookmarkStartAccessingSecurityScopedResourceWithFilePath(output);
    const auto readable = [&output] {
        const QFileInfo folder(output);
        return !output.isEmpty() && folder.isDir() && folder.isReadable();
    };
    if (!readable()) {
        outputPopUpBtnAction(1);  // the folder chooser
        if (readable())
            actionconvertStartBtn();
        return;
    }
    FileList& files = fileList._fileArray;
    if (files.isEmpty()) {
        qDebug("没有添加文件");
        return;
    }
    // Every job would fail at once in a folder that takes no new file: say which, start nothing.
    if (!conversion::folderAcceptsNewFiles(output)) {
        showAlertMessage(mainText("Output_Not_Writable"), output);
        return;
    }
    alertMissingEditFiles();  // their jobs fail; the others convert
    for (const SimpleDataPtr& entry : std::as_const(files))
        showStatus(entry, QString(QLatin1String("")));

    if (bottomBar._outputPathPopUpBtn)
        bottomBar._outputPathPopUpBtn->setEnabled(false);
    conversion._convertstart = true;
    const quint64 batch = ++conversion.batch;
    convertStartBtnEnable(false);
    setEnableViewChild(false);

    const std::function<void()> finish = [this, batch] {
        // The finish runs on the main thread after the current event.
        QMetaObject::invokeMethod(
            this,
            [this, batch] {
                if (conversion.batch == batch)
                    finishBatch();
            },
            Qt::QueuedConnection);
    };
    const SimpleDataPtr first = files.first();
    if (first->isTrimFanxuan)
        exportFileFanxuan(first->path, 0, 0, finish);
    else
        exportFile(first->path, 0, finish);
}

void ViewController::exportFile(const QString& path, qint64 row, std::function<void()> finishBlock)
{
    runConversionJob(path, row, conversion::kWholeFile, std::move(finishBlock));
}

void ViewController::runConversionJob(const QString& path, qint64 row, int part, std::function<void()> finishBlock)
{
    if (fileList._fileArray.isEmpty() || !conversion._convertstart)
        return;
    row = std::max<qint64>(row, 0);
    const SimpleDataPtr entry = entryAtIndex(row);
    if (!entry)
        return;
    conversion._currentConvertRow = row;
    // Part 1 carries on the chain part 0 began; a whole file or part 0 begins its own.
    std::shared_ptr<CutOutChain> chain;
    if (part == conversion::kBehindCut)
        chain = conversion.cutOut;
    else if (part == conversion::kBeforeCut)
        chain = std::make_shared<CutOutChain>();
    conversion.cutOut = chain;

    if (!QFile::exists(path)) {
        if (chain)
            deletePartFiles(*chain);  // nothing of a chain that cannot go on stays behind
        inputVanished(entry, path);
        return;
    }
    if (part == conversion::kBeforeCut) {
        chain->plan = conversion::partPlan(*entry);
        if (chain->plan.parts() == 0) {
            nothingLeftAfterCut(entry, row, std::move(finishBlock));
            return;
        }
        // A range from the very start leaves only what follows it.
        if (!chain->plan.before)
            part = conversion::kBehindCut;
    }

    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setexportProgressHidden(false);
    selectRow(row);
    scrollRowToVisible(row);

    JobReport refusal;
    ConversionJob* job = setUpConversionJob(*entry, part, chain, refusal);
    if (!job) {
        failSetUp(entry, chain, refusal);
        return;
    }
    conversion._hVC = job;

    stopTimer(conversion._exportTimer);
    showStatus(entry, mainText("Waiting"));
    conversion._convertProgress = 0;
    conversion._exportTimer = startProgressTimer([this, entry] { convertGetProgress(entry); });
    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setexportProgressHidden(false);

    const PartJob started{conversion.batch, entry, row, part, std::move(finishBlock), chain};
    connect(job, &EngineJob::ended, this,
            [this, job, started](JobEnd end, int32_t result) { conversionJobEnded(job, started, end, result); });
    job->start();
}

ConversionJob* ViewController::setUpConversionJob(SimpleData& entry, int part,
                                                  const std::shared_ptr<CutOutChain>& chain, JobReport& refusal)
{
    targetSettings.refreshFromUserDefaults();
    const conversion::CustomSize custom{UserDefaults::integer(SettingKey::customWidth),
                                        UserDefaults::integer(SettingKey::customHeight)};

    // Output names exist nowhere yet, so the only files ever deleted are this window's own.
    const QString folder = bottomBar._outputPath;
    const QString base = conversion::baseName(entry);
    const QString extension = entry.targetData.extension;
    QString path;
    const QSet<QString> taken = pathsInUse();
    if (part == conversion::kWholeFile) {
        entry.exportPath = conversion::uniqueOutputPath(folder, base, extension, taken);
        qDebug("outputFileurl:%s", qPrintable(entry.exportPath));
        path = entry.exportPath;
    } else {
        if (chain->paths.output.isEmpty()) {  // the chain's first part
            chain->paths = conversion::cutOutPaths(folder, base, extension, taken);
            entry.exportPath = chain->paths.output;
            entry.exportbeforPath = chain->paths.before;
            entry.exportbehandPath = chain->paths.behind;
            qDebug("outputFileurl:%s", qPrintable(entry.exportPath));
        }
        // One part alone needs no join: it is the output itself.
        if (chain->single())
            path = chain->paths.output;
        else
            path = part == conversion::kBeforeCut ? chain->paths.before : chain->paths.behind;
    }
    conversion._currentConvertPath = path;

    return ConversionJob::create({entry, targetSettings, custom, part, path}, this, &refusal);
}

QSet<QString> ViewController::pathsInUse() const
{
    QSet<QString> paths;
    for (const EngineJob* job : findChildren<EngineJob*>(Qt::FindDirectChildrenOnly)) {
        if (job->isRunning())
            paths << job->outputPath();
    }
    if (const CutOutChain* chain = conversion.cutOut.get())
        paths << chain->paths.output << chain->paths.before << chain->paths.behind;
    return paths;
}

void ViewController::convertGetProgress(const SimpleDataPtr& entry) { showJobProgress(entry, conversion._hVC); }

void ViewController::showJobProgress(const SimpleDataPtr& entry, EngineJob* job)
{
    const int32_t percent = job ? static_cast<int32_t>(job->progress()) : 0;
    conversion._convertProgress = percent;
    qDebug("selectRow:%ld progress:%d", long(fileList._fileArray.indexOf(entry)), percent);
    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setexportProgress(percent / 100.0f);
}

QTimer* ViewController::startProgressTimer(std::function<void()> poll)
{
    auto* timer = new QTimer(this);
    timer->setInterval(200);
    connect(timer, &QTimer::timeout, this, std::move(poll));
    timer->start();
    return timer;
}

void ViewController::conversionJobEnded(ConversionJob* ended, const PartJob& job, JobEnd end, int32_t result)
{
    const bool ownBatch = batchRuns(job.batch);
    const JobReport report = ended->report();
    if (end == JobEnd::Finished)
        showStatus(job.entry, ownBatch ? mainText("Finished") : QString(QLatin1String("")));
    else
        showFailure(job.entry, end, report);
    // Parts that a join is to copy together: each holds footage, so one that
    // failed leaves the joined output short and the file ends as failed.
    const bool joinedPart = job.chain && !job.chain->single();
    if (end == JobEnd::Finished)
        tookWrittenPath(job, report.writtenPath);
    if (joinedPart && end != JobEnd::Finished && !job.chain->partFailed) {
        job.chain->partFailed = true;
        job.chain->failure = report;
        job.chain->failure.failure = end == JobEnd::Stopped ? conversion::kFailureCancelled : report.failure;
    }

    // Shared state is cleared only while it still belongs to this job.
    if (conversion._hVC == ended) {
        conversion._hVC = nullptr;
        stopTimer(conversion._exportTimer);
        conversion._currentConvertPath.clear();
    }
    ended->deleteLater();
    if (!ownBatch) {
        // The cancel asked for this file to go; it is this job's own.
        if (end == JobEnd::Finished && !joinedPart)
            deleteJobFile(report.writtenPath);
        if (job.chain)
            deletePartFiles(*job.chain);
        return;
    }
    if (CustomTableCellView* cell = rowViewForEntry(job.entry))
        cell->setexportProgressHidden(true);

    if (joinedPart && job.part == conversion::kBeforeCut) {
        conversion.cutOut = job.chain;
        exportFileFanxuan(job.entry->path, job.row, 1, job.finishBlock);
    } else if (joinedPart) {
        cutOutJoin(job);
    } else {
        if (job.chain && conversion.cutOut == job.chain)
            conversion.cutOut = nullptr;
        exportNextFile(job.row, job.finishBlock);
    }
}

void ViewController::tookWrittenPath(const PartJob& job, const QString& written)
{
    // Another writer may have taken the name meanwhile: what comes next
    // (the join, the merge, a cancel) goes by the file really written.
    if (written.isEmpty())
        return;
    SimpleData& entry = *job.entry;
    if (!job.chain || job.chain->single()) {
        entry.exportPath = written;
        return;
    }
    job.chain->made << written;
    if (job.part == conversion::kBeforeCut)
        job.chain->paths.before = entry.exportbeforPath = written;
    else
        job.chain->paths.behind = entry.exportbehandPath = written;
}

void ViewController::nothingLeftAfterCut(const SimpleDataPtr& entry, qint64 row, std::function<void()> finishBlock)
{
    qDebug("nothing is left of %s around its cut range", qPrintable(entry->path));
    conversion.cutOut = nullptr;
    showFailure(entry, JobEnd::Failed, {QString(), conversion::kFailureNothingLeft, QString()});
    exportNextFile(row, std::move(finishBlock));
}

void ViewController::inputVanished(const SimpleDataPtr& entry, const QString& path)
{
    showFileNotExistAlert(path);
    actionconvertStartBtn();  // cancels the batch
    deleteEntry(entry);
}

void ViewController::exportNextFile(qint64 row, std::function<void()> finishBlock)
{
    const SimpleDataPtr next = entryAtIndex(row + 1);
    if (!next) {
        finishBlock();
        return;
    }
    if (next->isTrimFanxuan)
        exportFileFanxuan(next->path, row + 1, 0, std::move(finishBlock));
    else
        exportFile(next->path, row + 1, std::move(finishBlock));
}

void ViewController::finishBatch()
{
    conversion._convertstart = false;
    convertStartBtnEnable(true);
    stopTimer(conversion._exportTimer);
    const bool merge = bottomBar._mergeAllVideosBtn && bottomBar._mergeAllVideosBtn->selected();
    if (merge && fileList._fileArray.size() >= 2) {
        convertJoinVideo([this] {
            qDebug("合并完成");
            setEnableViewChild(true);
        });
    } else {
        setEnableViewChild(true);
    }
}

void ViewController::failSetUp(const SimpleDataPtr& entry, const std::shared_ptr<CutOutChain>& chain,
                               const JobReport& refusal)
{
    conversion._hVC = nullptr;
    if (chain)
        deletePartFiles(*chain);
    conversion.cutOut = nullptr;
    conversion._convertstart = false;
    convertStartBtnEnable(true);
    setEnableViewChild(true);
    for (const SimpleDataPtr& listed : std::as_const(fileList._fileArray)) {
        if (CustomTableCellView* cell = rowViewForEntry(listed)) {
            cell->setexportProgressHidden(true);
            cell->setExportStatues(mainText(" "));
            cell->setExportFailure(QString());
        }
    }
    conversion._currentConvertPath.clear();
    showFailure(entry, JobEnd::Failed, refusal);
}

void ViewController::cancelBatch()
{
    if (conversion._exportTimer) {
        stopTimer(conversion._exportTimer);
        if (!conversion._hVC || conversion._hVC->stop() < 0)
            return;  // the job runs on; the batch goes on when it ends
    }
    if (conversion._exportJoinTimer) {
        stopTimer(conversion._exportJoinTimer);
        if (!conversion.joinHVC || conversion.joinHVC->stop() < 0)
            return;
    }
    conversion._convertstart = false;
    convertStartBtnEnable(true);
    setEnableViewChild(true);
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        if (CustomTableCellView* cell = rowViewForEntry(entry)) {
            cell->setexportProgressHidden(true);
            cell->setExportStatues(mainText(" "));
            cell->setExportFailure(QString());
        }
    }
    // A stopped job leaves no file; one that finished all the same deletes
    // its own when its end arrives. Nothing is deleted by name here: the
    // name may be another writer's by now.
    conversion._currentConvertPath.clear();
}

JoinJob* ViewController::setUpJoin(const QList<JoinJob::Clip>& clips, const QString& output, QList<int>* added)
{
    conversion.joinHVC = nullptr;
    JoinJob* join = JoinJob::create(clips, output, this, added);
    conversion._convertProgress = 0;
    stopTimer(conversion._exportJoinTimer);
    conversion.joinHVC = join;
    return join;
}

void ViewController::showStatus(const SimpleDataPtr& entry, const QString& status, const QString& failure)
{
    entry->exportStatues = status;
    entry->exportFailure = failure;
    if (CustomTableCellView* cell = rowViewForEntry(entry)) {
        cell->setExportStatues(status);
        cell->setExportFailure(failure);
    }
}

void ViewController::showFailure(const SimpleDataPtr& entry, JobEnd end, const JobReport& report)
{
    const int32_t reason = end == JobEnd::Stopped ? conversion::kFailureCancelled : report.failure;
    // A watermark picture or subtitle file that is gone is the cause a user
    // can act on, whatever the engine made of it.
    QString why = missingEditFilesText(*entry);
    if (why.isEmpty())
        why = conversion::failureText(reason);
    qInfo("%s: %s: %s (%s)", qPrintable(entry->path), qPrintable(mainText("Fail")), qPrintable(why),
          qPrintable(report.failureDetail));
    showStatus(entry, mainText("Fail"), why);
}

void ViewController::deleteJobFile(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    if (QFile::remove(path))
        qDebug("删除文件成功");
    else
        qDebug("error:%s", qPrintable(path));
}

void ViewController::stopTimer(QPointer<QTimer>& timer)
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
    timer = nullptr;
}

void ViewController::stopJobsForClosing()
{
    conversion._convertstart = false;
    stopTimer(conversion._exportTimer);
    stopTimer(conversion._exportJoinTimer);
    // Stop what runs and wait for its background call; then every job that
    // has not handed its end over yet removes what it wrote, and goes.
    QList<EngineJob*> pending;
    for (EngineJob* job : findChildren<EngineJob*>(Qt::FindDirectChildrenOnly)) {
        if (job->isRunning())
            pending << job;
    }
    for (EngineJob* job : std::as_const(pending))
        job->stop();
    EngineJob::waitForAllCalls();
    for (EngineJob* job : std::as_const(pending)) {
        deleteJobFile(job->report().writtenPath);
        delete job;
    }
    if (conversion.cutOut)
        deletePartFiles(*conversion.cutOut);
    conversion.cutOut = nullptr;
    conversion._currentConvertPath.clear();
    conversion.mergeOutputPath.clear();
}
