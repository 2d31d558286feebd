// The batch, the cut-out export and the merge against the recording engine
// stand-in: call order, guards, statuses, cancels at every stage and
// completions that arrive after their batch was cancelled.
#include "FakeMediaCore.h"
#include "app/MainWindowFixture.h"
#include "app/MergeSheet.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "foundation/MainStrings.h"
#include "controls/MergeButton.h"
#include "controls/ImageView.h"
#include "controls/NSProgressView.h"
#include "foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include "jobs/EngineJob.h"
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Fixture for every test here: a freshly reset fake engine, the window from MainWindowFixture, an
// output folder in `out`, and no stored target settings. Each file therefore converts to its own
// format unless a test stores one.
struct Batch : MainWindowFixture {
    // The folder the batch writes into. Tests compare its listing, or the paths the engine
    // recorded, against it; NamesFromTheUserAreNeverUsedAsFormats points it elsewhere.
    QString out;

    void SetUp() override
    {
        // Clears the fake engine's script and call record before the window is built, so no call
        // from an earlier test is counted.
        fakeengine::reset();
        MainWindowFixture::SetUp();
        out = useOutputFolder();
        // No target settings: each file keeps what it is, unless a test sets one.
        for (const TargetSettingInfo& setting : kTargetSettings)
            UserDefaults::remove(setting.key);
    }
    void TearDown() override
    {
        // Lets the fake engine end jobs by itself and hands out ten releases, so a job a test left
        // waiting can end before waitForAllCalls is reached.
        fakeengine::script().automatic = true;
        for (int i = 0; i < 10; ++i)
            fakeengine::release();
        // The window is torn down only after every engine call has returned.
        EngineJob::waitForAllCalls();
        MainWindowFixture::TearDown();
    }
    // Copies the h264/AAC fixture under `name`, adds it through the panel and returns the last
    // list entry, which is the one just added. The copy's name decides the output name.
    SimpleDataPtr add(const QString& name)
    {
        addThroughPanel({copy(fixtures::h264AacMp4(), name)});
        return view->files->entries().last();
    }
    // Two files converted, then a merge whose engine job waits.
    bool startMergeThatWaits()
    {
        add("a.mp4");
        add("b.mp4");
        view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
        // Start calls are counted from 0, so 2 is the third start: the merge that follows the two
        // conversions.
        fakeengine::script().blockingStarts = {2};
        view->convertStartButtonAction();
        // Returns false if the merge never reached its waiting start within the wait, so callers
        // can ASSERT on it.
        return waitFor([] { return fakeengine::waitForWaitingStart(10); });
    }
    // A 10-second file to mp4 whose range from `start` to `stop` (microseconds) is cut out.
    SimpleDataPtr addCutOut(const QString& name, qint64 start = 2000000, qint64 stop = 4000000)
    {
        // With a duration of 10 s and the default range of 2 s to 4 s, the kept parts are 0 to 2 s
        // and 4 s to 10 s. Times are in microseconds.
        SimpleDataPtr entry = add(name);
        // Marks the range as cut out rather than kept; without it only SetCutTime(start,stop)
        // would be handed over.
        entry->isTrimFanxuan = true;
        // Fixes the target format, so the parts and the joined output are all .mp4.
        UserDefaults::setString("extNameSelectTitle", "mp4");
        entry->sourceData.duration = 10.0f;
        entry->sourceData.fps = 25;
        entry->cutTimeRange_start = start;
        entry->cutTimeRange_stop = stop;
        return entry;
    }
    QString rowStatus(const SimpleDataPtr& entry)
    {
        // Queued model updates must reach the row before its label is read.
        QCoreApplication::processEvents();
        CustomTableCellView* row = insides::shownRow(view, entry);
        // A row that is not shown yields "<no row>", which fails any status comparison visibly
        // instead of dereferencing null.
        return row ? row->exportStatuesLabel()->text() : QStringLiteral("<no row>");
    }
    // True once the window reports no batch running; most tests wait on it before checking calls.
    bool idle() const { return !view->batchRuns(); }
    QStringList outputs() const { return QDir(out).entryList(QDir::Files, QDir::Name); }
    // Keeps the calls named exactly `name`, with or without an argument list.
    QStringList callsNamed(const QStringList& calls, const QString& name) const
    {
        // Anchored at both ends of the name, so "Start" matches "Start" and "Start(...)" but not
        // "JoinStart", and "SetCutTime" would not match a longer name that begins with it.
        return calls.filter(QRegularExpression("^" + QRegularExpression::escape(name) + "(\\(|$)"));
    }
};
}  // namespace

