// Stopping a conversion the user asked to stop, through the real main window
// and the real engine: a cancel is no failure, a double click on "Convert
// ALL" starts once and cancels nothing, and a job that failed on its own
// before the cancel still says why.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/UserInput.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "jobs/EngineJob.h"
#include "jobs/FailureText.h"
#include "model/SettingKeys.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QThread>
#include <gtest/gtest.h>

namespace {
struct CancelConversion : MainWindowFixture {
    QString out;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
    }
    ZQButton* convertButton() const { return view->bottomBar->state()._convertStartBtn; }
    void clickConvert() { clickLikeUser(convertButton(), convertButton()->rect().center()); }
    QStringList outputs() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The row as the user reads it: its status and the reason under the pointer.
    QString rowText(const SimpleDataPtr& entry) const { return insides::shownRow(view, entry)->exportStatuesLabel()->text(); }
    QString rowReason(const SimpleDataPtr& entry) const
    {
        return insides::shownRow(view, entry)->exportStatuesLabel()->toolTip();
    }
    // The job's end has arrived: its entry no longer waits.
    bool jobEnded(const SimpleDataPtr& entry) const
    {
        return !view->batchRuns() && entry->exportStatus != ExportStatus::Waiting && !EngineJob::anyCallRunning();
    }
};
}  // namespace

TEST_F(CancelConversion, CancelEndsTheRowEmptyNotFailed)
{
    addThroughPanel({copy(fixtures::greySecondsMp4(), "long.mp4")});
    const SimpleDataPtr entry = view->files->entries().first();
    clickConvert();
    ASSERT_TRUE(view->batchRuns());
    ASSERT_TRUE(waitFor([&] {
        const ConversionJob* job = insides::queueState(view)._hVC;
        return job && job->progress() > 0;
    }, 60000));
    clickConvert();  // "Convert Cancle"
    EXPECT_FALSE(view->batchRuns());
    ASSERT_TRUE(waitFor([&] { return jobEnded(entry); }, 30000)) << entry->exportStatues().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(entry->exportStatus, ExportStatus::None);
    EXPECT_EQ(entry->exportFailure, QString());
    EXPECT_EQ(rowText(entry), QString());
    EXPECT_EQ(rowReason(entry), QString());
    EXPECT_EQ(convertButton()->text(), mainText("Convert ALL"));
    EXPECT_TRUE(outputs().isEmpty()) << outputs().join(", ").toStdString();
}

TEST_F(CancelConversion, DoubleClickOnConvertAllStartsOnceAndCancelsNothing)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    const SimpleDataPtr entry = view->files->entries().first();
    doubleClickLikeUser(convertButton(), convertButton()->rect().center());
    EXPECT_TRUE(view->batchRuns());
    EXPECT_EQ(convertButton()->text(), mainText("Convert Cancle"));
    ASSERT_TRUE(waitFor([&] { return jobEnded(entry); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
    EXPECT_EQ(rowText(entry), mainText("Finished"));
    ASSERT_EQ(outputs(), QStringList({"clip.mp4"}));
    const ProbedMedia converted = ffprobe(QDir(out).filePath("clip.mp4"));
    EXPECT_NEAR(converted.duration, ffprobe(entry->path).duration, 0.1);

    // A second double click later starts a new batch once again.
    doubleClickLikeUser(convertButton(), convertButton()->rect().center());
    EXPECT_TRUE(view->batchRuns());
    ASSERT_TRUE(waitFor([&] { return jobEnded(entry); }, 60000));
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
    EXPECT_EQ(outputs().size(), 2);
}

TEST_F(CancelConversion, AJobThatFailedBeforeTheCancelStillFailsWithItsReason)
{
    // A codec its container cannot hold: the engine refuses it as the job
    // starts. Cancel is pressed after the job ended and before its end is
    // handed to the window. Both presses are the button's action itself: a
    // click handles pending events, and the refusal, a few milliseconds
    // away, could be handed over inside the first click or before the
    // second one's release.
    addThroughPanel({copy(fixtures::h264AacMp4(), "codec.mp4")});
    const SimpleDataPtr entry = view->files->entries().first();
    UserDefaults::setString(SettingKey::extName, "webm");
    UserDefaults::setString(SettingKey::vcodec, "mpeg4");
    view->convertStartButtonAction();
    ASSERT_TRUE(view->batchRuns());
    // The job's call has returned with the engine's refusal once its report
    // holds the reason; no event is handled meanwhile, so its end waits.
    const QPointer<ConversionJob> job = insides::queueState(view)._hVC;
    ASSERT_TRUE(job);
    QDeadlineTimer deadline(30000);
    while (job->report().failure == 0 && !deadline.hasExpired())
        QThread::msleep(2);
    ASSERT_EQ(job->report().failure, MEDIACORE_REASON_TARGET_SETTINGS);
    view->convertStartButtonAction();
    EXPECT_FALSE(view->batchRuns());
    ASSERT_TRUE(waitFor([&] { return jobEnded(entry); }, 30000));
    QCoreApplication::processEvents();
    const QString why = conversion::failureText(MEDIACORE_REASON_TARGET_SETTINGS);
    EXPECT_EQ(entry->exportStatues(), mainText("Fail"));
    EXPECT_EQ(entry->exportFailure, why);
    EXPECT_EQ(rowText(entry), mainText("Fail"));
    EXPECT_EQ(rowReason(entry), why);
    EXPECT_TRUE(outputs().isEmpty());
}
