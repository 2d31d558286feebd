// Outputs of one preset merged through the real main window, as a user
// merges a day's mixed files: sources whose chroma samples sit apart (an
// MPEG-1 disc centres them, DV tops them left, a phone sets them left)
// merge into one file that tells one siting, and one-second sound clips
// merge into sound whose every clip follows the one before in time, and
// FLACs of other sound merge into a file that tells their whole length.
// Judged by the ffprobe and ffmpeg commands.
#include "app/MainWindowFixture.h"
#include "common/FlashAndBeep.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "controls/MergeButton.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct MergeOfOnePreset : MainWindowFixture {
    QString out;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
    }
    // Converts the listed files with merging on, as the user starts it;
    // the file left in the output folder (empty with a failure when the
    // merge did not leave exactly one).
    QString convertAndMerge()
    {
        view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
        dialogs.alerts.clear();
        view->convertStartButtonAction();
        const bool done = waitFor(
            [&] {
                return !view->batchRuns() && insides::queueState(view).mergeOutputPath.isEmpty()
                       && (QDir(out).entryList(QDir::Files).size() == 1 || !dialogs.alerts.isEmpty());
            },
            300000);
        EXPECT_TRUE(done);
        for (const SimpleDataPtr& entry : view->files->entries())
            EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << entry->name.toStdString();
        EXPECT_TRUE(dialogs.alerts.isEmpty())
            << (dialogs.alerts.isEmpty() ? std::string() : dialogs.alerts.first().informativeText.toStdString());
        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.size(), 1) << left.join(", ").toStdString();
        return left.size() == 1 ? QDir(out).filePath(left.first()) : QString();
    }
};

}  // namespace

TEST_F(MergeOfOnePreset, SourcesSitingTheirChromaApartMergeIntoOneSiting)
{
    choosePreset(QStringLiteral("Video"), QStringLiteral("mp4(H.264)"));
    QStringList paths;
    for (const char* siting : {"center", "topleft", "left"})
        paths << copy(fixtures::sitedChromaMp4(siting), QStringLiteral("%1.mp4").arg(siting));
    addThroughPanel(paths);
    ASSERT_EQ(view->files->entries().size(), 3);
    const QString merged = convertAndMerge();
    ASSERT_FALSE(merged.isEmpty());
    const ProbedMedia probed = ffprobe(merged, true);
    ASSERT_TRUE(probed.ok && probed.video());
    EXPECT_EQ(probed.video()->raw.value("chroma_location").toString(), "center");
    EXPECT_EQ(probed.video()->packets, 75);
    EXPECT_EQ(fixtures::chromaSitingsShown(merged).toStdString(), "center: 75");
    EXPECT_EQ(fixtures::decodeWarnings(merged).toStdString(), "");
}

TEST_F(MergeOfOnePreset, OneSecondMp3sMergeWithoutDriftingAtTheirJoins)
{
    // 38 one-second clips, each starting with a beep, as MP3s merged.
    constexpr int kClips = 38;
    constexpr double kPacket = 1152.0 / 44100;
    // What finding a beep in decoded sound may add to where its packets put it.
    constexpr double kFinding = 0.0005;
    choosePreset(QStringLiteral("Audio"), QStringLiteral("mp3"));
    const QString source = fixtures::beepFirstSecond(44100);
    ASSERT_FALSE(source.isEmpty());
    QStringList paths;
    for (int i = 0; i < kClips; ++i)
        paths << copy(source, QStringLiteral("c%1.wav").arg(i + 1, 2, 10, QLatin1Char('0')));
    addThroughPanel(paths);
    ASSERT_EQ(view->files->entries().size(), kClips);
    const QString merged = convertAndMerge();
    ASSERT_FALSE(merged.isEmpty());

    const fixtures::BeepsHeard heard = fixtures::beepsHeard(merged);
    ASSERT_EQ(heard.starts.size(), kClips);
    ASSERT_EQ(heard.ends.size(), kClips);
    double worst = 0;
    QStringList far;
    for (int k = 0; k < kClips; ++k) {
        for (const double off : {heard.starts[k] - k, heard.ends[k] - k - fixtures::kFirstBeepSeconds}) {
            worst = std::max(worst, std::abs(off));
            if (std::abs(off) > kPacket / 2 + kFinding)
                far << QStringLiteral("%1: %2 ms").arg(k).arg(off * 1000, 0, 'f', 1);
        }
    }
    printf("%d mp3s merged: %.4f s of sound, beeps at most %.1f ms from k seconds\n", kClips, heard.seconds,
           worst * 1000);
    EXPECT_EQ(far.join(", ").toStdString(), "") << "beeps away from their clip's place";
    EXPECT_NEAR(heard.seconds, kClips, kPacket) << "the merged sound's length";
}

TEST_F(MergeOfOnePreset, TwoTonesAsFlacMergeIntoOneFileThatTellsTheirWholeLength)
{
    // Two WAVs of other tones converted with the FLAC preset: each output's
    // header tells its own length and fingerprint, which merge no matter;
    // the merged file tells both seconds.
    choosePreset(QStringLiteral("Audio"), QStringLiteral("flac"));
    addThroughPanel({copy(fixtures::sine(440), QStringLiteral("440.wav")),
                     copy(fixtures::sine(880), QStringLiteral("880.wav"))});
    ASSERT_EQ(view->files->entries().size(), 2);
    const QString merged = convertAndMerge();
    ASSERT_FALSE(merged.isEmpty());
    const ProbedMedia probed = ffprobe(merged, true);
    ASSERT_TRUE(probed.ok && probed.audio());
    EXPECT_EQ(probed.audio()->codecName, "flac");
    const double decoded = fixtures::decodedLength(merged).soundSeconds;
    printf("two tones as FLAC merged: %.6f s told, %.6f s decoded\n", probed.duration, decoded);
    EXPECT_NEAR(probed.duration, 2.0, 1.0 / 44100) << "the length the merged file tells";
    EXPECT_NEAR(decoded, 2.0, 1.0 / 44100) << "the merged sound's length";
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(merged, &errors)) << errors.toStdString();
}