TEST_F(Batch, FullyEditedEntryHandsTheEngineEverythingInOrder)
{
    SimpleDataPtr entry = add("clip.mov");
    entry->sourceData.angle = 90;
    entry->convertRateAngle = 270;
    entry->effectTypes = {3, 7};
    entry->brightness = 10;
    entry->contrast = -20;
    entry->saturation = 30;
    entry->cutTimeRange_start = 500000;
    entry->cutTimeRange_stop = 2500000;
    entry->clipRect = QRectF(10, 10, 100, 100);
    entry->convertCropSize = {10, 20, 30, 40};
    entry->hFlip = 1;
    entry->subtitleParam.subtitlePath = "/tmp/cues.srt";
    entry->waterParam.waterType = WaterParam::Text;
    entry->waterParam.waterRect = QRectF(1, 1, 50, 20);
    entry->waterParam.waterPercentClipRect = QRectF(0.25, 0.25, 0.5, 0.25);
    entry->waterParam.waterText = "mark";
    UserDefaults::setString("extNameSelectTitle", "mp4");
    UserDefaults::setString("vcodecSelectTitle", " h264 ");
    UserDefaults::setString("resolutionSelectTitle", "1280x720");
    UserDefaults::setString("framerateSelectTitle", "30");
    UserDefaults::setString("bitateSelectTitle", "2500.7");
    UserDefaults::setString("acodecSelectTitle", "aac");
    UserDefaults::setString("abitateSelectTitle", "128");
    UserDefaults::setString("achannelSelectTitle", "2(Stereo)");
    UserDefaults::setString("asamplerateSelectTitle", "48000");

    // Every engine call for this one entry is recorded in order; the expected list below fixes
    // that order.
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    const QString input = entry->path;
    const QString output = out + "/clip.mp4";
    // The expected list shows that the codec arrives trimmed of its spaces and that 2500.7 arrives
    // as 2500, cut rather than rounded. It also shows the 1280x720 setting handed over as 720,1280
    // for this rotated entry, a rotation of 360 that matches 90 and 270 added, and VFlip(0)
    // although no vertical flip was set.
    EXPECT_EQ(fakeengine::calls(), QStringList({"Create",
                                                "SetInputMedia(" + input + ")",
                                                "SetVcodec(h264)",
                                                "SetVideoFrameSize(720,1280)",
                                                "SetVideoBitrate(2500)",
                                                "SetVideoFps(30)",
                                                "SetAcodec(aac)",
                                                "SetAudioBitrate(128)",
                                                "SetAudioEncodeContext(2,48000)",
                                                "SetSubtitle(/tmp/cues.srt,-1,30,1,ffffff00,ffffff00)",
                                                "AddImageEffect(3)",
                                                "AddImageEffect(7)",
                                                "AdjustBCS(10,-20,30)",
                                                "SetCutTime(500000,2500000)",
                                                "SetCropSize(10,20,30,40)",
                                                "HFlip(1)",
                                                "VFlip(0)",
                                                "SetRotateAngle(360)",
                                                "SetDrawTextCallback(set)",
                                                "AddTextWatermask(mark,Tahoma,34,0000ff00,0,60,80,180,160)",
                                                "SetOutputPath(" + output + ")",
                                                "Start",
                                                "Close"}));
    // Both the entry and its shown row must report Finished, and `exportPath` must hold the path
    // that was handed to SetOutputPath.
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
    EXPECT_EQ(rowStatus(entry), mainText("Finished"));
    EXPECT_EQ(entry->exportPath, output);
    // No engine job is left open once Close has run.
    EXPECT_EQ(fakeengine::openJobs(), 0);
}

TEST_F(Batch, AbsentOrBlankSettingsAreNotHandedOver)
{
    SimpleDataPtr entry = add("plain.mp4");
    // Settings that hold only a space count as absent, like settings never stored.
    UserDefaults::setString("acodecSelectTitle", " ");
    UserDefaults::setString("achannelSelectTitle", " ");
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    const QStringList calls = fakeengine::calls();
    // None of these calls may appear when their setting or edit is missing.
    for (const char* name :
         {"SetVcodec", "SetVideoBitrate", "SetVideoFps", "SetAcodec", "SetAudioBitrate", "SetAudioEncodeContext",
          "SetSubtitle", "AddImageEffect", "SetCutTime", "SetCropSize", "AddImageWatermask", "AddTextWatermask"})
        EXPECT_TRUE(callsNamed(calls, QLatin1String(name)).isEmpty()) << name;
    // Frame size, BCS and rotation are handed over even when nothing was set: 320,240 from the
    // source, zeros and an angle of 0.
    EXPECT_EQ(callsNamed(calls, "SetVideoFrameSize"), QStringList({"SetVideoFrameSize(320,240)"}));
    EXPECT_EQ(callsNamed(calls, "AdjustBCS"), QStringList({"AdjustBCS(0,0,0)"}));
    EXPECT_EQ(callsNamed(calls, "SetRotateAngle"), QStringList({"SetRotateAngle(0)"}));
    EXPECT_EQ(callsNamed(calls, "SetOutputPath"), QStringList({"SetOutputPath(" + out + "/plain.mp4)"}));
}

TEST_F(Batch, FilesRunInOrderWithUniqueOutputNames)
{
    // A file the user already has with clip.mp4's name forces the first output to take the next
    // free name.
    QFile(out + "/clip.mp4").open(QIODevice::WriteOnly);  // a file the user already has
    SimpleDataPtr first = add("clip.mp4");
    SimpleDataPtr second = add("other.mp4");
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    const QStringList outputsSet = callsNamed(fakeengine::calls(), "SetOutputPath");
    // Outputs are set in the order the files were added; only the clashing name gets "(2)".
    EXPECT_EQ(outputsSet,
              QStringList({"SetOutputPath(" + out + "/clip(2).mp4)", "SetOutputPath(" + out + "/other.mp4)"}));
    EXPECT_EQ(first->exportStatues(), mainText("Finished"));
    EXPECT_EQ(second->exportStatues(), mainText("Finished"));
    // Once the batch ends, the current path is cleared and the export timer is gone.
    EXPECT_EQ(insides::queueState(view)._currentConvertPath, QString());
    EXPECT_FALSE(insides::queueState(view)._exportTimer);
}

TEST_F(Batch, CancelStopsTheJobAndStartsNothingElse)
{
    // With automatic off, each start waits until the test releases it.
    fakeengine::script().automatic = false;
    SimpleDataPtr first = add("a.mp4");
    SimpleDataPtr second = add("b.mp4");
    // Merging is selected so the test can show that a cancel also keeps the merge from starting.
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
    view->convertStartButtonAction();
    ASSERT_TRUE(fakeengine::waitForWaitingStart());
    // A running row shows "Waiting" beside its bar and waiting picture,
    // which stand where its edit button stood.
    EXPECT_EQ(rowStatus(first), mainText("Waiting"));
    CustomTableCellView* running = insides::shownRow(view, first);
    EXPECT_TRUE(running->progressView()->isVisible());
    EXPECT_TRUE(running->waitImageView()->isVisible());
    EXPECT_FALSE(running->editFilesBtn->isVisible());
    // The same button acts as cancel while a batch runs.
    view->convertStartButtonAction();  // cancel
    // The batch is idle right after the press, before the engine has ended the job.
    EXPECT_TRUE(idle());
    ASSERT_TRUE(waitFor([&] { return fakeengine::openJobs() == 0; }));
    const QStringList calls = fakeengine::calls();
    // Only the first file was ever created; the second never reached the engine.
    EXPECT_EQ(callsNamed(calls, "Create").size(), 1);
    EXPECT_EQ(callsNamed(calls, "Stop").size(), 1);
    EXPECT_TRUE(callsNamed(calls, "JoinCreate").isEmpty());  // no merge
    EXPECT_EQ(rowStatus(first), QString());                  // a stop the user asked for is no failure
    // The row that never ran shows " ", not an empty status.
    EXPECT_EQ(rowStatus(second), mainText(" "));
    EXPECT_TRUE(outputs().isEmpty());
    // The queue holds no conversion job after the cancel.
    EXPECT_FALSE(insides::queueState(view)._hVC);
}

