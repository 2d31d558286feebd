#pragma once
// The batch conversion, knowing no window: the listed files in list order,
// one engine job at a time (a whole file, or a cut-out's two parts and their
// join), then, when the batch asks for it, the merge of the outputs that
// finished into one file (ConversionQueue.cpp, +CutOut.cpp, +Merge.cpp).
//
// Entries are held by identity, never by a row number. The queue writes an
// entry's status and output paths and nothing else; what rows, buttons and
// alerts show is told by the signals below, emitted on the queue's thread at
// the moment it happens. A job is set up on that thread, runs its one
// blocking call on the jobs' pool, a 0.2-second timer polls its progress,
// and its end, back on that thread, tells the status and starts what comes
// next.
//
// Each job keeps the number of the batch that started it, so an end that
// arrives after its batch was cancelled (also when a new batch runs
// meanwhile) touches nothing but its own entry and its own files. Output
// names exist nowhere yet when they are chosen, and the only files the
// queue ever deletes are those its own jobs wrote.
#include "jobs/ConversionJob.h"
#include "jobs/ConversionRules.h"
#include "jobs/JoinJob.h"
#include "jobs/OutputNames.h"
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

class ConversionQueue : public QObject {
    Q_OBJECT
public:
    // What one batch converts.
    struct Batch {
        FileList entries;      // in list order; the list stays as it is while the batch runs
        QString outputFolder;  // one that takes new files
        bool merge = false;    // merge the finished outputs after the last file (two entries or more)
    };

    // How a merge that started ended. Fewer than two finished outputs start
    // none: each output stays as it is.
    enum class MergeEnd {
        Merged,     // the merged file exists; the outputs in it are deleted
        Cancelled,  // every output stays, no merged file
        Failed,     // every output stays, no merged file; the reason tells why
    };

    // One cut-out's own files and how its parts went: whatever ends the
    // chain deletes the part files its jobs wrote, and nothing else.
    struct CutOutChain {
        conversion::CutOutPlan plan;    // the parts that hold footage
        conversion::CutOutPaths paths;  // named when the first part is set up
        QSet<QString> made;             // part files a job of this chain wrote
        bool partFailed = false;        // footage of a part is missing
        JobReport failure;              // why the first part that failed did
        // What the part before the cut holds, once it ended.
        conversion::WrittenLength before;
        // One part alone is the output; two are joined.
        bool single() const { return plan.parts() == 1; }
    };

    // The batch's state; all of it belongs to the queue's thread.
    struct State {
        bool _convertstart = false;         // a batch runs (not while its merge runs)
        quint64 batch = 0;                  // number of the latest batch; jobs keep the one that started them
        QPointer<ConversionJob> _hVC;       // the running conversion job (a whole file or a cut-out's part)
        QPointer<JoinJob> joinHVC;          // the running join (cut-out or merge)
        QPointer<QTimer> _exportTimer;      // progress poll of a conversion
        QPointer<QTimer> _exportJoinTimer;  // progress poll of a cut-out's join
        int32_t _convertProgress = 0;       // the last percentage polled, of the running job
        QString _currentConvertPath;        // the file the running job writes; empty when none
        std::shared_ptr<CutOutChain> cutOut;  // the running cut-out, whose part files a close deletes
        bool mergeCancelled = false;
        QString mergeOutputPath;  // the merged file being written; empty when no merge runs
    };

    explicit ConversionQueue(QObject* parent = nullptr);
    // Jobs still running are stopped and waited for (EngineJob); nothing is told.
    ~ConversionQueue() override;

    // Jobs read the target settings into `working` (which must outlive the
    // queue) instead of a copy of their own, so that a window and its jobs
    // hold them once.
    void shareSettings(TargetSettings& working) { settings_ = &working; }

    // Starts `batch` when none runs: every entry's status is cleared, then
    // its first file is converted. An empty batch starts nothing.
    void start(Batch batch);
    // Cancels the running batch: the running job or join is asked to stop.
    // When the engine cannot stop it, the cancel is abandoned and the batch
    // goes on once it ends; cancelling again then ends the batch without a
    // stop call. A job that ends after its batch was cancelled deletes its
    // own output.
    void cancel();
    // The owner is going: stops whatever runs (a conversion, a part, a join,
    // the merge), waits for its background call and deletes every partly
    // written file; nothing is told.
    void stopForClosing();

    // The merge's percentage for its progress sheet, whole numbers (below 0
    // when no merge runs), and its cancel: the engine's stop result.
    float mergeProgress();
    int32_t cancelMerge();

