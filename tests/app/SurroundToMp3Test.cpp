// A film's 7.1 sound, its speech in the centre, converted to MP3 through the
// main window as a user does it: the speech is heard at -3 dB in each side
// and the fronts keep their level (it once came out 13 dB too quiet).
// Levels are measured by the ffmpeg command.
#include "app/MainWindowFixture.h"
#include "common/ChannelFixtures.h"
#include "common/MediaFixtures.h"
#include "common/SoundLevels.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <gtest/gtest.h>

struct SurroundToMp3 : MainWindowFixture {};

TEST_F(SurroundToMp3, SpeechInTheCentreIsHeardAtMinus3dBInEachSide)
{
    const QString out = useOutputFolder();
    const QString source =
        fixtures::frontsAndCentre(QStringLiteral("7.1"), 8, QStringLiteral("wav"), {"-c:a", "pcm_s16le"});
    ASSERT_FALSE(source.isEmpty());
    addThroughPanel({copy(source, QStringLiteral("film.wav"))});
    ASSERT_EQ(view->files->entries().size(), 1);
    choosePreset(QStringLiteral("Audio"), QStringLiteral("mp3"));

    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 60000));
    const SimpleDataPtr entry = view->files->entries().first();
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
    const ProbedMedia probed = ffprobe(entry->exportPath);
    ASSERT_TRUE(probed.ok && probed.audio());
    EXPECT_EQ(probed.audio()->codecName, "mp3");
    ASSERT_EQ(probed.audio()->channels, 2);

    // Each tone against its own channel in the film (FL, FR, FC).
    const QList<double> centre = fixtures::toneLevels(entry->exportPath, fixtures::kCentreTone);
    const QList<double> left = fixtures::toneLevels(entry->exportPath, fixtures::kLeftTone);
    const QList<double> right = fixtures::toneLevels(entry->exportPath, fixtures::kRightTone);
    const double filmCentre = fixtures::toneLevels(source, fixtures::kCentreTone).value(2, 0);
    const double filmLeft = fixtures::toneLevels(source, fixtures::kLeftTone).value(0, 0);
    const double filmRight = fixtures::toneLevels(source, fixtures::kRightTone).value(1, 0);
    ASSERT_EQ(centre.size(), 2);
    ASSERT_EQ(left.size(), 2);
    ASSERT_EQ(right.size(), 2);
    // MP3 itself takes up to half a dB off a tone.
    EXPECT_NEAR(centre[0] - filmCentre, -3.0, 0.75);
    EXPECT_NEAR(centre[1] - filmCentre, -3.0, 0.75);
    EXPECT_NEAR(left[0] - filmLeft, 0.0, 0.75);
    EXPECT_NEAR(right[1] - filmRight, 0.0, 0.75);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
