// An interlaced TV recording through the real windows and the real engine:
// the output holds whole pictures, one a frame, as many as the source and as
// long, and the edit window's preview shows the picture the output holds. The
// ffmpeg command's idet filter judges the pictures.
#include "common/QtPrinters.h"
#include "editor/ThroughMainWindow.h"

namespace {

constexpr int kPictures = 50;  // 2 s at 25 pictures a second

}  // namespace

struct InterlacedThroughMainWindow : throughmain::Fixture {
    QString recording;

    void SetUp() override
    {
        Fixture::SetUp();
        recording = fixtures::interlacedTs();
        ASSERT_FALSE(recording.isEmpty());
        // The source is what a TV recorder writes: its pictures woven from two fields.
        ASSERT_GE(fixtures::detectFields(recording).interlaced, kPictures * 9 / 10);
    }
};

TEST_F(InterlacedThroughMainWindow, RecordingConvertedToMp4HoldsWholePictures)
{
    addThroughPanel({copy(recording, QStringLiteral("recording.ts"))});
    choosePreset(QStringLiteral("Video"), QStringLiteral("mp4(H.264)"));
    ASSERT_EQ(view->targetSettings._extNameSelectTitle, "mp4");
    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 1);

    const fixtures::FieldDetection fields = fixtures::detectFields(outputs[0]);
    EXPECT_LE(fields.interlaced, kPictures / 10) << "progressive " << fields.progressive;
    EXPECT_GE(fields.progressive, kPictures * 9 / 10);
    // One picture a frame: as many pictures as the source, as long.
    const ProbedMedia probed = ffprobe(outputs[0], true);
    ASSERT_TRUE(probed.video());
    EXPECT_EQ(probed.video()->packets, kPictures);
    EXPECT_NEAR(probed.video()->duration, 2.0, 0.05);
    EXPECT_EQ(probed.video()->width, 320);
    EXPECT_EQ(probed.video()->height, 240);
}

TEST_F(InterlacedThroughMainWindow, PreviewShowsTheWholePictureTheOutputHolds)
{
    const QList<SimpleDataPtr> entries = addLossless(recording, {QStringLiteral("recording.ts")});
    ASSERT_EQ(entries.size(), 1);
    EditVideoWindowController* edit = openEditFromRow(entries[0]);
    ASSERT_TRUE(edit);
    QImage first;
    ASSERT_TRUE(waitFor([&] { return !(first = throughmain::snapshot(edit)).isNull(); }, 10000));
    // A picture within a group, where the pictures before and after it lend their fields.
    constexpr int kMiddle = 31;
    seekTo(edit, float((kMiddle + 0.5) / kPictures));
    QImage middle;
    waitFor(
        [&] {
            middle = throughmain::snapshot(edit);
            return !middle.isNull() && psnr(middle, first) < 40;
        },
        10000);
    // The view follows the snapshot's picture a moment later; the gallery shows it.
    waitFor([] { return false; }, 1000);
    throughmain::saveToGallery(edit, QStringLiteral("edit-window-interlaced-source"));
    pressDone(edit);

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 1);
    const fixtures::FieldDetection fields = fixtures::detectFields(outputs[0]);
    EXPECT_LE(fields.interlaced, kPictures / 10) << "progressive " << fields.progressive;
    EXPECT_GE(psnr(first, throughmain::ffmpegPicture(outputs[0], 0)), 40);
    EXPECT_GE(psnr(middle, throughmain::ffmpegPicture(outputs[0], kMiddle)), 40);
}
