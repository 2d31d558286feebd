// Adding files while the window stays usable: probes run off the interface
// thread, rows arrive in the order the files were given, the pointer shows
// that work goes on, and a batch asked for meanwhile waits for the last file.
// One file is held back in its probe, as a slow disk would, so that what the
// window does meanwhile can be seen.
#include "app/FileProbe.h"
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "app/FileTableView.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"

#include <QElapsedTimer>
#include <QTimer>
#include <future>

namespace {

// Holds the probe of files named "slow..." until released; released at the
// latest when the test ends, so that no probe outlives it.
struct HeldProbe {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool done = false;

    std::function<probe::ProbedFile(const QString&)> probe() const
    {
        return [released = released](const QString& path) {
            if (path.contains(QLatin1String("/slow")))
                released.wait();
            return probe::probeFile(path);
        };
    }
    void letGo()
    {
        if (!std::exchange(done, true))
            release.set_value();
    }
    ~HeldProbe() { letGo(); }
};

struct AddingFiles : MainWindowFixture {
    HeldProbe held;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        view->adding->setProbe(held.probe());
    }
    void TearDown() override
    {
        held.letGo();
        MainWindowFixture::TearDown();
    }
    QString convertTitle() const { return view->bottomBar->state()._convertStartBtn->text(); }
};

}  // namespace

TEST_F(AddingFiles, RowsArriveInOrderWhileTheWindowAnswersAndAWaitingBatchTakesThemAll)
{
    useOutputFolder();
    const QString source = fixtures::h264AacMp4();
    const QString a = copy(source, "a.mp4");
    const QString slow = copy(source, "slow.mp4");
    const QString b = copy(source, "b.mp4");
    view->dragDropView(insides::dropArea(view), {a, slow, b});
    // The call returns at once: nothing is probed on this thread.
    EXPECT_TRUE(view->adding->isAddingFiles());
    EXPECT_TRUE(listedNames().isEmpty());

    // The first row comes; the one behind the held file waits for it.
    ASSERT_TRUE(waitFor([&] { return !listedNames().isEmpty(); }));
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.elapsed());
        sinceTick.restart();
    });
    sinceTick.start();
    heartbeat.start(5);
    settle(600);
    heartbeat.stop();
    EXPECT_EQ(listedNames(), QStringList{"a.mp4"});
    EXPECT_EQ(view->numberOfRowsInTableView(), 1);
    EXPECT_LT(longestGap, 300);
    // Work that lasts shows on the pointer.
    EXPECT_EQ(view->cursor().shape(), Qt::BusyCursor);

    // Files given meanwhile come after, a file on its way is not taken twice.
    const QString c = copy(source, "c.mp4");
    view->dragDropView(insides::dropArea(view), {b, c, c});

    // Convert pressed meanwhile: the batch waits, and the button says it can be taken back.
    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    EXPECT_FALSE(view->batchRuns());
    EXPECT_EQ(convertTitle(), mainText("Convert Cancle"));

    held.letGo();
    ASSERT_TRUE(waitFor([&] { return view->batchRuns(); }, 30000));
    EXPECT_EQ(listedNames(), QStringList({"a.mp4", "slow.mp4", "b.mp4", "c.mp4"}));
    EXPECT_FALSE(view->adding->isAddingFiles());
    EXPECT_NE(view->cursor().shape(), Qt::BusyCursor);
    // The batch took every file: each ends finished.
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 180000));
    for (const SimpleDataPtr& entry : view->files->entries())
        EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << entry->name.toStdString();
}

TEST_F(AddingFiles, ASecondPressTakesTheWaitingBatchBack)
{
    const QString source = fixtures::h264AacMp4();
    addThroughPanel({copy(source, "a.mp4")});
    dialogs.openAnswers.enqueue({copy(source, "slow.mp4")});
    view->actionAddFile();
    ASSERT_TRUE(view->adding->isAddingFiles());
    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    EXPECT_EQ(convertTitle(), mainText("Convert Cancle"));
    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    EXPECT_EQ(convertTitle(), mainText("Convert ALL"));
    held.letGo();
    waitForAdding();
    settle(100);
    EXPECT_EQ(listedNames(), QStringList({"a.mp4", "slow.mp4"}));
    EXPECT_FALSE(view->batchRuns());
    EXPECT_EQ(view->bottomBar->state()._convertStartBtn->buttonState(), ZQButton::Normal);
    EXPECT_EQ(convertTitle(), mainText("Convert ALL"));
}

TEST_F(AddingFiles, ClosingTheWindowWhileFilesComeInLeavesNothingBehind)
{
    // The probes not started are dropped, those running end with the window,
    // and no result reaches a window that is gone.
    const QString source = fixtures::h264AacMp4();
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << copy(source, QStringLiteral("clip%1.mp4").arg(i));
    view->addFile(paths);
    ASSERT_TRUE(view->adding->isAddingFiles());
    controller.reset();
    view = nullptr;
    // Results posted before the window went are dropped with it.
    settle(300);
}
