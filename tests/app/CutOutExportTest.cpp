// A cut-out through the real batch and the real engine gives exactly the
// file without its range: judged by ffprobe and by the pictures the ffmpeg
// command decodes, on a file whose every second has its own grey.
#include "app/MainWindowFixture.h"
#include "common/FlashAndBeep.h"
#include "common/MediaFixtures.h"
#include "common/NumberedPictures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <algorithm>
#include <cmath>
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
        view->bottomBar->setOutputPath(out);
        addThroughPanel({copy(source, QStringLiteral("seconds-%1.mp4").arg(c.start))});
        const SimpleDataPtr entry = view->files->entries().last();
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

// MPEG-TS and MPEG-PS have no index of their key pictures: the part behind
// the cut still starts with the picture at the cut's end, not at the next key
// picture. The cut lies between key pictures (one every 25).
TEST_F(CutOutExport, KeepsEveryPictureAroundACutInFilesWithoutAnIndex)
{
    const qint64 start = 1320000;
    const qint64 stop = 2320000;
    for (const char* container : {"ts", "mpg"}) {
        const QString source = fixtures::numberedPictures(container);
        ASSERT_FALSE(source.isEmpty()) << container;
        const QList<double> times = fixtures::pictureTimes(source);
        const double fileStart =
            ffprobe(source).raw.value("format").toObject().value("start_time").toString().toDouble();
        // The source's pictures kept: those before the cut and those from its end on.
        QList<int> expected;
        for (qsizetype i = 0; i < times.size(); ++i) {
            const double at = times[i] - fileStart;
            if (at < start / 1e6 - 1e-6 || at >= stop / 1e6 - 1e-6)
                expected << int(i % fixtures::kNumberedCycle);
        }
        ASSERT_EQ(expected.size(), times.size() - 25) << container;
        const QString out = folder.filePath(QStringLiteral("out-%1").arg(container));
        QDir().mkpath(out);
        view->bottomBar->setOutputPath(out);
        addThroughPanel({copy(source, QStringLiteral("numbered.%1").arg(container))});
        const SimpleDataPtr entry = view->files->entries().last();
        entry->isTrimFanxuan = true;
        entry->cutTimeRange_start = start;
        entry->cutTimeRange_stop = stop;
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000)) << container;
        ASSERT_EQ(entry->exportStatues(), mainText("Finished")) << container;

        EXPECT_EQ(fixtures::numbersShown(entry->exportPath), expected) << container;
        const ProbedMedia probed = ffprobe(entry->exportPath);
        ASSERT_TRUE(probed.ok && probed.audio()) << container;
        // Within a frame, and the sound's last packet.
        EXPECT_NEAR(probed.duration, expected.size() / 25.0, 0.04 + 0.03) << container;
        view->deleteEntry(entry);
    }
}

TEST_F(CutOutExport, SoundStaysWithItsPictureAcrossTheCut)
{
    // A beep with every flash, cut out through the batch into the first
    // preset's target (mp4, H.264 and AAC). The pictures behind the cut
    // follow those before it by one frame; the sound, copied in whole
    // packets, may be heard at most half a packet away from its picture.
    struct Case {
        const char* label;
        int seconds;
        const char* frameRate;
        qint64 start, stop;  // microseconds
    };
    const Case cases[] = {
        {"25 fps, the range on picture boundaries", 4, "25", 1320000, 2120000},
        // A lecture recorded at 29.97 fps, cut at whole seconds, between pictures.
        {"29.97 fps, the range between pictures", 24, "30000/1001", 8000000, 20000000},
    };
    for (const Case& c : cases) {
        const QString out = folder.filePath(QStringLiteral("out-%1").arg(c.seconds));
        QDir().mkpath(out);
        view->bottomBar->setOutputPath(out);
        addThroughPanel({copy(fixtures::flashAndBeepMkv(c.seconds, c.frameRate, 44100),
                              QStringLiteral("marks-%1.mkv").arg(c.seconds))});
        const SimpleDataPtr entry = view->files->entries().last();
        entry->isTrimFanxuan = true;
        entry->cutTimeRange_start = c.start;
        entry->cutTimeRange_stop = c.stop;
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000)) << c.label;
        ASSERT_EQ(entry->exportStatues(), mainText("Finished")) << c.label;
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QFileInfo(entry->exportPath).fileName()}))
            << c.label;
        EXPECT_EQ(QFileInfo(entry->exportPath).suffix(), "mp4") << c.label;

        // The parts keep whole pictures: each ends where the first picture at
        // or after its range's end would start.
        const double rate = c.frameRate == QLatin1String("25") ? 25.0 : 30000.0 / 1001.0;
        const auto pictureBoundary = [&](qint64 time) { return std::ceil(double(time) / 1e6 * rate - 1e-6) / rate; };
        const double before = pictureBoundary(c.start);
        const double behind = pictureBoundary(c.stop);
        const double length = before + pictureBoundary(qint64(c.seconds) * 1000000) - behind;
        const QList<double> pictures = fixtures::pictureTimes(entry->exportPath);
        ASSERT_FALSE(pictures.isEmpty()) << c.label;
        const double first = pictures.first();
        EXPECT_EQ(fixtures::picturesOffTheirGrid(pictures, c.frameRate).toStdString(), "") << c.label;
        EXPECT_NEAR(pictures.last() + 1 / rate - first, length, 2e-6) << c.label;
        EXPECT_EQ(fixtures::timesThatDoNotIncrease(entry->exportPath), QString()) << c.label;
        EXPECT_EQ(fixtures::decodeWarnings(entry->exportPath), QString()) << c.label;
        QList<double> expected;  // where each kept mark is due
        for (double mark : fixtures::markTimes(c.seconds, c.frameRate)) {
            if (mark < before)
                expected << mark;
            else if (mark >= behind)
                expected << mark - behind + before;
        }
        const QList<double> flashes = fixtures::flashTimes(entry->exportPath);
        const QList<double> beeps = fixtures::beepTimes(entry->exportPath);
        ASSERT_EQ(flashes.size(), expected.size()) << c.label;
        ASSERT_EQ(beeps.size(), expected.size()) << c.label;
        QStringList offsets;
        for (qsizetype i = 0; i < flashes.size() && i < beeps.size(); ++i)
            offsets << QString::number((beeps[i] - flashes[i]) * 1000, 'f', 1);
        const qsizetype join =
            std::lower_bound(pictures.begin(), pictures.end(), first + before - 0.5 / rate) - pictures.begin();
        printf("%s: picture gap at the cut %.1f ms; beep minus flash (ms): %s\n", c.label,
               join > 0 && join < pictures.size() ? (pictures[join] - pictures[join - 1]) * 1000 : 0.0,
               qPrintable(offsets.join(' ')));
        // The part's own sync and finding the beep may add a millisecond.
        const double halfPacket = 1024.0 / 44100 / 2;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(flashes[i] - first, expected[i], 2e-6) << c.label << ", flash " << i;
            EXPECT_NEAR(beeps[i], flashes[i], halfPacket + 0.001) << c.label << ", beep " << i;
        }
        view->deleteEntry(entry);
    }
}
