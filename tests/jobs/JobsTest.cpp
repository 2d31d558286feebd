// The job classes without any window, against the recording stand-in of the
// engine's job calls: what they tell the engine, and that each started job
// ends exactly once, as finished, stopped or failed, on the owner's thread.
#include "conversion/FakeMediaCore.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "jobs/ConversionJob.h"
#include "jobs/JoinJob.h"

#include <QDir>
#include <atomic>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {
// Records each ended signal: its kind, the engine's result code, and the thread the handler ran
// on. A connection without a context object runs the handler on the emitting thread, so the thread
// list shows where the job emitted.
struct Ends {
    QList<JobEnd> ends;
    QList<int32_t> results;
    QList<QThread*> threads;
    void listen(EngineJob* job)
    {
        // The handler captures this, so the Ends must still exist whenever the job can emit.
        QObject::connect(job, &EngineJob::ended, [this](JobEnd end, int32_t result) {
            ends << end;
            results << result;
            threads << QThread::currentThread();
        });
    }
};

// Members are destroyed in reverse order, so the owner, which parents every job created here, goes
// before the temporary folder is removed.
struct Jobs : ::testing::Test {
    QTemporaryDir folder;
    QObject owner;
    std::shared_ptr<SimpleData> entry = std::make_shared<SimpleData>();
    TargetSettings settings;

    void SetUp() override
    {
        // Clears the fake engine's recorded calls, script and open-job count, so nothing carries
        // over between tests.
        fakeengine::reset();
        entry->name = "clip.mov";
        entry->path = folder.filePath("clip.mov");
        entry->sourceData.width = 320;
        entry->sourceData.height = 240;
        entry->sourceData.extension = "mp4";
    }
    void TearDown() override
    {
        // Switching back to automatic and releasing up to ten held starts unblocks any call a
        // failed test left waiting. Waiting for all calls then keeps a background call from
        // outliving the fixture.
        fakeengine::script().automatic = true;
        for (int i = 0; i < 10; ++i)
            fakeengine::release();
        EngineJob::waitForAllCalls();
    }
    // Defaults to converting the whole file into "out.mp4" in the temporary folder.
    ConversionJob* convert(int part = conversion::kWholeFile)
    {
        return ConversionJob::create({*entry, settings, part, folder.filePath("out.mp4")}, &owner);
    }
};
}  // namespace

TEST_F(Jobs, ConversionIsSetUpInOrderAndClosedWhenItEnds)
{
    // The surrounding spaces are expected to be trimmed before the codec reaches the engine.
    settings._vcodecSelectTitle = " h264 ";
    settings._resolutionSelectTitle = "640x360";
    // A quarter turn swaps the asked size, so 640x360 is told as 360,640 in the expected calls.
    entry->convertRateAngle = -90;
    entry->cutTimeRange_start = 1000000;
    entry->cutTimeRange_stop = 3000000;
    ConversionJob* job = convert();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->outputPath(), folder.filePath("out.mp4"));
    // All set-up calls are made inside create, in this fixed order, before anything is started.
    EXPECT_EQ(fakeengine::takeCalls(),
              QStringList({"Create", "SetInputMedia(" + entry->path + ")", "SetVcodec(h264)",
                           "SetVideoFrameSize(360,640)", "AdjustBCS(0,0,0)", "SetCutTime(1000000,3000000)", "HFlip(0)",
                           "VFlip(0)", "SetRotateAngle(-90)", "SetOutputPath(" + folder.filePath("out.mp4") + ")"}));
    Ends heard;
    heard.listen(job);
    job->start();
    EXPECT_TRUE(heard.ends.isEmpty());  // told later, never from inside start
    ASSERT_TRUE(waitFor([&] { return !heard.ends.isEmpty(); }));
    // Waiting a little longer gives a second, late end time to arrive, so the check below would
    // see it.
    settle(50);
    EXPECT_EQ(heard.ends, QList<JobEnd>({JobEnd::Finished}));
    // The fake reports 1 for a finished conversion.
    EXPECT_EQ(heard.results, QList<int32_t>({1}));
    EXPECT_EQ(heard.threads.first(), QThread::currentThread());
    // The engine's job is closed right after its Start ends.
    EXPECT_EQ(fakeengine::takeCalls(), QStringList({"Start", "Close"}));
    EXPECT_EQ(fakeengine::openJobs(), 0);
    EXPECT_FALSE(job->isRunning());
    // Once the job has ended, stop returns a negative value.
    EXPECT_LT(job->stop(), 0);  // nothing left to stop
    EXPECT_TRUE(QFile::exists(job->outputPath()));
}

