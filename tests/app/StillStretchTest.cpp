// A screen recording whose pictures stop for 30 s while nothing on the
// screen moves, through the real main window and the real engine: the still
// stretch is the file's content, so the row ends "Finished" with all 50 s,
// and a cut-out whose second part starts inside the still stretch converts
// and joins its parts. Lengths are judged by ffprobe.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/TimingCorpus.h"
#include "common/Wait.h"
#include "foundation/MainStrings.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct StillStretch : MainWindowFixture {
    QString out;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
    }
};

TEST_F(StillStretch, ARecordingWhosePicturesStopConvertsWholeAndCutsOutInsideTheStop)
{
    const QString mute = fixtures::stillScreen("mp4", false, true).path;
    const QString sound = fixtures::stillScreen("mkv", true, true).path;
    const QString soundMp4 = fixtures::stillScreen("mp4", true, true).path;
    ASSERT_FALSE(mute.isEmpty() || sound.isEmpty() || soundMp4.isEmpty());
    struct Case {
        const char* label;
        std::function<SimpleDataPtr()> prepare;  // adds the file with its edits
        double asked;                            // seconds the output should hold
    };
    const Case cases[] = {
        {"the recording without sound (MP4)", [&] { return addOne(copy(mute, "mute.mp4")); }, 50.0},
        {"the recording with sound (MKV)", [&] { return addOne(copy(sound, "sound.mkv")); }, 50.0},
        {"10.00 to 20.02 s cut out of the recording with sound (MP4)",
         [&] {
             const SimpleDataPtr entry = addOne(copy(soundMp4, "cutout.mp4"));
             entry->isTrimFanxuan = true;
             entry->cutTimeRange_start = 10000000;
             entry->cutTimeRange_stop = 20020000;
             return entry;
         },
         50.0 - 10.02},
    };
    for (const Case& c : cases) {
        const SimpleDataPtr entry = c.prepare();
        ASSERT_TRUE(entry) << c.label;
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return batchOver(); }, 120000)) << c.label;
        QCoreApplication::processEvents();
        const QLabel* status = insides::shownRow(view, entry)->exportStatuesLabel();
        EXPECT_EQ(status->text(), mainText("Finished")) << c.label << ": " << status->toolTip().toStdString();
        EXPECT_EQ(entry->exportFailure, QString()) << c.label;
        const ProbedMedia written = ffprobe(entry->exportPath);
        ASSERT_TRUE(written.ok) << c.label << ": " << entry->exportPath.toStdString();
        EXPECT_TRUE(written.video()) << c.label;
        EXPECT_NEAR(written.duration, c.asked, 0.15) << c.label;
        view->deleteEntry(entry);
    }
}

}  // namespace
