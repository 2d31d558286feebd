#pragma once
// What every engine job of the converter shares: it is set up on the GUI
// thread, runs its one blocking engine call on a thread of the jobs' own
// pool, and ends in exactly one of finished, stopped or failed, told by
// ended() on the thread that owns it (posted with a queued connection).
//
// The engine's handle is owned jointly by the job and its background task;
// the task lets go first, so the handle is closed on the job's thread, when
// the end is delivered. Destroying a job whose call still runs stops the
// call and waits for it: the call never outlives its job.
#include "jobs/ShortOutput.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

enum class JobEnd { Finished, Stopped, Failed };

// What kept a join's clips from being copied one after the other, as the
// engine names it.
struct ClipDifference {
    int32_t what = 0;    // a MEDIACORE_DIFFER_*; 0 when none
    int clip = 0;        // the clip that differs from the first, numbered from 1
    bool sound = false;  // it lies in the sound, not in the picture
    QString first;       // the first clip's value and that clip's, untranslated
    QString other;
};

// What the engine tells about a job whose call has returned.
struct JobReport {
    QString writtenPath;  // the file a finished job wrote: its output, or the
                          // next free name when another writer took that meanwhile
    int32_t failure = 0;  // a MEDIACORE_REASON_*; 0 when nothing failed
    QString failureDetail;  // the engine's own words, for the log
    // A join's, when it failed for clips that differ: every difference,
    // each later clip's against the first in clip order.
    QList<ClipDifference> differences = {};
    // A conversion's: what the file written holds against what was asked.
    conversion::WrittenLength length = {};
};

class EngineJob : public QObject {
    Q_OBJECT
public:
    ~EngineJob() override;

    // Runs the blocking call; a second call does nothing.
    void start();
    // Started and not ended yet.
    bool isRunning() const { return started_ && !ended_; }
    // Asks the running call to return soon; the engine's answer (below 0:
    // the job cannot be stopped and runs on, or it has ended).
    int32_t stop();
    // 0 to 100, never decreasing; below 0 when the engine has no job or the job has ended.
    double progress() const;
    // The file this job was told to write.
    const QString& outputPath() const { return outputPath_; }
    // What the engine told once the call returned (also before ended() is
    // delivered, once the call has returned); empty before.
    JobReport report() const;

    // Runs `call` on the jobs' pool: blocking work of the engine that is no
    // job (a folder's leftovers). waitForAllCalls waits for it too.
    static void runInBackground(std::function<void()> call);
    // Waits until no job's call runs any more.
    static void waitForAllCalls();
    static bool anyCallRunning();

    // The engine calls of one job kind.
    class Calls {
    public:
        virtual ~Calls() = default;
        // Blocks until the job ends; runs on a pool thread.
        virtual int32_t start() = 0;
        virtual int32_t stop() = 0;
        virtual double progress() = 0;
        virtual JobEnd judge(int32_t result) const = 0;
        // Read on the call's thread right after start() returned.
        virtual JobReport report() = 0;
    };

signals:
    // Once per started job; `result` is the engine's answer to the call.
    void ended(JobEnd end, int32_t result);

protected:
    EngineJob(std::shared_ptr<Calls> calls, QString outputPath, QObject* parent);

private:
    struct Task;
    void deliver(int32_t result);

    std::shared_ptr<Calls> calls_;  // shared with the background task; dropped at the end
    std::shared_ptr<Task> task_;    // tells the destructor when the task is done
    QString outputPath_;
    // GUI thread only.
    bool started_ = false;
    bool ended_ = false;
};
