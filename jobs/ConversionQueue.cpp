// The batch: its files in order, each one conversion job (or a cut-out's
// chain, ConversionQueue+CutOut.cpp), the cancel, and the stop when the
// owner goes.
#include "jobs/ConversionQueue.h"

#include "jobs/EditFiles.h"
#include "jobs/FailureText.h"
#include "jobs/JobsLogging.h"
#include "model/TargetPlan.h"

#include <algorithm>

#include <QFile>

ConversionQueue::ConversionQueue(QObject* parent) : QObject(parent) {}

ConversionQueue::~ConversionQueue() = default;

void ConversionQueue::start(Batch batch)
{
    if (state_._convertstart || batch.entries.isEmpty())
        return;
    batch_ = std::move(batch);
    for (const SimpleDataPtr& entry : std::as_const(batch_.entries))
        setStatus(entry, ExportStatus::None);
    state_._convertstart = true;
    ++state_.batch;
    emit started();
    convertFile(0);
}

void ConversionQueue::convertFile(qint64 row)
{
    const SimpleDataPtr entry = batch_.entries.value(row);
    if (entry && entry->isTrimFanxuan)
        exportFileFanxuan(row, 0);
    else
        exportFile(row);
}

void ConversionQueue::exportFile(qint64 row) { runConversionJob(row, conversion::kWholeFile); }

void ConversionQueue::runConversionJob(qint64 row, int part)
{
    if (batch_.entries.isEmpty() || !state_._convertstart)
        return;
    row = std::max<qint64>(row, 0);
    const SimpleDataPtr entry = batch_.entries.value(row);
    if (!entry)
        return;
    emit entryReached(entry);
    // Part 1 carries on the chain part 0 began; a whole file or part 0 begins its own.
    std::shared_ptr<CutOutChain> chain;
    if (part == conversion::kBehindCut)
        chain = state_.cutOut;
    else if (part == conversion::kBeforeCut)
        chain = std::make_shared<CutOutChain>();
    state_.cutOut = chain;

    if (!QFile::exists(entry->path)) {
        if (chain)
            deletePartFiles(*chain);  // nothing of a chain that cannot go on stays behind
        inputGone(entry);
        return;
    }
    if (part == conversion::kBeforeCut) {
        chain->plan = conversion::partPlan(*entry);
        if (chain->plan.parts() == 0) {
            nothingLeftAfterCut(entry, row);
            return;
        }
        // A range from the very start leaves only what follows it.
        if (!chain->plan.before)
            part = conversion::kBehindCut;
    }
    emit entryStarted(entry);

    JobReport refusal;
    ConversionJob* job = setUpConversionJob(*entry, part, chain, refusal);
    if (!job) {
        failSetUp(entry, chain, refusal);
        return;
    }
    state_._hVC = job;

    stopTimer(state_._exportTimer);
    // Every job is told as waiting, a cut-out's second part too, and its
    // progress runs from 0 to 100 of its own.
    setStatus(entry, ExportStatus::Waiting);
    state_._convertProgress = 0;
    state_._exportTimer = startProgressTimer([this, entry] { convertGetProgress(entry); });

    const PartJob started{state_.batch, entry, row, part, chain};
    connect(job, &EngineJob::ended, this,
            [this, job, started](JobEnd end, int32_t) { conversionJobEnded(job, started, end); });
    job->start();
}

ConversionJob* ConversionQueue::setUpConversionJob(SimpleData& entry, int part,
                                                   const std::shared_ptr<CutOutChain>& chain, JobReport& refusal)
{
    settings_->refreshFromUserDefaults();

    const QString& folder = batch_.outputFolder;
    const QString base = conversion::baseName(entry);
    const QString extension = targetPlan(entry, *settings_).extension;
    QString path;
    bool joinedPart = false;
    const QSet<QString> taken = pathsInUse();
    if (part == conversion::kWholeFile) {
        entry.exportPath = conversion::uniqueOutputPath(folder, base, extension, taken);
        qCDebug(lcJobs, "outputFileurl:%s", qPrintable(entry.exportPath));
        path = entry.exportPath;
    } else {
        if (chain->paths.output.isEmpty()) {  // the chain's first part
            chain->paths = conversion::cutOutPaths(folder, base, extension, taken);
            entry.exportPath = chain->paths.output;
            entry.exportbeforPath = chain->paths.before;
            entry.exportbehandPath = chain->paths.behind;
            qCDebug(lcJobs, "outputFileurl:%s", qPrintable(entry.exportPath));
        }
        // One part alone needs no join: it is the output itself. Parts that
        // are joined stay part files, which the next start removes when
        // this process was killed before the join's end did.
        joinedPart = !chain->single();
        if (!joinedPart)
            path = chain->paths.output;
        else
            path = part == conversion::kBeforeCut ? chain->paths.before : chain->paths.behind;
    }
    state_._currentConvertPath = path;

    return ConversionJob::create({entry, *settings_, part, path, joinedPart}, this, &refusal);
}