TEST_F(Batch, StaleCompletionLeavesTheNewBatchAlone)
{
    // Starts wait for release, so the first batch's job stays running until the test ends it.
    fakeengine::script().automatic = false;
    SimpleDataPtr first = add("a.mp4");
    view->convertStartButtonAction();
    ASSERT_TRUE(fakeengine::waitForWaitingStart());
    fakeengine::script().stopResult = -1;  // the engine cannot stop: the old job runs on
    view->convertStartButtonAction();      // the cancel is abandoned, the timer is gone
    EXPECT_TRUE(view->batchRuns());
    view->convertStartButtonAction();  // cancels the batch without a stop call
    EXPECT_TRUE(idle());

    fakeengine::script().stopResult = 0;
    view->convertStartButtonAction();  // a new batch while the old job still runs
    ASSERT_TRUE(waitFor([] { return fakeengine::calls().count("Start") == 2; }));
    // The new batch's job and path are kept, to show that the old job's late completion leaves
    // them in place.
    const ConversionJob* newJob = insides::queueState(view)._hVC;
    const QString newPath = insides::queueState(view)._currentConvertPath;
    ASSERT_TRUE(newJob);
    // Ends the old job with result 1, the result the tests use for a conversion that succeeded.
    fakeengine::release(1);  // the old job ends now
    // The old job is closed; its completion has now been delivered.
    ASSERT_TRUE(waitFor([] { return fakeengine::calls().count("Close") == 1; }));
    QCoreApplication::processEvents();
    // The late completion must not clear or replace the new batch's job, path or timer.
    EXPECT_EQ(insides::queueState(view)._hVC, newJob);
    EXPECT_EQ(insides::queueState(view)._currentConvertPath, newPath);
    EXPECT_TRUE(insides::queueState(view)._exportTimer);
    EXPECT_TRUE(view->batchRuns());
    // Ends the new batch's job, which is the one that finishes the entry.
    fakeengine::release(1);
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_EQ(first->exportStatues(), mainText("Finished"));
}

TEST_F(Batch, RefusedInputStopsTheBatchAndKeepsEarlierOutputs)
{
    SimpleDataPtr first = add("a.mp4");
    SimpleDataPtr second = add("b.mp4");
    SimpleDataPtr third = add("c.mp4");
    // The engine refuses the second file's input before it starts.
    fakeengine::script().refusedInputs = {second->path};
    view->convertStartButtonAction();
    // Waits for both the end of the batch and the failure status, since either can be seen first.
    ASSERT_TRUE(waitFor([&] { return idle() && second->exportStatues() == mainText("Fail"); }));
    QCoreApplication::processEvents();
    // The first file's output stays; the batch stops at the refusal and the third file is never
    // converted.
    EXPECT_EQ(outputs(), QStringList({"a.mp4"}));
    // As after a cancel every row shows " ", except the refused file's "Fail",
    // whose reason is its tooltip; no alert.
    EXPECT_EQ(rowStatus(first), mainText(" "));
    EXPECT_EQ(rowStatus(second), mainText("Fail"));
    EXPECT_EQ(rowStatus(third), mainText(" "));
    EXPECT_FALSE(second->exportFailure.isEmpty());
    EXPECT_EQ(insides::shownRow(view, second)->exportStatuesLabel()->toolTip(),
              second->exportFailure);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    // Only the first file's job started: the refused input never reached Start, and the third file
    // was never tried.
    EXPECT_EQ(fakeengine::calls().count("Start"), 1);
    EXPECT_EQ(fakeengine::openJobs(), 0);
    // Toolbar items are clickable again after the failure.
    EXPECT_EQ(insides::toolBar(view)->clickableArray().size() > 0, true);  // the window is usable again
}

TEST_F(Batch, VanishedInputIsNamedAndItsRowRemoved)
{
    SimpleDataPtr first = add("a.mp4");
    // The input is deleted before the batch starts.
    QFile::remove(first->path);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    // One alert whose informative text ends with the missing file's path.
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts.first().informativeText.endsWith(first->path));
    // The entry of the missing file is removed from the list.
    EXPECT_TRUE(view->files->entries().isEmpty());
    // Not even Create is called for a file that no longer exists.
    EXPECT_TRUE(fakeengine::calls().isEmpty());
}