TEST_F(Jobs, RefusedSetUpGivesNoJobAndLeavesNoHandleOpen)
{
    struct Case {
        const char* label;
        std::function<void(Jobs&)> arrange;
        QStringList calls;
    };
    const QString input = "SetInputMedia(" + entry->path + ")";
    const Case cases[] = {
        {"no job", [](Jobs&) { fakeengine::script().failCreate = true; }, {"Create"}},
        {"input refused", [](Jobs&) { fakeengine::script().inputResult = 0; }, {"Create", input, "Close"}},
        {"output refused",
         [](Jobs&) { fakeengine::script().outputResult = -1; },
         {"Create", input, "AdjustBCS(0,0,0)", "HFlip(0)", "VFlip(0)", "SetRotateAngle(0)",
          "SetVideoFrameSize(320,240)", "SetOutputPath(" + folder.filePath("out.mp4") + ")", "Close"}},
        {"subtitle path too long",
         [](Jobs& t) { t.entry->subtitleParam.subtitlePath = "/" + QString(300, 's'); },
         {"Create", input, "SetVideoFrameSize(320,240)", "Close"}},
    };
    // Each case resets the fake and clears the subtitle path, so the previous case's script or
    // long path cannot leak in.
    for (const Case& c : cases) {
        fakeengine::reset();
        entry->subtitleParam.subtitlePath.clear();
        c.arrange(*this);
        EXPECT_EQ(convert(), nullptr) << c.label;
        QStringList calls = fakeengine::calls();
        QStringList expected = c.calls;
        // Both lists are sorted, so only which calls were made is compared, not their order. The
        // order differs between refusal points, for instance in the "output refused" case.
        calls.sort();
        expected.sort();
        EXPECT_EQ(calls, expected) << c.label;
        // Every refusal after Create must close the engine's job. When Create itself fails there
        // is nothing to close.
        EXPECT_EQ(fakeengine::openJobs(), 0) << c.label;
    }
}

TEST_F(Jobs, EachStartedJobEndsOnceAsFinishedStoppedOrFailed)
{
    struct Case {
        const char* label;
        bool join;
        std::optional<int32_t> result;  // none: stopped while it runs
        JobEnd end;
    };
    // A conversion counts 1 as finished and 0 as failed, while a join counts 0 as finished.
    // Results are judged separately for each kind of job.
    const Case cases[] = {
        {"conversion done", false, 1, JobEnd::Finished},
        {"conversion failed", false, -1, JobEnd::Failed},
        {"conversion zero", false, 0, JobEnd::Failed},
        {"conversion stopped", false, std::nullopt, JobEnd::Stopped},
        {"join done", true, 0, JobEnd::Finished},
        {"join failed", true, -1, JobEnd::Failed},
        {"join stopped", true, std::nullopt, JobEnd::Stopped},
    };
    for (const Case& c : cases) {
        fakeengine::reset();
        // With automatic off, the fake holds each Start until release or stop, so the job is seen
        // running.
        fakeengine::script().automatic = false;
        EngineJob* job =
            c.join ? static_cast<EngineJob*>(JoinJob::create({}, folder.filePath("joined.mp4"), &owner)) : convert();
        ASSERT_TRUE(job) << c.label;
        Ends heard;
        heard.listen(job);
        job->start();
        job->start();  // a second start does nothing
        // Waits until the fake is holding the Start call.
        ASSERT_TRUE(fakeengine::waitForWaitingStart()) << c.label;
        EXPECT_TRUE(job->isRunning()) << c.label;
        EXPECT_GE(job->progress(), 0) << c.label;
        if (c.result)
            fakeengine::release(*c.result);
        else
            EXPECT_GE(job->stop(), 0) << c.label;
        ASSERT_TRUE(waitFor([&] { return !heard.ends.isEmpty(); })) << c.label;
        settle(30);
        EXPECT_EQ(heard.ends, QList<JobEnd>({c.end})) << c.label;
        // Exactly one Start or JoinStart despite the two start calls.
        EXPECT_EQ(fakeengine::calls().count("Start") + fakeengine::calls().count("JoinStart"), 1) << c.label;
        EXPECT_EQ(fakeengine::openJobs(), 0) << c.label;
        // An output file is expected after a finished end only.
        EXPECT_EQ(QFile::exists(job->outputPath()), c.end == JobEnd::Finished) << c.label;
        // Removes the output so the next case starts without it.
        QFile::remove(job->outputPath());
        delete job;
    }
}

