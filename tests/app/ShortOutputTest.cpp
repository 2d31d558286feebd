// Damaged sources through the real main window and the real engine: a file
// cut off at a byte offset, or cut shorter while it converts, gives an
// output that holds only part of what was asked. The file is kept as
// written, and its row ends "Fail" saying how much it holds (its tooltip,
// and the log); a file whose output holds what was asked stays "Finished".
// Lengths are judged by ffprobe.
#include "app/MainWindowFixture.h"
#include "common/AppLog.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "foundation/MainStrings.h"
#include "jobs/FailureText.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Picture and sound, `seconds` long, in `extension`'s container; an MP4
// keeps its index in front, as files made for the web do, so that a cut-off
// copy still opens.
QString soundAndPicture(const QString& extension, int seconds)
{
    const QString d = QString::number(seconds);
    QStringList arguments{"-f",       "lavfi",   "-i",      "testsrc2=s=320x240:r=25:d=" + d,
                          "-f",       "lavfi",   "-i",      "sine=frequency=440:sample_rate=44100:duration=" + d,
                          "-c:v",     "libx264", "-preset", "ultrafast",
                          "-pix_fmt", "yuv420p", "-c:a",    "aac",
                          "-shortest"};
    if (extension == "mp4")
        arguments << "-movflags"
                  << "+faststart";
    return fixtures::mediaFixture({"sound-and-picture-" + d + "s", extension, arguments});
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

struct ShortOutput : MainWindowFixture {
    QString out;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
    }
    // A copy of `source` named `name`, cut off after `fraction` of its bytes.
    QString cutOff(const QString& source, const QString& name, double fraction)
    {
        const QByteArray whole = bytesOf(source);
        return write(name, whole.left(qsizetype(whole.size() * fraction)));
    }
};

TEST_F(ShortOutput, AnOutputMarkedlyShorterThanAskedIsKeptAndFailsSayingHowMuchItHolds)
{
    const QString mp4 = soundAndPicture("mp4", 5), mkv = soundAndPicture("mkv", 5), ts = soundAndPicture("ts", 5);
    struct Case {
        const char* label;
        std::function<SimpleDataPtr()> prepare;  // adds the file with its edits
        double asked;                            // seconds the output should hold
        bool fails;
    };
    const Case cases[] = {
        {"an MP4 cut off after 30 % of its bytes", [&] { return addOne(cutOff(mp4, "cut.mp4", 0.3)); }, 5.0, true},
        {"a Matroska file cut off after half its bytes", [&] { return addOne(cutOff(mkv, "cut.mkv", 0.5)); }, 5.0, true},
        {"a cut-out of an MP4 cut off after half its bytes",
         [&] {
             const SimpleDataPtr entry = addOne(cutOff(mp4, "cutout.mp4", 0.5));
             entry->isTrimFanxuan = true;
             entry->cutTimeRange_start = 1000000;
             entry->cutTimeRange_stop = 2000000;
             return entry;
         },
         4.0, true},
        // What holds all that was asked is a success as before.
        {"an MP4 whole", [&] { return addOne(copy(mp4, "whole.mp4")); }, 5.0, false},
        {"a range within what is left of an MP4 cut off after 30 %",
         [&] {
             const SimpleDataPtr entry = addOne(cutOff(mp4, "kept.mp4", 0.3));
             entry->cutTimeRange_start = 200000;
             entry->cutTimeRange_stop = 1000000;
             return entry;
         },
         0.8, false},
        // A transport stream's length is read from what it holds.
        {"an MPEG-TS file cut off after half its bytes", [&] { return addOne(cutOff(ts, "cut.ts", 0.5)); }, 0, false},
    };
    for (const Case& c : cases) {
        AppLog log;
        const SimpleDataPtr entry = c.prepare();
        ASSERT_TRUE(entry) << c.label;
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return batchOver(); }, 120000)) << c.label;
        QCoreApplication::processEvents();
        const QLabel* status = insides::shownRow(view, entry)->exportStatuesLabel();

        // Nothing written is deleted for it.
        const ProbedMedia written = ffprobe(entry->exportPath);
        ASSERT_TRUE(written.ok) << c.label << ": " << entry->exportPath.toStdString();
        if (!c.fails) {
            EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << c.label;
            EXPECT_EQ(status->text(), mainText("Finished")) << c.label;
            EXPECT_EQ(status->toolTip(), QString()) << c.label;
            if (c.asked > 0) {
                EXPECT_NEAR(written.duration, c.asked, 0.1) << c.label;
            }
        } else {
            EXPECT_LT(written.duration, c.asked * 0.95 - 1) << c.label;
            const QString why = conversion::failureText(conversion::kFailureShortOutput,
                                                        {qint64(c.asked * 1e6), qint64(written.duration * 1e6)});
            EXPECT_EQ(entry->exportStatues(), mainText("Fail")) << c.label;
            EXPECT_EQ(entry->exportFailure, why) << c.label;
            EXPECT_EQ(status->text(), mainText("Fail")) << c.label;
            EXPECT_EQ(status->toolTip(), why) << c.label;
            EXPECT_FALSE(log.linesWith({entry->path, why}).isEmpty()) << c.label << "\n"
                                                                      << log.lines().join("\n").toStdString();
        }
        view->deleteEntry(entry);
    }
}

TEST_F(ShortOutput, AFileCutShorterWhileItConvertsFailsSayingHowMuchIsKept)
{
    const QString path = copy(soundAndPicture("mp4", 60), "shrinking.mp4");
    const SimpleDataPtr entry = addOne(path);
    ASSERT_TRUE(entry);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor(
        [&] { return insides::queueState(view)._hVC && insides::queueState(view)._hVC->progress() > 0; },
        60000));
    // Cut to a quarter while the engine reads it.
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 4));
    ASSERT_TRUE(waitFor([&] { return batchOver(); }, 120000));
    QCoreApplication::processEvents();

    const ProbedMedia written = ffprobe(entry->exportPath);
    ASSERT_TRUE(written.ok) << entry->exportPath.toStdString();
    EXPECT_LT(written.duration, 30.0);
    const QString why =
        conversion::failureText(conversion::kFailureShortOutput, {60000000, qint64(written.duration * 1e6)});
    EXPECT_EQ(entry->exportStatues(), mainText("Fail"));
    EXPECT_EQ(insides::shownRow(view, entry)->exportStatuesLabel()->toolTip(), why);
}

}  // namespace