TEST_F(Batch, CutOutRunsTwoPartsAndAJoinThenDeletesTheParts)
{
    SimpleDataPtr entry = addCutOut("clip.mov");
    QFile(out + "/befor_clip.mp4").open(QIODevice::WriteOnly);  // not ours: never touched
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    const QStringList calls = fakeengine::calls();
    // The two kept parts of the 10 s file: 0 to 2 s before the cut range and 4 s to 10 s after it.
    EXPECT_EQ(callsNamed(calls, "SetCutTime"), QStringList({"SetCutTime(0,2000000)", "SetCutTime(4000000,10000000)"}));
    // befor_clip.mp4 is taken, so part 0 becomes befor_clip(2).mp4; behand_clip.mp4 is free and
    // keeps its name.
    const QString part0 = out + "/befor_clip(2).mp4", part1 = out + "/behand_clip.mp4";
    EXPECT_EQ(callsNamed(calls, "SetOutputPath"),
              QStringList({"SetOutputPath(" + part0 + ")", "SetOutputPath(" + part1 + ")"}));
    EXPECT_EQ(callsNamed(calls, "JoinAddMediaClip"),
              QStringList({"JoinAddMediaClip(" + part0 + ",0,0)", "JoinAddMediaClip(" + part1 + ",0,0)"}));
    EXPECT_EQ(callsNamed(calls, "JoinSetOutputPath"), QStringList({"JoinSetOutputPath(" + out + "/clip.mp4)"}));
    // Unlike the merge, the cut-out's join is handed no frame size.
    EXPECT_TRUE(callsNamed(calls, "JoinSetVideoFrameSize").isEmpty());
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
    // Both parts are deleted after the join; the user's befor_clip.mp4 and the joined clip.mp4
    // remain.
    EXPECT_EQ(outputs(), QStringList({"befor_clip.mp4", "clip.mp4"}));
}

// Each part of a cut-out carries the watermark over its own footage, placed
// on the picture the engine marks (the source's, before any scaling).
TEST_F(Batch, CutOutPartsEachCarryTheWatermarkOverTheirOwnFootage)
{
    SimpleDataPtr entry = add("clip.mov");
    // The same cut-out as addCutOut builds, without the frame rate, and with an image watermark
    // added.
    entry->isTrimFanxuan = true;
    UserDefaults::setString("extNameSelectTitle", "mp4");
    entry->sourceData.duration = 10.0f;
    entry->cutTimeRange_start = 2000000;
    entry->cutTimeRange_stop = 4000000;
    entry->waterParam.waterType = WaterParam::Image;
    entry->waterParam.waterImagePath = fixtures::magentaPng();
    entry->waterParam.waterRect = QRectF(1, 1, 50, 20);
    entry->waterParam.waterPercentClipRect = QRectF(0.5, 0.25, 0.25, 0.25);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    // Only the fields shared by both calls; each call's last two numbers are the time range of its
    // part.
    const QString mark = "AddImageWatermask(" + fixtures::magentaPng() + ",160,120,240,180,0,";
    EXPECT_EQ(callsNamed(fakeengine::calls(), "AddImageWatermask"),
              QStringList({mark + "0,2000000)", mark + "4000000,10000000)"}));
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
}

// An image watermark whose file was never chosen: no mark, and the file converts.
TEST_F(Batch, ImageWatermarkWithoutAFileAddsNoMark)
{
    SimpleDataPtr entry = add("clip.mov");
    UserDefaults::setString("extNameSelectTitle", "mp4");
    // An image watermark with a place but no image path.
    entry->waterParam.waterType = WaterParam::Image;
    entry->waterParam.waterRect = QRectF(100, 80, 10, 10);
    entry->waterParam.waterPercentClipRect = QRectF(0.4, 0.4, 0.1, 0.1);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    // No image mark call is made, and the conversion still finishes.
    EXPECT_TRUE(callsNamed(fakeengine::calls(), "AddImageWatermask").isEmpty());
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
}

namespace {
// What one row shows while its cut-out runs: each status text it takes, in
// order, and its bar's fill in whole percent, each time it changes. Read
// from the row itself after the list's model told it anything.
struct RowWatch {
    // Each distinct status in the order shown; a repeat of the last one is not added again.
    QStringList statuses;
    // Bar fills in whole percent; as with the statuses, an unchanged value is not added again.
    QList<int> fills;
    RowWatch(FileListModel* files, CustomTableCellView* row, QObject* context)
    {
        // Reads the row itself rather than the model, so the lists record what the user would see.
        const auto look = [row, this] {
            const QString status = row->exportStatuesLabel()->text();
            if (statuses.isEmpty() || statuses.last() != status)
                statuses << status;
            const double track = row->progressView()->progressBackView()->width();
            // The fill is the tint view's width over the back view's width: 50 of 200 pixels gives
            // 25.
            const int fill = qRound(100 * row->progressView()->progressTintView()->width() / track);
            if (fills.isEmpty() || fills.last() != fill)
                fills << fill;
        };
        // Records the row's state before any change, which is why each expected status list begins
        // with "".
        look();
        // Looks again after every model change; the connection ends when `context` is destroyed.
        QObject::connect(files, &QAbstractItemModel::dataChanged, context, look);
    }
};
}  // namespace