TEST_F(Jobs, DestroyingARunningJobStopsItAndWaitsForIt)
{
    fakeengine::script().automatic = false;
    QPointer<ConversionJob> job = convert();
    ASSERT_TRUE(job);
    Ends heard;
    heard.listen(job);
    job->start();
    ASSERT_TRUE(fakeengine::waitForWaitingStart());
    delete job;  // returns only once the background call has: the engine's job is closed by then
    // From Start on, deleting the running job is expected to issue Stop and then Close.
    EXPECT_EQ(fakeengine::calls().mid(fakeengine::calls().indexOf("Start")), QStringList({"Start", "Stop", "Close"}));
    EXPECT_EQ(fakeengine::openJobs(), 0);
    settle(50);
    EXPECT_TRUE(heard.ends.isEmpty());  // an end no one owns is not told
}

TEST_F(Jobs, JoinTakesTheClipsTheEngineAcceptsAndTheFirstFrameSize)
{
    const QString a = folder.filePath("a.mp4"), b = folder.filePath("b.mp4"), c = folder.filePath("c.mp4");
    // Only a and c are created, so the fake refuses b.
    for (const QString& path : {a, c})
        QFile(path).open(QIODevice::WriteOnly);  // b is missing: the engine refuses it
    QList<int> added;
    // An empty pair means the clip has no known frame size. The added list receives the indexes
    // the engine accepted.
    JoinJob* join =
        JoinJob::create({{a, {}}, {b, {1280, 720}}, {c, {640, 360}}}, folder.filePath("all.mp4"), &owner, &added);
    ASSERT_TRUE(join);
    EXPECT_EQ(added, QList<int>({0, 2}));
    // All three clips are offered to the engine. The frame size comes from c, because a has none
    // and b, although it has 1280x720, was refused.
    EXPECT_EQ(fakeengine::takeCalls(),
              QStringList({"JoinCreate", "JoinSetOutputPath(" + folder.filePath("all.mp4") + ")",
                           "JoinAddMediaClip(" + a + ",0,0)", "JoinAddMediaClip(" + b + ",0,0)",
                           "JoinAddMediaClip(" + c + ",0,0)", "JoinSetVideoFrameSize(640,360)",
                           "JoinSetAudioCodec(copy)", "JoinSetVideoCodec(copy)"}));
    Ends heard;
    heard.listen(join);
    join->start();
    ASSERT_TRUE(waitFor([&] { return !heard.ends.isEmpty(); }));
    EXPECT_EQ(heard.ends, QList<JobEnd>({JobEnd::Finished}));
    EXPECT_EQ(fakeengine::takeCalls(), QStringList({"JoinStart", "JoinClose"}));

    // Clips without a frame size: none is told.
    fakeengine::reset();
    // Creating and deleting at once checks that an unstarted join is closed and tells no frame
    // size when no clip has one.
    delete JoinJob::create({{a, {}}, {c, {}}}, folder.filePath("parts.mp4"), &owner);
    EXPECT_TRUE(fakeengine::calls().filter("JoinSetVideoFrameSize").isEmpty());
    EXPECT_EQ(fakeengine::openJobs(), 0);  // a job never started closes when it goes
}

// A running engine call must leave Qt's global pool to Qt, which scales
// pictures for painting there and waits for it: with as few threads as a
// small machine has, a call held there froze the window for the whole job.
TEST_F(Jobs, RunningCallsLeaveQtsGlobalPoolFree)
{
    QThreadPool& global = *QThreadPool::globalInstance();
    const int threads = global.maxThreadCount();
    // With one global thread, an engine call held in Qt's pool would block the task started below.
    global.setMaxThreadCount(1);
    fakeengine::script().automatic = false;
    ConversionJob* job = convert();
    ASSERT_TRUE(job);
    job->start();
    ASSERT_TRUE(fakeengine::waitForWaitingStart());
    std::atomic<bool> ran = false;
    global.start([&ran] { ran = true; });
    // The task must run within two seconds while the start is still held.
    EXPECT_TRUE(waitFor([&] { return ran.load(); }, 2000));
    fakeengine::release();
    // Lets the held call end and the pool drain before the original thread count is put back.
    EngineJob::waitForAllCalls();
    global.waitForDone();
    global.setMaxThreadCount(threads);
}