QSet<QString> ConversionQueue::pathsInUse() const
{
    QSet<QString> paths;
    for (const EngineJob* job : findChildren<EngineJob*>(Qt::FindDirectChildrenOnly)) {
        if (job->isRunning())
            paths << job->outputPath();
    }
    if (const CutOutChain* chain = state_.cutOut.get())
        paths << chain->paths.output << chain->paths.before << chain->paths.behind;
    return paths;
}

void ConversionQueue::convertGetProgress(const SimpleDataPtr& entry) { showJobProgress(entry, state_._hVC); }

void ConversionQueue::showJobProgress(const SimpleDataPtr& entry, EngineJob* job)
{
    const int32_t percent = job ? static_cast<int32_t>(job->progress()) : 0;
    state_._convertProgress = percent;
    qCDebug(lcJobs, "selectRow:%ld progress:%d", long(batch_.entries.indexOf(entry)), percent);
    emit progressChanged(entry, percent);
}

QTimer* ConversionQueue::startProgressTimer(std::function<void()> poll)
{
    auto* timer = new QTimer(this);
    timer->setInterval(200);
    connect(timer, &QTimer::timeout, this, std::move(poll));
    timer->start();
    return timer;
}

void ConversionQueue::stopTimer(QPointer<QTimer>& timer)
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
    timer = nullptr;
}