// A cut-out's row runs its bar from 0 to 100 three times (part 0, part 1,
// the join); each part shows "Waiting", then how it ended, and the join
// "Amalgamating", then how the file ended. A part 0 that failed leaves the
// joined output without its footage: the file ends as failed.
TEST_F(Batch, ACutOutsRowShowsEachPartAndTheJoin)
{
    struct Case {
        const char* label;
        // Results as the tests use them: 1 for a part that succeeds, -1 for a failure, 0 for a
        // join that succeeds.
        QList<int32_t> results;  // of part 0, part 1 and the join
        QStringList statuses;    // what the row shows, in order, after the batch's start
        const char* ends;        // the entry's status at the end
    };
    const QString waiting = mainText("Waiting"), finished = mainText("Finished"), fail = mainText("Fail");
    const QString joining = mainText("Amalgamating");
    const Case cases[] = {
        {"every job succeeds", {1, 1, 0}, {"", waiting, finished, waiting, finished, joining, finished}, "Finished"},
        {"part 0 fails, part 1 and the join succeed",
         {-1, 1, 0},
         {"", waiting, fail, waiting, finished, joining, fail},
         "Fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts with a fresh engine and window, and sets the output folder again.
        fakeengine::reset();
        start();
        view->bottomBar->setOutputPath(out);
        SimpleDataPtr entry = addCutOut("clip.mov");  // parts of 2 s and 6 s, then their join
        CustomTableCellView* row = insides::shownRow(view, entry);
        ASSERT_TRUE(row);
        // The watch is built before the batch starts, so the blank status before the run is
        // recorded.
        RowWatch watch(view->files, row, view);
        fakeengine::script().automatic = false;
        // Jobs report 0 % until the test raises it.
        fakeengine::script().progress = 0;
        view->convertStartButtonAction();
        // Stages 0 and 1 are the two parts and stage 2 is the join.
        for (int stage = 0; stage < 3; ++stage) {
            SCOPED_TRACE(stage);
            ASSERT_TRUE(waitFor([&] {
                // Counting both kinds of start gives the stage now running: one start means part
                // 0, three mean the join.
                return fakeengine::calls().count("Start") + fakeengine::calls().count("JoinStart") == stage + 1;
            }));
            EXPECT_TRUE(waitFor([&] { return watch.fills.last() == 0; }));
            // Running: the status beside the bar and the waiting picture.
            EXPECT_EQ(row->exportStatuesLabel()->text(), stage < 2 ? waiting : joining);
            EXPECT_TRUE(row->progressView()->isVisible());
            EXPECT_TRUE(row->waitImageView()->isVisible());
            EXPECT_FALSE(row->editFilesBtn->isVisible());
            // The job now reports 100 %, and the bar must show it full.
            fakeengine::script().progress = 100;
            EXPECT_TRUE(waitFor([&] { return watch.fills.last() == 100; }));
            // The job is waiting for release.
            ASSERT_TRUE(fakeengine::waitForWaitingStart());
            // Set back to 0 before the release, so the next job's bar starts empty and the fills
            // alternate 0 and 100.
            fakeengine::script().progress = 0;
            // Ends this stage's job with the result the case gives it.
            fakeengine::release(c.results.at(stage));
        }
        ASSERT_TRUE(waitFor([&] { return idle(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(watch.statuses, c.statuses);
        // Three runs of the bar from empty to full, one for each part and one for the join.
        EXPECT_EQ(watch.fills, QList<int>({0, 100, 0, 100, 0, 100}));
        EXPECT_EQ(entry->exportStatues(), mainText(c.ends));
        // The bar is hidden once the file is done.
        EXPECT_FALSE(row->progressView()->isVisible());
        // Removes this case's entry, so the next case starts with an empty list.
        view->deleteEntry(entry);
    }
}

TEST_F(Batch, CutOutWhoseFirstPartFailedEndsAsFailed)
{
    SimpleDataPtr entry = addCutOut("clip.mov");
    // The join still runs after the failed part, as the JoinStart count shows, yet the file ends
    // as failed.
    fakeengine::script().startResults = {-1, 1, 0};  // part 0 fails, part 1 and the join succeed
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_EQ(entry->exportStatues(), mainText("Fail"));
    EXPECT_EQ(rowStatus(entry), mainText("Fail"));
    EXPECT_EQ(fakeengine::calls().count("JoinStart"), 1);
}

TEST_F(Batch, CancelDuringACutOutJoinDeletesThePartsAndTheOutput)
{
    SimpleDataPtr entry = addCutOut("clip.mov");
    // The start at index 2, the join, waits; the two parts end at once.
    fakeengine::script().blockingStarts = {2};  // both parts end at once; the join waits
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([] { return fakeengine::waitForWaitingStart(10); }));
    // The row reports the join while it runs.
    EXPECT_EQ(rowStatus(entry), mainText("Amalgamating"));
    view->convertStartButtonAction();  // cancel
    ASSERT_TRUE(waitFor([] { return fakeengine::openJobs() == 0; }));
    QCoreApplication::processEvents();
    // The cancel stops the join through JoinStop, not Stop.
    EXPECT_EQ(fakeengine::calls().count("JoinStop"), 1);
    // Both parts and the partial joined file are deleted.
    EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(Batch, MergeTakesOnlyFinishedOutputsAndDeletesThemAfterwards)
{
    SimpleDataPtr first = add("a.mp4");
    SimpleDataPtr second = add("b.mp4");
    SimpleDataPtr third = add("c.mp4");
    UserDefaults::setString("extNameSelectTitle", "mp4");
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
    // Starts 0 to 2 are the three conversions, with b failing; the 0 at index 3 is the merge,
    // which succeeds.
    fakeengine::script().startResults = {1, -1, 1, 0};  // b fails; the merge succeeds
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle() && fakeengine::calls().contains("JoinClose"); }));
    QCoreApplication::processEvents();
    const QStringList clips = callsNamed(fakeengine::calls(), "JoinAddMediaClip");
    // Only a and c, the outputs that finished, are handed to the merge.
    EXPECT_EQ(clips,
              QStringList({"JoinAddMediaClip(" + out + "/a.mp4,0,0)", "JoinAddMediaClip(" + out + "/c.mp4,0,0)"}));
    // The merge is given the 320x240 frame size of the sources.
    EXPECT_EQ(callsNamed(fakeengine::calls(), "JoinSetVideoFrameSize"),
              QStringList({"JoinSetVideoFrameSize(320,240)"}));
    // a.mp4 and c.mp4 were deleted after the merge; only the merged file remains.
    const QStringList left = outputs();
    ASSERT_EQ(left.size(), 1);
    // The merged file's name is digit groups joined by '-' and '_', ending in .mp4.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.mp4$").match(left.first()).hasMatch())
        << left.first().toStdString();
}

TEST_F(Batch, CancelledMergeKeepsEveryOutput)
{
    ASSERT_TRUE(startMergeThatWaits());
    ASSERT_TRUE(insides::mergeSheet(view)->sheet());
    // Cancels through the merge sheet's cancel button rather than the start button.
    insides::mergeSheet(view)->sheet()->actionMouseUpForWQButtonBlock(
        insides::mergeSheet(view)->sheet()->cancelBtn);
    // The merge job must be closed before the outputs are checked.
    ASSERT_TRUE(waitFor([] { return fakeengine::calls().contains("JoinClose"); }));
    QCoreApplication::processEvents();
    // Neither converted output is deleted when the merge is cancelled.
    EXPECT_EQ(outputs(), QStringList({"a.mp4", "b.mp4"}));
    EXPECT_FALSE(insides::mergeSheet(view)->sheet()->isVisible());
    EXPECT_TRUE(dialogs.alerts.isEmpty());  // the user asked for it: nothing to explain
}

TEST_F(Batch, ClosingTheWindowStopsWaitsAndLeavesNoPartialFile)
{
    struct Stage {
        const char* name;
        bool cutOut;
        // The number of Start calls that end at once before the one that waits, so 0, 1 and 2 make
        // the file, part 1 and the join wait.
        int jobsBeforeWaiting;  // Start calls that end at once before the one that waits
    };
    const Stage stages[] = {{"conversion", false, 0}, {"cut-out part", true, 1}, {"cut-out join", true, 2}};
    for (const Stage& stage : stages) {
        fakeengine::reset();
        start();
        // Each stage gets a new window and an emptied output folder, so it checks only its own
        // files.
        view->bottomBar->setOutputPath(out);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        SimpleDataPtr entry = addCutOut(QString::fromUtf8(stage.name) + ".mov");
        // Overrides the cut-out that addCutOut set up, so the "conversion" stage converts the
        // whole file.
        entry->isTrimFanxuan = stage.cutOut;
        fakeengine::script().blockingStarts = {stage.jobsBeforeWaiting};
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return fakeengine::waitForWaitingStart(10); })) << stage.name;
        // Closing the window while a job waits.
        controller->window()->close();
        // Close returns only once no engine call is still running.
        EXPECT_FALSE(EngineJob::anyCallRunning()) << stage.name;
        // Nothing the stopped job was writing is left, nor any part already finished.
        EXPECT_TRUE(outputs().isEmpty()) << stage.name << ": " << outputs().join(",").toStdString();
        EXPECT_EQ(fakeengine::openJobs(), 0) << stage.name;
    }
}

