// A cut-out through the real batch and the real engine gives exactly the
// file without its range: judged by ffprobe and by the pictures the ffmpeg
// command decodes, on a file whose every second has its own grey.
#include "app/MainWindowFixture.h"
#include "common/FlashAndBeep.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <gtest/gtest.h>

struct CutOutExport : MainWindowFixture {};

TEST_F(CutOutExport, GivesExactlyTheFileWithoutTheRange)
{
    struct Case {
        const char* label;
        qint64 start, stop;  // microseconds
        double duration;     // seconds
        QList<int> seconds;  // the seconds the output shows, in order
    };
    const Case cases[] = {
        {"2 s to 4 s", 2000000, 4000000, 8.0, {0, 1, 4, 5, 6, 7, 8, 9}},
        {"6 s to the end", 6000000, 10000000, 6.0, {0, 1, 2, 3, 4, 5}},
        {"from the start to 4 s", 0, 4000000, 6.0, {4, 5, 6, 7, 8, 9}},
    };
    const QString source = fixtures::greySecondsMp4();
    ASSERT_FALSE(source.isEmpty());
    ASSERT_EQ(fixtures::greySecondsShown(source).size(), 250);
    for (const Case& c : cases) {
        const QString out = folder.filePath(QStringLiteral("out-%1").arg(c.start));
        QDir().mkpath(out);
        view->bottomBar._outputPath = out;
        addThroughPanel({copy(source, QStringLiteral("seconds-%1.mp4").arg(c.start))});
        const SimpleDataPtr entry = view->fileList._fileArray.last();
        entry->isTrimFanxuan = true;
        entry->cutTimeRange_start = c.start;
        entry->cutTimeRange_stop = c.stop;
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000)) << c.label;
        EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << c.label;

        // Only the output is left: no part file.
        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(left, QStringList({QFileInfo(entry->exportPath).fileName()})) << c.label;
        const ProbedMedia probed = ffprobe(entry->exportPath);
        ASSERT_TRUE(probed.ok && probed.video() && probed.audio()) << c.label;
        EXPECT_NEAR(probed.duration, c.duration, 0.04) << c.label;

        const QList<int> shown = fixtures::greySecondsShown(entry->exportPath);
        EXPECT_EQ(shown.size(), qRound(c.duration * 25)) << c.label;
        // Every second kept shows its 25 pictures in order; none of the range shows at all.
        QList<int> expected;
        for (int second : c.seconds)
            for (int i = 0; i < 25; ++i)
                expected << second;
        EXPECT_EQ(shown, expected) << c.label;
        view->deleteEntry(entry);
    }
}

TEST_F(CutOutExport, SoundStaysWithItsPictureAcrossTheCut)
{
    // A beep with every flash; the range cut out lies on picture boundaries,
    // so that each part on its own keeps its sound with its picture.
    const QString out = useOutputFolder();
    addThroughPanel({copy(fixtures::flashAndBeepMkv(), "marks.mkv")});
    ASSERT_EQ(view->fileList._fileArray.size(), 1);
    const SimpleDataPtr entry = view->fileList._fileArray.first();
    entry->isTrimFanxuan = true;
    entry->cutTimeRange_start = 1320000;
    entry->cutTimeRange_stop = 2120000;
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    ASSERT_EQ(entry->exportStatues(), mainText("Finished"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(entry->exportPath).fileName()}));

    const QList<double> pictures = fixtures::pictureTimes(entry->exportPath);
    ASSERT_FALSE(pictures.isEmpty());
    const double first = pictures.first();
    EXPECT_NEAR(pictures.last() + 0.04 - first, 1.32 + 1.88, 0.003) << "the two parts' pictures, no gap";
    EXPECT_EQ(fixtures::timesThatDoNotIncrease(entry->exportPath), QString());
    EXPECT_EQ(fixtures::decodeWarnings(entry->exportPath), QString());
    // The marks at 0.48 s, and at 2.48 s and 3.48 s behind the cut.
    const QList<double> expected{0.48, 1.32 + 0.36, 1.32 + 1.36};
    const QList<double> flashes = fixtures::flashTimes(entry->exportPath);
    const QList<double> beeps = fixtures::beepTimes(entry->exportPath);
    ASSERT_EQ(flashes.size(), expected.size());
    ASSERT_EQ(beeps.size(), expected.size());
    const double halfPacket = 1024.0 / 44100 / 2;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(flashes[i] - first, expected[i], 0.001) << "flash " << i;
        EXPECT_NEAR(beeps[i] - first, flashes[i] - first, halfPacket + 0.001) << "beep " << i;
    }
}
