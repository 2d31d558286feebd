// The estimated size a row shows after a preset is clicked counts only the
// streams the output holds: no video rate for a file without a picture nor
// for a target that holds sound only; both rates for the rest. Through the
// real main window and picker, with files made by the ffmpeg command, and
// against what the conversion writes.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "foundation/MainStrings.h"
#include "model/TargetPlan.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// A phone's voice memo: mono AAC at 8 kHz, 15 s, no picture.
QString voiceMemo()
{
    return fixtures::mediaFixture({QStringLiteral("voice-memo"),
                                   QStringLiteral("m4a"),
                                   {"-f", "lavfi", "-i", "sine=frequency=300:sample_rate=8000:duration=15", "-ac", "1",
                                    "-c:a", "aac", "-b:a", "24k"}});
}

// 8 s of stereo sound at 44.1 kHz in `codec`, in a file named `extension`.
QString stereoSound(const char* name, const char* extension, const char* codec)
{
    return fixtures::mediaFixture(
        {QString::fromLatin1(name),
         QString::fromLatin1(extension),
         {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=8", "-ac", "2", "-c:a", codec}});
}

}  // namespace

struct SizeEstimate : MainWindowFixture {
    QString shownSize(const SimpleDataPtr& entry) const
    {
        CustomTableCellView* row = insides::shownRow(view, entry);
        return row ? row->targetLabels().videoSize->text() : QString();
    }
};

TEST_F(SizeEstimate, CountsOnlyTheStreamsTheOutputHolds)
{
    useOutputFolder();
    addThroughPanel({copy(voiceMemo(), QStringLiteral("memo.m4a")),
                     copy(fixtures::greySecondsMp4(), QStringLiteral("video.mp4"))});
    ASSERT_EQ(view->files->entries().size(), 2);
    const SimpleDataPtr memo = view->files->entries().at(0);
    const SimpleDataPtr video = view->files->entries().at(1);
    ASSERT_EQ(memo->sourceData.exist, 0);
    ASSERT_GT(video->sourceData.exist, 0);

    // The presets' own rates (kbit/s); the mp3 target holds no picture.
    struct Case {
        const char* category;
        const char* preset;
        bool holdsPicture;
        double videoRate;
        double audioRate;
    };
    const Case cases[] = {
        {"Video", "mp4(H.264)", true, 4000, 192},
        {"Video", "mkv(HEVC)", true, 2500, 192},
        {"Audio", "mp3", false, 0, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        choosePreset(QString::fromLatin1(c.category), QString::fromLatin1(c.preset));
        const double memoKb = memo->sourceData.duration * c.audioRate * 0.125;
        const double videoKb = video->sourceData.duration * ((c.holdsPicture ? c.videoRate : 0) + c.audioRate) * 0.125;
        EXPECT_EQ(shownSize(memo), CustomTableCellView::targetSizeText(memoKb));
        EXPECT_EQ(shownSize(video), CustomTableCellView::targetSizeText(videoKb));
    }

    const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(gallery);
    EXPECT_TRUE(controller->window()->grab().toImage().save(gallery + QStringLiteral("/main-window-mp3-estimates.png")));

    // What the mp3 conversion writes is about what the rows said.
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    for (const SimpleDataPtr& entry : view->files->entries()) {
        SCOPED_TRACE(qPrintable(entry->name));
        EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
        const double writtenKb = double(QFileInfo(entry->exportPath).size()) / 1000;
        const double estimateKb = targetPlan(*entry, view->targetSettings).fileSize;
        EXPECT_GT(writtenKb, estimateKb * 0.75);
        EXPECT_LT(writtenKb, estimateKb * 1.25);
    }
}

TEST_F(SizeEstimate, UncompressedSoundIsRateTimesChannelsTimesSampleSize)
{
    // Each to 16-bit stereo WAV at 44.1 kHz: 8 s x 44100 x 2 x 2 bytes, whatever the source's own rate.
    useOutputFolder();
    addThroughPanel({copy(stereoSound("flac-in-mka", "mka", "flac"), QStringLiteral("flac.mka")),
                     copy(stereoSound("alac", "m4a", "alac"), QStringLiteral("alac.m4a")),
                     copy(stereoSound("float-wav", "wav", "pcm_f32le"), QStringLiteral("float.wav"))});
    ASSERT_EQ(view->files->entries().size(), 3);
    choosePreset(QStringLiteral("Audio"), QStringLiteral("wav"));
    const double pcmKb = 8 * 44100 * 2 * 16 / 1000.0 * 0.125;
    for (const SimpleDataPtr& entry : view->files->entries())
        EXPECT_EQ(shownSize(entry), CustomTableCellView::targetSizeText(pcmKb)) << qPrintable(entry->name);

    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    for (const SimpleDataPtr& entry : view->files->entries()) {
        SCOPED_TRACE(qPrintable(entry->name));
        EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
        const double writtenKb = double(QFileInfo(entry->exportPath).size()) / 1000;
        EXPECT_NEAR(writtenKb, pcmKb, pcmKb * 0.02);
    }
}