TEST_F(Batch, ClosingTheWindowDuringTheMergeLeavesNoMergedFile)
{
    ASSERT_TRUE(startMergeThatWaits());
    // The merge already has an output path, so a merged file could exist at close.
    ASSERT_FALSE(insides::queueState(view).mergeOutputPath.isEmpty());
    controller->window()->close();
    EXPECT_FALSE(EngineJob::anyCallRunning());
    // Outputs that finished converting stay; only the merge's file is removed.
    EXPECT_EQ(outputs(), QStringList({"a.mp4", "b.mp4"}));  // finished outputs stay; no merged file
    EXPECT_EQ(fakeengine::openJobs(), 0);
}

TEST_F(Batch, OutputFolderThatTakesNoFileIsNamedAndNothingStarts)
{
    SimpleDataPtr entry = add("a.mp4");
    // A folder even root cannot write into, readable as any folder is.
    view->bottomBar->setOutputPath("/proc");
    view->convertStartButtonAction();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.first().messageText, mainText("Output_Not_Writable"));
    // The alert names the folder that was refused.
    EXPECT_EQ(dialogs.alerts.first().informativeText, "/proc");
    EXPECT_TRUE(fakeengine::calls().isEmpty());
    EXPECT_TRUE(idle());
    // Nothing started, so no status was set on the entry or its row.
    EXPECT_EQ(entry->exportStatues(), QString());
    EXPECT_EQ(rowStatus(entry), QString());
    EXPECT_TRUE(insides::toolBar(view)->clickableArray().size() > 0);  // the window stays usable
}

TEST_F(Batch, MergeThatFailsSaysSoAndKeepsEveryOutput)
{
    add("a.mp4");
    add("b.mp4");
    UserDefaults::setString("extNameSelectTitle", "mp4");
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
    // Both conversions succeed; the -1 at start index 2 makes the engine refuse the join.
    fakeengine::script().startResults = {1, 1, -1};  // both convert; the join is refused
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle() && fakeengine::calls().contains("JoinClose"); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    // A refused merge raises one alert, unlike the user's cancel in
    // CancelledMergeKeepsEveryOutput.
    EXPECT_EQ(dialogs.alerts.first().messageText, mainText("Merge_Failed"));
    EXPECT_EQ(dialogs.alerts.first().informativeText, mainText("Merge_Failed_Informative"));
    // Both outputs are kept, since no merged file replaces them.
    EXPECT_EQ(outputs(), QStringList({"a.mp4", "b.mp4"}));
    EXPECT_FALSE(insides::mergeSheet(view)->sheet()->isVisible());
}

