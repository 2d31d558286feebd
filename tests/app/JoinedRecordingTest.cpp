// A file put together from recordings without re-encoding (the ffmpeg
// command's -stream_loop with -c copy, as a user joins two takes): where the
// takes meet, one sound packet carries the time of the one before it. The
// conversion through the real main window still ends "Finished", with times
// that only grow and the sound in step with the picture, as ffprobe and
// ffmpeg read the output.
#include "app/MainWindowFixture.h"
#include "common/FlashAndBeep.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Two seconds of flashes and beeps in MPEG-TS (H.264 and AAC), twice over.
QString joinedTakes()
{
    const QString take = fixtures::mediaFixture(
        {QStringLiteral("flash-and-beep-take"),
         QStringLiteral("ts"),
         {"-i", fixtures::flashAndBeepMkv(2), "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
          "aac"}});
    return fixtures::mediaFixture({QStringLiteral("flash-and-beep-joined"),
                                   QStringLiteral("mkv"),
                                   {"-stream_loop", "1", "-i", take, "-c", "copy"}});
}

// Sound packet times of `path` that repeat one before them, as ffprobe reads them.
int repeatedSoundTimes(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "a", "-show_entries", "packet=pts", "-of", "csv=p=0", path});
    probe.closeWriteChannel();
    if (!probe.waitForFinished(60000))
        return -1;
    int repeats = 0;
    QByteArray last;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty() && line == last)
            ++repeats;
        last = line;
    }
    return repeats;
}

struct JoinedRecording : MainWindowFixture {};
}  // namespace

TEST_F(JoinedRecording, ConvertsWholeWithItsSoundInStep)
{
    const QString source = joinedTakes();
    ASSERT_FALSE(source.isEmpty());
    ASSERT_GT(repeatedSoundTimes(source), 0) << "the fixture no longer shows the fault";
    const QString out = useOutputFolder();
    for (const char* preset : {"mp4(H.264)", "mkv(H.264)"}) {
        SCOPED_TRACE(preset);
        choosePreset("Video", preset);
        addThroughPanel({copy(source, "two takes.mkv")});
        ASSERT_EQ(view->files->entries().size(), 1);
        const SimpleDataPtr entry = view->files->entries().first();
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
        EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << entry->exportFailure.toStdString();
        ASSERT_TRUE(QFile::exists(entry->exportPath)) << QDir(out).entryList().join(", ").toStdString();
        EXPECT_EQ(fixtures::timesThatDoNotIncrease(entry->exportPath), QString());
        EXPECT_NEAR(ffprobe(entry->exportPath).duration, 4.0, 0.12);  // the sound may end a packet late
        // Each of the four beeps within a picture of its flash.
        const QList<double> flashes = fixtures::flashTimes(entry->exportPath);
        const QList<double> beeps = fixtures::beepTimes(entry->exportPath);
        ASSERT_EQ(flashes.size(), 4);
        ASSERT_EQ(beeps.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(beeps.at(i), flashes.at(i), 0.04) << "mark " << i;
        view->deleteEntry(entry);
        QFile::remove(entry->exportPath);
    }
}
