// An HDR phone clip through the real windows and the real engine, converted
// with the "mp4(H.264)" preset, whose eight bits hold no HDR: the edit
// window's preview shows the tones mapped to SDR as the output holds them,
// and the output is tagged bt709 SDR. The ffmpeg command decodes the output
// and maps the source's tones for comparison.
#include "common/ColourBars.h"
#include "editor/ThroughMainWindow.h"

struct HdrThroughMainWindow : throughmain::Fixture {};

TEST_F(HdrThroughMainWindow, PreviewShowsTheToneMappedPictureTheOutputHolds)
{
    const QString clip = fixtures::hdrBarsMp4();
    ASSERT_FALSE(clip.isEmpty());
    addThroughPanel({copy(clip, QStringLiteral("phone.mp4"))});
    choosePreset(QStringLiteral("Video"), QStringLiteral("mp4(H.264)"));
    ASSERT_EQ(view->files->entries().size(), 1);
    EditVideoWindowController* edit = openEditFromRow(view->files->entries().first());
    ASSERT_TRUE(edit);
    QImage preview;
    ASSERT_TRUE(waitFor([&] { return !(preview = throughmain::snapshot(edit)).isNull(); }, 10000));
    pressDone(edit);

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 1);
    const ProbedMedia probed = ffprobe(outputs[0]);
    ASSERT_TRUE(probed.video());
    EXPECT_EQ(probed.video()->raw.value("color_transfer").toString().toStdString(), "bt709");
    EXPECT_EQ(probed.video()->raw.value("color_primaries").toString().toStdString(), "bt709");
    EXPECT_EQ(probed.video()->raw.value("color_space").toString().toStdString(), "bt709");
    const QImage written = throughmain::ffmpegPicture(outputs[0], 0);
    EXPECT_GE(psnr(preview, written), 35);

    const QImage mapped = decodedPicture(clip, 0, fixtures::hdrToSdrFilter());
    const QList<double> bars = barCentres(mapped);
    ASSERT_GE(bars.size(), 7);
    const QList<Rgb> expected = coloursAt(mapped, bars);
    const QList<Rgb> shown = coloursAt(preview, bars);
    const QList<Rgb> held = coloursAt(written, bars);
    EXPECT_LE(largestDifference(shown, expected), 6)
        << "mapped " << describe(expected) << "\npreview " << describe(shown);
    EXPECT_LE(largestDifference(held, shown), 6) << "preview " << describe(shown) << "\noutput " << describe(held);
}