    const State& state() const { return state_; }

signals:
    // A batch started (statuses already cleared).
    void started();
    // The batch came to `entry`, before anything of it was checked.
    void entryReached(const SimpleDataPtr& entry);
    // A job for `entry` is being set up: its row is the one to follow.
    void entryStarted(const SimpleDataPtr& entry);
    // `entry`'s exportStatus and exportFailure changed.
    void statusChanged(const SimpleDataPtr& entry);
    // `entry`'s cut-out parts are being joined (its own status stays).
    void joinStarted(const SimpleDataPtr& entry);
    // The running job of `entry` is at `percent` (0 to 100).
    void progressChanged(const SimpleDataPtr& entry, int32_t percent);
    // The job of `entry` ended: its progress is over.
    void progressEnded(const SimpleDataPtr& entry);
    // The batch reached `entry` and found no file at its `path`: the batch
    // has stopped, and nothing else is told of it.
    void inputVanished(const SimpleDataPtr& entry, const QString& path);
    // The batch was cancelled, or stopped by a job that could not be set up
    // (that file's "Fail" and its reason follow); no merge follows.
    void stopped();
    // The last file ended; a merge may follow, then finished().
    void filesConverted();
    // The merge's join runs (not when fewer than two outputs finished).
    void mergeStarted();
    // The merge is over; `why` tells a Failed one's cause in the user's words.
    void mergeEnded(ConversionQueue::MergeEnd end, const QString& why);
    // The batch and its merge are over.
    void finished();

private:
    // What a conversion job's end needs to carry on the chain.
    struct PartJob {
        quint64 batch = 0;
        SimpleDataPtr entry;
        qint64 row = 0;                      // the entry's index in the batch
        int part = conversion::kWholeFile;  // or a cut-out's part
        std::shared_ptr<CutOutChain> chain;  // a cut-out's parts only
    };

    bool batchRuns(quint64 batch) const { return state_._convertstart && state_.batch == batch; }
    // The batch's entry at `row`: the whole file, or the first part of its cut-out.
    void convertFile(qint64 row);
    // Converts the batch's entry at `row` as a whole.
    void exportFile(qint64 row);
    // Part `index` (0 before the cut range, 1 behind it) of a cut-out.
    void exportFileFanxuan(qint64 row, int32_t index);
    // One conversion job (the whole file, or part 0 or 1 of a cut-out).
    void runConversionJob(qint64 row, int part);
    // The job for `entry`'s `part` with its output named; null when the engine refuses it.
    ConversionJob* setUpConversionJob(SimpleData& entry, int part, const std::shared_ptr<CutOutChain>& chain,
                                      JobReport& refusal);
    // Outputs promised to jobs that have not ended, which a new name must not
    // take even before their files exist (a cancelled job that cannot stop runs on).
    QSet<QString> pathsInUse() const;
    void conversionJobEnded(ConversionJob* ended, const PartJob& job, JobEnd end);
    // True when the finished job's output holds markedly less than asked
    // (ShortOutput.h); `report` then tells it. The file is kept as written.
    // A cut-out's joined parts count together, once the last has ended.
    bool endedShort(const PartJob& job, JobReport& report);
    // The file a finished job really wrote becomes the entry's (or its chain's) path.
    void tookWrittenPath(const PartJob& job, const QString& written);
    // The input is gone at its turn: the batch stops and says so.
    void inputGone(const SimpleDataPtr& entry);
    // A cut-out whose range leaves no footage: the file fails, the batch goes on.
    void nothingLeftAfterCut(const SimpleDataPtr& entry, qint64 row);
    // A job could not be set up: the batch stops and the file fails.
    void failSetUp(const SimpleDataPtr& entry, const std::shared_ptr<CutOutChain>& chain, const JobReport& refusal);
    // The next file after `row`, or the batch's finish after the last.
    void exportNextFile(qint64 row);
    void finishBatch();

    // A join of `clips` into `output` as the running join; the set-up the cut-out and the merge share.
    JoinJob* setUpJoin(const QList<JoinJob::Clip>& clips, const QString& output, QList<int>* added = nullptr);
    void cutOutJoin(const PartJob& job);
    void cutOutJoinEnded(JoinJob* join, const PartJob& job, JobEnd end, int32_t result);
    void deletePartFiles(const CutOutChain& chain);

    // Joins every finished output of the batch into one time-stamped file.
    void convertJoinVideo();
    void mergeOutputs();
    void mergeJobEnded(JoinJob* join, const QList<SimpleDataPtr>& added, JobEnd end, int32_t result);

    // Progress polls of the running conversion and of a cut-out's join.
    void convertGetProgress(const SimpleDataPtr& entry);
    void convertJoinGetProgress_one(const SimpleDataPtr& entry);
    void showJobProgress(const SimpleDataPtr& entry, EngineJob* job);
    // A repeating 0.2-second poll.
    QTimer* startProgressTimer(std::function<void()> poll);
    static void stopTimer(QPointer<QTimer>& timer);

    // The entry's status, and why it failed, told to whoever shows it.
    void setStatus(const SimpleDataPtr& entry, ExportStatus status, const QString& failure = QString());
    // "Fail" with its reason in the user's words, also in the log; a job the
    // cancel stopped leaves its entry's status empty instead.
    void setFailure(const SimpleDataPtr& entry, JobEnd end, const JobReport& report);
    // Removes a file a job of this queue wrote, when it is there.
    static void deleteJobFile(const QString& path);

    State state_;
    Batch batch_;  // the running batch, or the last one
    // Read afresh from the user defaults for every job, into the owner's
    // working copy when it shares one; the merge takes the extension the
    // last job read.
    TargetSettings ownSettings_;
    TargetSettings* settings_ = &ownSettings_;
};
