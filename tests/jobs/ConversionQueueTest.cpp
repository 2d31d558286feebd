// The batch without any window, against the recording stand-in of the
// engine's job calls: what the queue tells by its signals, on its own thread,
// for entries it holds by identity, and which outputs its merge takes.
#include "conversion/FakeMediaCore.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "jobs/ConversionQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Every report of the queue as a line naming the entry, in the order told.
struct Heard {
    // Kept in step with lines: threads[i] is the thread that emitted the report in lines[i].
    QStringList lines;
    QList<QThread*> threads;
    void listen(ConversionQueue& queue)
    {
        // The connections below pass no context object, so each lambda runs in the emitting
        // thread, and that is the thread recorded.
        const auto note = [this](const QString& line) {
            lines << line;
            threads << QThread::currentThread();
        };
        QObject::connect(&queue, &ConversionQueue::started, [note] { note("started"); });
        QObject::connect(&queue, &ConversionQueue::statusChanged, [note](const SimpleDataPtr& e) {
            // The status is written as the integer of ExportStatus, the same form line() builds
            // for the expected lists.
            note(e->name + ": " + QString::number(int(e->exportStatus)));
        });
        QObject::connect(&queue, &ConversionQueue::joinStarted, [note](const SimpleDataPtr& e) { note(e->name + ": join"); });
        QObject::connect(&queue, &ConversionQueue::stopped, [note] { note("stopped"); });
        QObject::connect(&queue, &ConversionQueue::filesConverted, [note] { note("filesConverted"); });
        QObject::connect(&queue, &ConversionQueue::mergeStarted, [note] { note("mergeStarted"); });
        QObject::connect(&queue, &ConversionQueue::mergeEnded, [note](ConversionQueue::MergeEnd end, const QString&) {
            note("mergeEnded " + QString::number(int(end)));
        });
        QObject::connect(&queue, &ConversionQueue::finished, [note] { note("finished"); });
    }
};

QString line(const char* name, ExportStatus status)
{
    return QString::fromLatin1(name) + ": " + QString::number(int(status));
}

struct Queue : ::testing::Test {
    QTemporaryDir folder;
    ConversionQueue queue;
    Heard heard;

    void SetUp() override
    {
        fakeengine::reset();
        heard.listen(queue);
    }
    void TearDown() override
    {
        // Jobs that a test held back are let go, ten releases over, so they can end before the
        // queue is stopped for closing.
        fakeengine::script().automatic = true;
        for (int i = 0; i < 10; ++i)
            fakeengine::release();
        queue.stopForClosing();
    }
    SimpleDataPtr entry(const QString& name, bool cutOut = false)
    {
        auto e = std::make_shared<SimpleData>();
        e->name = name;
        // Inputs carry an "in-" prefix so they never share a name with outputs such as a.mp4 in
        // the same folder; opening the file for writing creates it empty.
        e->path = folder.filePath("in-" + name);
        QFile input(e->path);
        EXPECT_TRUE(input.open(QIODevice::WriteOnly));
        e->sourceData.exist = 1;
        e->sourceData.duration = 10;
        e->sourceData.width = 320;
        e->sourceData.height = 240;
        e->sourceData.extension = "mp4";
        if (cutOut) {
            // With the duration of 10 set above, this range lies in the middle of the file, so the
            // cut-out keeps a part before it and a part behind it.
            e->isTrimFanxuan = true;
            e->cutTimeRange_start = 2000000;
            e->cutTimeRange_stop = 4000000;
        }
        return e;
    }
    // True only once "finished" is the last report heard.
    bool over() const { return !heard.lines.isEmpty() && heard.lines.last() == "finished"; }
};
}  // namespace

