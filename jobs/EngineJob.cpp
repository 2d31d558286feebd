#include "jobs/EngineJob.h"

#include <QThreadPool>
#include <condition_variable>
#include <mutex>

namespace {
// Engine calls block for as long as a conversion lasts, so they never run on
// Qt's global pool: Qt's painting splits image scaling into tasks there and
// waits for them, and on a two-core machine two blocked calls would freeze
// the window. Each call gets a thread of its own, never a queue.
QThreadPool& jobPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(64);
        return p;
    }();
    return *pool;
}
}  // namespace

struct EngineJob::Task {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;  // guarded by mutex
    JobReport report;       // guarded by mutex
};

EngineJob::EngineJob(std::shared_ptr<Calls> calls, QString outputPath, QObject* parent)
    : QObject(parent), calls_(std::move(calls)), task_(std::make_shared<Task>()), outputPath_(std::move(outputPath))
{
}

EngineJob::~EngineJob()
{
    if (!started_)
        return;
    if (!ended_)
        calls_->stop();
    // The task posts its result to this object before it finishes; once it
    // has, ~QObject drops that undelivered result with the object.
    std::unique_lock lock(task_->mutex);
    task_->done.wait(lock, [this] { return task_->finished; });
}

void EngineJob::start()
{
    if (started_)
        return;
    started_ = true;
    jobPool().start([this, calls = calls_, task = task_]() mutable {
        const int32_t result = calls->start();
        JobReport report = calls->report();
        calls.reset();  // the job's own reference closes the engine's job, on the job's thread
        {
            std::lock_guard lock(task->mutex);
            task->report = std::move(report);
        }
        QMetaObject::invokeMethod(
            this, [this, result] { deliver(result); }, Qt::QueuedConnection);
        std::lock_guard lock(task->mutex);
        task->finished = true;
        task->done.notify_all();
    });
}

void EngineJob::runInBackground(std::function<void()> call) { jobPool().start(std::move(call)); }

void EngineJob::waitForAllCalls() { jobPool().waitForDone(); }

bool EngineJob::anyCallRunning() { return jobPool().activeThreadCount() > 0; }

JobReport EngineJob::report() const
{
    std::lock_guard lock(task_->mutex);
    return task_->report;
}

int32_t EngineJob::stop() { return calls_ ? calls_->stop() : -1; }

double EngineJob::progress() const { return calls_ ? calls_->progress() : -1; }

void EngineJob::deliver(int32_t result)
{
    ended_ = true;
    const JobEnd end = calls_->judge(result);
    calls_.reset();  // closes the engine's job before anyone hears of its end
    emit ended(end, result);
}