void ConversionQueue::conversionJobEnded(ConversionJob* ended, const PartJob& job, JobEnd end)
{
    const bool ownBatch = batchRuns(job.batch);
    JobReport report = ended->report();
    // A short output is no success, and yet all the source had: it stays.
    const bool cameOutShort = ownBatch && end == JobEnd::Finished && endedShort(job, report);
    // Each job tells how it ended, a cut-out's parts too; the join's end
    // tells how the file ended.
    if (end == JobEnd::Finished && !cameOutShort)
        setStatus(job.entry, ownBatch ? ExportStatus::Finished : ExportStatus::None);
    else
        setFailure(job.entry, cameOutShort ? JobEnd::Failed : end, report);
    // Parts that a join is to copy together: each holds footage, so one that
    // failed leaves the joined output short and the file ends as failed.
    const bool joinedPart = job.chain && !job.chain->single();
    if (end == JobEnd::Finished)
        tookWrittenPath(job, report.writtenPath);
    if (joinedPart && (end != JobEnd::Finished || cameOutShort) && !job.chain->partFailed) {
        job.chain->partFailed = true;
        job.chain->failure = report;
        job.chain->failure.failure = end == JobEnd::Stopped ? conversion::kFailureCancelled : report.failure;
    }

    // Shared state is cleared only while it still belongs to this job.
    if (state_._hVC == ended) {
        state_._hVC = nullptr;
        stopTimer(state_._exportTimer);
        state_._currentConvertPath.clear();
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
    emit progressEnded(job.entry);

    if (joinedPart && job.part == conversion::kBeforeCut) {
        state_.cutOut = job.chain;
        exportFileFanxuan(job.row, 1);
    } else if (joinedPart) {
        cutOutJoin(job);
    } else {
        if (job.chain && state_.cutOut == job.chain)
            state_.cutOut = nullptr;
        exportNextFile(job.row);
    }
}

bool ConversionQueue::endedShort(const PartJob& job, JobReport& report)
{
    conversion::WrittenLength length = report.length;
    if (job.chain && !job.chain->single()) {
        if (job.part == conversion::kBeforeCut) {
            job.chain->before = report.length;
            return false;
        }
        length += job.chain->before;
    }
    if (!conversion::isMarkedlyShort(length))
        return false;
    report.failure = conversion::kFailureShortOutput;
    report.failureDetail =
        QStringLiteral("the output holds %1 of the %2 microseconds asked").arg(length.written).arg(length.asked);
    report.length = length;
    return true;
}

void ConversionQueue::tookWrittenPath(const PartJob& job, const QString& written)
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

void ConversionQueue::nothingLeftAfterCut(const SimpleDataPtr& entry, qint64 row)
{
    state_.cutOut = nullptr;
    setFailure(entry, JobEnd::Failed, {QString(), conversion::kFailureNothingLeft, QString()});
    exportNextFile(row);
}

void ConversionQueue::inputGone(const SimpleDataPtr& entry)
{
    // As a cancel: no job runs at a file's turn, so there is nothing to stop.
    state_._convertstart = false;
    state_._currentConvertPath.clear();
    emit inputVanished(entry, entry->path);
}

void ConversionQueue::exportNextFile(qint64 row)
{
    if (batch_.entries.value(row + 1)) {
        convertFile(row + 1);
        return;
    }
    // The finish runs after the current event, unless a newer batch began meanwhile.
    const quint64 batch = state_.batch;
    QMetaObject::invokeMethod(
        this,
        [this, batch] {
            if (state_.batch == batch)
                finishBatch();
        },
        Qt::QueuedConnection);
}

void ConversionQueue::finishBatch()
{
    state_._convertstart = false;
    stopTimer(state_._exportTimer);
    emit filesConverted();
    if (batch_.merge && batch_.entries.size() >= 2)
        convertJoinVideo();
    else
        emit finished();
}

void ConversionQueue::failSetUp(const SimpleDataPtr& entry, const std::shared_ptr<CutOutChain>& chain,
                                const JobReport& refusal)
{
    state_._hVC = nullptr;
    if (chain)
        deletePartFiles(*chain);
    state_.cutOut = nullptr;
    state_._convertstart = false;
    state_._currentConvertPath.clear();
    // As a cancel of the batch, then the file's own "Fail".
    emit stopped();
    setFailure(entry, JobEnd::Failed, refusal);
}

void ConversionQueue::cancel()
{
    if (!state_._convertstart)
        return;
    if (state_._exportTimer) {
        stopTimer(state_._exportTimer);
        if (!state_._hVC || state_._hVC->stop() < 0)
            return;  // the job runs on; the batch goes on when it ends
    }
    if (state_._exportJoinTimer) {
        stopTimer(state_._exportJoinTimer);
        if (!state_.joinHVC || state_.joinHVC->stop() < 0)
            return;
    }
    state_._convertstart = false;
    // A stopped job leaves no file; one that finished all the same deletes
    // its own when its end arrives. Nothing is deleted by name here: the
    // name may be another writer's by now.
    state_._currentConvertPath.clear();
    emit stopped();
}

void ConversionQueue::setStatus(const SimpleDataPtr& entry, ExportStatus status, const QString& failure)
{
    entry->exportStatus = status;
    entry->exportFailure = failure;
    emit statusChanged(entry);
}

void ConversionQueue::setFailure(const SimpleDataPtr& entry, JobEnd end, const JobReport& report)
{
    // Only the user's cancel stops a job: that is no failure, the row ends
    // empty. A job that failed on its own before the stop ended as Failed.
    if (end == JobEnd::Stopped) {
        setStatus(entry, ExportStatus::None);
        return;
    }
    const int32_t reason = report.failure;
    // A watermark picture or subtitle file that is gone is the cause a user
    // can act on, whatever the engine made of it.
    QString why = conversion::missingEditFilesText(*entry);
    if (why.isEmpty())
        why = conversion::failureText(reason, report.length);
    qCInfo(lcJobs, "%s: %s: %s (%s)", qPrintable(entry->path), qPrintable(exportStatusText(ExportStatus::Fail)),
          qPrintable(why), qPrintable(report.failureDetail));
    setStatus(entry, ExportStatus::Fail, why);
}

void ConversionQueue::deleteJobFile(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    if (QFile::remove(path))
        qCDebug(lcJobs, "删除文件成功");
    else
        qCDebug(lcJobs, "error:%s", qPrintable(path));
}

void ConversionQueue::stopForClosing()
{
    state_._convertstart = false;
    stopTimer(state_._exportTimer);
    stopTimer(state_._exportJoinTimer);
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
    if (state_.cutOut)
        deletePartFiles(*state_.cutOut);
    state_.cutOut = nullptr;
    state_._currentConvertPath.clear();
    state_.mergeOutputPath.clear();
}