TEST_F(Queue, EachFileIsToldByItsEntryInOrderAndTheBatchEndsOnce)
{
    const SimpleDataPtr whole = entry("a.mov"), cut = entry("b.mov", true);
    // The last value is false here, while the merge test passes true and expects mergeStarted.
    queue.start({{whole, cut}, folder.path(), false});
    ASSERT_TRUE(waitFor([&] { return over(); }));
    // Each entry is first told with status None before "started". The whole file is then told
    // Waiting and Finished. The cut-out is told Waiting and Finished once for each of its two
    // parts, then the join, then Finished for the entry.
    EXPECT_EQ(heard.lines,
              QStringList({line("a.mov", ExportStatus::None), line("b.mov", ExportStatus::None), "started",
                           line("a.mov", ExportStatus::Waiting), line("a.mov", ExportStatus::Finished),
                           // A cut-out: each part, then the join.
                           line("b.mov", ExportStatus::Waiting), line("b.mov", ExportStatus::Finished),
                           line("b.mov", ExportStatus::Waiting), line("b.mov", ExportStatus::Finished), "b.mov: join",
                           line("b.mov", ExportStatus::Finished), "filesConverted", "finished"}));
    for (QThread* thread : std::as_const(heard.threads))
        EXPECT_EQ(thread, QThread::currentThread());  // never from the pool's threads
    EXPECT_FALSE(queue.state()._convertstart);
    EXPECT_FALSE(queue.state()._hVC);
    EXPECT_TRUE(queue.state()._currentConvertPath.isEmpty());
    // The outputs stay, the cut-out's parts are gone.
    EXPECT_EQ(QDir(folder.path()).entryList({"*.mp4"}, QDir::Files, QDir::Name), QStringList({"a.mp4", "b.mp4"}));
    EXPECT_EQ(whole->exportPath, folder.filePath("a.mp4"));
    EXPECT_EQ(cut->exportPath, folder.filePath("b.mp4"));
}

TEST_F(Queue, TheMergeTakesTheFilesThatFinishedAndNoOther)
{
    // The second file fails: its status, not any text, keeps it out.
    fakeengine::script().startResults = {1, 0, 1};
    const SimpleDataPtr a = entry("a.mov"), b = entry("b.mov"), c = entry("c.mov");
    queue.start({{a, b, c}, folder.path(), true});
    ASSERT_TRUE(waitFor([&] { return over(); }));
    EXPECT_EQ(a->exportStatus, ExportStatus::Finished);
    EXPECT_EQ(b->exportStatus, ExportStatus::Fail);
    EXPECT_EQ(c->exportStatus, ExportStatus::Finished);
    QStringList clips;
    for (const QString& call : fakeengine::calls()) {
        if (call.startsWith("JoinAddMediaClip("))
            clips << call;
    }
    // Only the finished outputs reach the join, each with 0,0 as its other arguments.
    EXPECT_EQ(clips, QStringList({"JoinAddMediaClip(" + a->exportPath + ",0,0)",
                                  "JoinAddMediaClip(" + c->exportPath + ",0,0)"}));
    EXPECT_TRUE(heard.lines.contains("mergeStarted"));
    EXPECT_TRUE(heard.lines.contains("mergeEnded " + QString::number(int(ConversionQueue::MergeEnd::Merged))));
    // The merged outputs are deleted once the merged file exists.
    EXPECT_FALSE(QFile::exists(a->exportPath));
    EXPECT_FALSE(QFile::exists(c->exportPath));
}

TEST_F(Queue, CancelStopsTheJobAndNothingFollows)
{
    // With automatic off, jobs do not end until fakeengine::release is called, so a batch can be
    // caught mid-job.
    fakeengine::script().automatic = false;
    const SimpleDataPtr a = entry("a.mov"), b = entry("b.mov");
    queue.start({{a, b}, folder.path(), true});
    ASSERT_TRUE(fakeengine::waitForWaitingStart());
    // cancel acts at once: by the time it returns, the batch is off and "stopped" is the last
    // report.
    queue.cancel();
    EXPECT_FALSE(queue.state()._convertstart);
    EXPECT_EQ(heard.lines.last(), "stopped");
    ASSERT_TRUE(waitFor([] { return fakeengine::openJobs() == 0; }));
    settle(100);
    // b is never started, so its status stays None and no output is left.
    EXPECT_EQ(fakeengine::calls().count("Start"), 1);
    EXPECT_FALSE(heard.lines.contains("finished"));
    EXPECT_FALSE(heard.lines.contains("mergeStarted"));
    EXPECT_EQ(b->exportStatus, ExportStatus::None);
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.mp4"}, QDir::Files).isEmpty());
}