TEST_F(Batch, LongNamesAreShortenedToFitTheFileSystem)
{
    // Three-byte letters: with ".ts" the first input's name is 255 bytes,
    // the longest a file system takes; ".mp4", "(2)" or "befor_" pass it.
    const QString letters = QString(84, QChar(0x6C34));
    SimpleDataPtr whole = add(letters + ".ts");
    // A different last letter keeps the two names distinct; with its range of 1 s to 2 s in 3 s,
    // the cut-out yields two parts and a join.
    SimpleDataPtr cutOut = add(letters.left(83) + "z.ts");
    ASSERT_EQ(whole->name.toUtf8().size(), 255);
    cutOut->isTrimFanxuan = true;
    cutOut->sourceData.duration = 3.0f;
    cutOut->cutTimeRange_start = 1000000;
    cutOut->cutTimeRange_stop = 2000000;
    // The second batch finds the first batch's outputs present, so suffixes such as "(2)" must
    // also be made to fit.
    for (int batch = 0; batch < 2; ++batch) {  // the second batch finds the names taken
        fakeengine::reset();
        UserDefaults::setString("extNameSelectTitle", "mp4");
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return idle(); }));
        QStringList names = callsNamed(fakeengine::calls(), "SetOutputPath");
        names += callsNamed(fakeengine::calls(), "JoinSetOutputPath");
        // Four paths: the whole file's output, the two parts and the join.
        ASSERT_EQ(names.size(), 4);
        for (const QString& call : std::as_const(names)) {
            // Everything after the first '(' with the closing ')' dropped, which keeps any "(2)"
            // in the path itself.
            const QString name = QFileInfo(call.section('(', 1).chopped(1)).fileName();
            EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
            // Shortening removes whole letters, never part of a three-byte one.
            EXPECT_FALSE(name.contains(QChar::ReplacementCharacter)) << name.toStdString();
        }
        EXPECT_EQ(whole->exportStatues(), mainText("Finished")) << batch;
        EXPECT_EQ(cutOut->exportStatues(), mainText("Finished")) << batch;
        EXPECT_TRUE(QFile::exists(whole->exportPath)) << batch;
        EXPECT_TRUE(QFile::exists(cutOut->exportPath)) << batch;
    }
    // 82 letters (246 bytes) plus "(2).mp4" (7 bytes) is 253; 83 letters would make 256, which is
    // too long.
    EXPECT_EQ(QFileInfo(whole->exportPath).fileName(), letters.left(82) + "(2).mp4");
    // Two outputs each from the whole file and the cut-out; no part is left behind.
    EXPECT_EQ(outputs().size(), 4);  // two files of each, no part left
}

TEST_F(Batch, CutOutWithOnePartLeftConvertsItStraightIntoTheOutput)
{
    struct Case {
        const char* label;
        qint64 start, stop;
        // The single cut time expected; empty when the cut removes the whole file and no job
        // should run.
        QString cut;  // the one cut time handed over; empty: no job at all
    };
    const Case cases[] = {
        {"range to the end", 6000000, 10000000, "SetCutTime(0,6000000)"},
        {"range from the start", 0, 4000000, "SetCutTime(4000000,10000000)"},
        {"a sliver left at the end", 2000000, 9990000, "SetCutTime(0,2000000)"},
        {"nothing left", 0, 10000000, QString()},
    };
    for (const Case& c : cases) {
        fakeengine::reset();
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        SimpleDataPtr entry = addCutOut("clip.mov", c.start, c.stop);
        // A second file shows that the batch goes on after the cut-out.
        SimpleDataPtr next = add("next.mp4");
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return idle(); })) << c.label;
        const QStringList calls = fakeengine::calls();
        EXPECT_TRUE(callsNamed(calls, "JoinCreate").isEmpty()) << c.label;  // nothing to join
        if (c.cut.isEmpty()) {
            // With nothing left, the cut-out starts no job and ends as failed.
            EXPECT_EQ(calls.count("Start"), 1) << c.label;  // only the next file
            EXPECT_EQ(entry->exportStatues(), mainText("Fail")) << c.label;
            EXPECT_EQ(outputs(), QStringList({"next.mp4"})) << c.label;
        } else {
            EXPECT_EQ(callsNamed(calls, "SetCutTime"), QStringList({c.cut})) << c.label;
            // A single part is written straight to the final name, with no befor_ or behand_ file.
            EXPECT_EQ(callsNamed(calls, "SetOutputPath").first(), "SetOutputPath(" + out + "/clip.mp4)") << c.label;
            EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << c.label;
            EXPECT_EQ(outputs(), QStringList({"clip.mp4", "next.mp4"})) << c.label;
        }
        EXPECT_EQ(next->exportStatues(), mainText("Finished")) << c.label;  // the batch goes on
        EXPECT_EQ(fakeengine::openJobs(), 0) << c.label;
        view->deleteEntry(entry);
        // Both entries go, so the next case starts with an empty list.
        view->deleteEntry(next);
    }
}

TEST_F(Batch, InputVanishingBetweenTheTwoPartsLeavesNothingOfTheChain)
{
    SimpleDataPtr entry = addCutOut("clip.mov");
    const QString input = entry->path;
    // Part 0 waits, so the input can be deleted while it runs.
    fakeengine::script().blockingStarts = {0};  // part 0 waits
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([] { return fakeengine::waitForWaitingStart(10); }));
    QFile::remove(input);
    // Part 0 ends with success; part 1 then finds its input gone.
    fakeengine::release(1);  // part 0 writes its file; part 1 finds no input
    ASSERT_TRUE(waitFor([&] { return idle() && view->files->entries().isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts.first().informativeText.endsWith(input));
    // Part 1 never started.
    EXPECT_EQ(fakeengine::calls().count("Start"), 1);
    // Part 0's finished file is deleted along with the rest of the chain.
    EXPECT_TRUE(outputs().isEmpty()) << outputs().join(", ").toStdString();
    EXPECT_EQ(fakeengine::openJobs(), 0);
}

TEST_F(Batch, LateEndOfACancelledPartDeletesOnlyItsOwnFiles)
{
    SimpleDataPtr entry = addCutOut("clip.mov");
    // Start 0: the first batch's part 0, which cannot be stopped; start 2:
    // the second batch's part 1. The rest end at once.
    fakeengine::script().blockingStarts = {0, 2};
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([] { return fakeengine::waitForWaitingStart(10); }));
    fakeengine::script().stopResult = -1;
    view->convertStartButtonAction();  // the stop is refused; the job runs on
    view->convertStartButtonAction();  // the batch is cancelled without it
    ASSERT_TRUE(idle());
    fakeengine::script().stopResult = 0;
    view->convertStartButtonAction();  // a new batch: its part 0 ends, its part 1 waits
    // Three starts: the old part 0, the new batch's part 0 and its waiting part 1.
    ASSERT_TRUE(waitFor([] { return fakeengine::calls().count("Start") == 3; }));
    // Read now, this is the new batch's part 0.
    const QString newPart0 = entry->exportbeforPath;
    ASSERT_TRUE(waitFor([&] { return QFile::exists(newPart0); }));
    const QStringList outputsSet = callsNamed(fakeengine::calls(), "SetOutputPath");
    ASSERT_EQ(outputsSet.size(), 3);
    EXPECT_EQ(outputsSet.at(0), "SetOutputPath(" + out + "/befor_clip.mp4)");
    // The old job still holds befor_clip.mp4, so the new part 0 took the next free name.
    EXPECT_EQ(outputsSet.at(1), "SetOutputPath(" + out + "/befor_clip(2).mp4)");  // the old job's name is taken

    fakeengine::release(1);  // the old part 0 ends now, long after its batch
    // Two Close calls: the new part 0's and the old part 0's.
    ASSERT_TRUE(waitFor([] { return fakeengine::calls().count("Close") == 2; }));
    // Gives any deletion set off by the late end time to run before the files are checked.
    settle(50);
    EXPECT_FALSE(QFile::exists(out + "/befor_clip.mp4"));  // its own file is gone
    EXPECT_TRUE(QFile::exists(newPart0));                  // the new batch's part stays

    fakeengine::release(1);  // the new part 1; then the join
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
    // The join takes the new batch's parts, not the late job's file.
    EXPECT_EQ(callsNamed(fakeengine::calls(), "JoinAddMediaClip"),
              QStringList(
                  {"JoinAddMediaClip(" + newPart0 + ",0,0)", "JoinAddMediaClip(" + entry->exportbehandPath + ",0,0)"}));
    // After the join, its parts are deleted; only the joined output is left.
    EXPECT_EQ(outputs(), QStringList({"clip.mp4"}));
}