TEST_F(Queue, AJobEndingAfterItsBatchWasCancelledLeavesTheNewBatchAlone)
{
    fakeengine::script().automatic = false;
    const SimpleDataPtr a = entry("a.mov");
    queue.start({{a}, folder.path(), false});
    ASSERT_TRUE(fakeengine::waitForWaitingStart());
    // With stop failing, the first cancel leaves the batch running; the second cancel ends it
    // without asking the engine again.
    fakeengine::script().stopResult = -1;  // the engine cannot stop: the old job runs on
    queue.cancel();
    EXPECT_TRUE(queue.state()._convertstart);
    queue.cancel();  // ends the batch without a stop call
    EXPECT_FALSE(queue.state()._convertstart);

    fakeengine::script().stopResult = 0;
    queue.start({{a}, folder.path(), false});
    // The second Start belongs to the new batch's job, while the old one is still held.
    ASSERT_TRUE(waitFor([] { return fakeengine::calls().count("Start") == 2; }));
    const ConversionJob* newJob = queue.state()._hVC;
    const QString newPath = queue.state()._currentConvertPath;
    ASSERT_TRUE(newJob);
    EXPECT_NE(newPath, folder.filePath("a.mp4"));  // the old job's name is not taken from it
    fakeengine::release(1);  // the old job ends now
    // processEvents lets the queue handle the old job's end before the state is checked; the new
    // job, its path, its timer and the running batch must stay untouched.
    ASSERT_TRUE(waitFor([] { return fakeengine::calls().count("Close") == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(queue.state()._hVC, newJob);
    EXPECT_EQ(queue.state()._currentConvertPath, newPath);
    EXPECT_TRUE(queue.state()._exportTimer);
    EXPECT_TRUE(queue.state()._convertstart);
    EXPECT_EQ(heard.lines.count("finished"), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("a.mp4")));  // the cancelled batch's output is deleted
    // This releases the new job, which ends the new batch once.
    fakeengine::release(1);
    ASSERT_TRUE(waitFor([&] { return over(); }));
    EXPECT_EQ(heard.lines.count("finished"), 1);
    EXPECT_EQ(a->exportStatus, ExportStatus::Finished);
    EXPECT_TRUE(QFile::exists(newPath));
}

TEST_F(Queue, AVanishedInputStopsTheBatchAndIsToldOnce)
{
    const SimpleDataPtr a = entry("a.mov"), b = entry("b.mov");
    QFile::remove(b->path);
    QStringList vanished;
    QObject::connect(&queue, &ConversionQueue::inputVanished,
                     [&](const SimpleDataPtr& e, const QString& path) { vanished << e->name + " " + path; });
    queue.start({{a, b}, folder.path(), true});
    ASSERT_TRUE(waitFor([&] { return !vanished.isEmpty(); }));
    settle(100);
    // The vanished input is told once, with its entry and path. a had already finished, b never
    // started, and no merge or "finished" follows.
    EXPECT_EQ(vanished, QStringList({"b.mov " + b->path}));
    EXPECT_FALSE(queue.state()._convertstart);
    EXPECT_EQ(a->exportStatus, ExportStatus::Finished);
    EXPECT_FALSE(heard.lines.contains("finished"));
    EXPECT_FALSE(heard.lines.contains("mergeStarted"));
    EXPECT_EQ(fakeengine::calls().count("Start"), 1);
}