TEST_F(Batch, NamesFromTheUserAreNeverUsedAsFormats)
{
    // '%' followed by digits in the folder and file names would be replaced if a path were ever
    // used as a QString::arg format.
    out = folder.filePath("o%3 %1");
    QDir().mkpath(out);
    view->bottomBar->setOutputPath(out);
    SimpleDataPtr entry = add("a%2b.mp4");
    for (int batch = 0; batch < 2; ++batch) {
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return idle(); }));
    }
    // The second batch writes "(2)" after the name, with "%2" left as it stands.
    EXPECT_EQ(outputs(), QStringList({"a%2b(2).mp4", "a%2b.mp4"}));

    // The merged file in the same folder, with its own outputs joined away.
    add("c%1d.mp4");
    UserDefaults::setString("extNameSelectTitle", "mp4");
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return idle() && fakeengine::calls().contains("JoinClose"); }));
    QCoreApplication::processEvents();
    const QStringList left = outputs();
    // Two earlier outputs plus the merged file; the merge batch's own outputs, a%2b(3).mp4 and
    // c%1d.mp4, were joined and deleted.
    ASSERT_EQ(left.size(), 3) << left.join(", ").toStdString();
    EXPECT_TRUE(left.contains("a%2b(2).mp4") && left.contains("a%2b.mp4"));
    EXPECT_EQ(
        callsNamed(fakeengine::calls(), "JoinAddMediaClip"),
        QStringList({"JoinAddMediaClip(" + out + "/a%2b(3).mp4,0,0)", "JoinAddMediaClip(" + out + "/c%1d.mp4,0,0)"}));
}

TEST_F(Batch, FilesWrittenUnderTheNextFreeNameAreWhatComesNextTakes)
{
    // Another writer takes a.mp4 and befor_clip.mp4 while their jobs run:
    // the engine writes a(2).mp4 and befor_clip(2).mp4 instead.
    SimpleDataPtr whole = add("a.mp4");
    SimpleDataPtr cut = addCutOut("clip.mov");
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
    UserDefaults::setString("extNameSelectTitle", "mp4");
    // The fake engine writes to the second path when asked for the first, as if it picked the next
    // free name itself.
    fakeengine::script().writtenInstead = {{out + "/a.mp4", out + "/a(2).mp4"},
                                           {out + "/befor_clip.mp4", out + "/befor_clip(2).mp4"}};
    // The first start, a.mp4's, waits while the test creates the other writer's files.
    fakeengine::script().blockingStarts = {0};
    view->convertStartButtonAction();
    ASSERT_TRUE(fakeengine::waitForWaitingStart());
    for (const char* taken : {"a.mp4", "befor_clip.mp4"}) {
        QFile other(out + "/" + taken);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another writer's");
    }
    fakeengine::release();
    // Two joins close: the cut-out's parts and the merge.
    ASSERT_TRUE(waitFor([&] { return idle() && fakeengine::calls().count("JoinClose") == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(whole->exportStatues(), mainText("Finished"));
    EXPECT_EQ(cut->exportStatues(), mainText("Finished"));
    // The entry's path follows the file as written, not the path that was asked for.
    EXPECT_EQ(whole->exportPath, out + "/a(2).mp4");
    // The cut-out's join takes the part as written; the merge the outputs as written.
    const QStringList joined = callsNamed(fakeengine::calls(), "JoinAddMediaClip");
    // The cut-out's join comes first, with part 0 as written; the merge then takes both outputs.
    EXPECT_EQ(joined, QStringList({"JoinAddMediaClip(" + out + "/befor_clip(2).mp4,0,0)",
                                   "JoinAddMediaClip(" + out + "/behand_clip.mp4,0,0)",
                                   "JoinAddMediaClip(" + out + "/a(2).mp4,0,0)",
                                   "JoinAddMediaClip(" + out + "/clip.mp4,0,0)"}));
    // What went into the merge is gone; the other writer's files are untouched.
    const QStringList left = outputs();
    // The other writer's two files plus the merged file.
    EXPECT_EQ(left.size(), 3) << left.join(",").toStdString();
    EXPECT_TRUE(left.contains("a.mp4") && left.contains("befor_clip.mp4"));
    for (const char* taken : {"a.mp4", "befor_clip.mp4"}) {
        QFile other(out + "/" + taken);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        // The other writer's contents survive unchanged.
        EXPECT_EQ(other.readAll(), "another writer's") << taken;
    }
}
