// The preview is the output: a picture the player shows matches the same
// picture of the engine's lossless conversion with the same settings (the
// crop left out: the player never crops; the edit window shows it on its
// overlay). Pictures of the conversion are decoded by the ffmpeg command.
#include "MediaCore.h"
#include "WQMoviePlayer.h"
#include "common/ColourBars.h"
#include "mediaplayer/PlayerTestSupport.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace playertest;

namespace {

constexpr int kPicture = 30;  // mid-GOP in the fixture

// The same edits, handed to the engine and to the player the way the app
// hands them over (the engine gets the user's turn plus the stream's own).
struct Edits {
    int rotation = 0;
    bool hFlip = false;
    bool vFlip = false;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    std::vector<int32_t> effects;
    std::optional<IMAGE_WATERMARK_PARAM> imageWatermark;
};

bool convertLosslessly(const QString& input, const QString& output, const Edits& edits, int streamRotation)
{
    MediaConvertHandle job = apiMediaConvertCreate();
    bool ok = apiMediaConvertSetInputMedia(job, input.toUtf8().constData()) > 0;
    ok = ok && apiMediaConvertSetVcodec(job, "ffv1") > 0;
    for (int32_t effect : edits.effects)
        apiMediaConvertAddImageEffect(job, effect);
    apiMediaConvertAdjustBCS(job, edits.brightness, edits.contrast, edits.saturation);
    apiMediaConvertHFlipStatus(job, edits.hFlip ? 1 : 0);
    apiMediaConvertVFlipStatus(job, edits.vFlip ? 1 : 0);
    apiMediaConvertSetRotateAngle(job, edits.rotation + streamRotation);
    if (edits.imageWatermark)
        apiMediaConvertAddImageWatermask(job, *edits.imageWatermark);
    ok = ok && apiMediaConvertSetOutputPath(job, output.toUtf8().constData()) > 0;
    ok = ok && apiMediaConvertStart(job) > 0;
    apiMediaConvertClose(job);
    return ok;
}

void applyToPlayer(WQMoviePlayer& player, const Edits& edits)
{
    player.SetRotateAngle(edits.rotation);
    player.SetHFlip(edits.hFlip ? 1 : 0);
    player.SetVFlip(edits.vFlip ? 1 : 0);
    player.SetBCS(edits.brightness, edits.contrast, edits.saturation);
    player.ClearImageEffect();
    for (int32_t effect : edits.effects)
        player.AddImageEffect(effect);
    if (edits.imageWatermark) {
        EXPECT_GT(player.AddImageWatermask(*edits.imageWatermark), 0);
    }
}

// Converts `input` with `edits`, shows the same picture in a paused player
// with the same edits and compares the two.
void expectPreviewMatchesConversion(const QString& input, const Edits& edits)
{
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("lossless.mkv"));
    const int streamRotation = ffprobe(input).video()->rotation != 0 ? 90 : 0;
    ASSERT_TRUE(convertLosslessly(input, output, edits, streamRotation));
    const QImage converted = ffmpegPicture(output, kPicture);
    ASSERT_FALSE(converted.isNull());

    WQMoviePlayer player(input, QRectF(0, 0, 320, 240));
    applyToPlayer(player, edits);
    player.seekTime({qint64((kPicture + 0.5) * 40'000'000), MediaTime::kSeekTimescale});
    QImage preview;
    const bool matched = waitFor([&] {
        preview = snapshot(player);
        return psnr(preview, converted) >= 40.0;
    });
    EXPECT_TRUE(matched) << "preview " << preview.width() << "x" << preview.height() << " vs conversion "
                         << converted.width() << "x" << converted.height() << ": " << psnr(preview, converted) << " dB";
    player.closePlayer();
}

}  // namespace

TEST(PreviewMatchesConversion, PlainPicture) { expectPreviewMatchesConversion(fixtures::h264AacMp4(), {}); }

TEST(PreviewMatchesConversion, PlainPictureOfARotatedStream)
{
    expectPreviewMatchesConversion(fixtures::rotatedMp4(), {});
}

// Runs by itself once the shared pipeline applies picture edits.
TEST(PreviewMatchesConversion, RotatedFlippedAdjustedWatermarkedPicture)
{
    QTemporaryDir dir;
    Edits edits;
    edits.rotation = 90;
    edits.hFlip = true;
    edits.brightness = 20;
    edits.contrast = 10;
    edits.saturation = -15;
    edits.effects = {1};
    IMAGE_WATERMARK_PARAM mark{};
    const QByteArray path = watermarkPicture(dir.path()).toUtf8();
    std::memcpy(mark.path, path.constData(), size_t(path.size()));
    mark.rect = {10, 20, 106, 68};  // pixels of the turned picture (240 x 320), top down
    mark.transparence = 30;
    mark.end_time = 3'000'000;
    edits.imageWatermark = mark;
    for (const QString& input : {fixtures::h264AacMp4(), fixtures::rotatedMp4()}) {
        SCOPED_TRACE(input.toStdString());
        expectPreviewMatchesConversion(input, edits);
    }
}

// An interlaced recording is made whole alike in the preview and in the
// output, also on a key picture reached by a seek (the picture before it
// lends its fields in both), and before it is turned.
TEST(PreviewMatchesConversion, InterlacedPictureMadeWhole)
{
    // Matroska, whose index takes a seek to the key picture itself.
    const QString input = fixtures::mediaFixture(
        {QStringLiteral("interlaced-indexed"), QStringLiteral("mkv"), {"-i", fixtures::interlacedTs(), "-c", "copy"}});
    ASSERT_FALSE(input.isEmpty());
    ASSERT_EQ(kPicture % 10, 0) << "a key picture";
    expectPreviewMatchesConversion(input, {});
    Edits turned;
    turned.rotation = 90;
    expectPreviewMatchesConversion(input, turned);
}

// A sample aspect kept only by the container (a stream copied with a new
// aspect): the preview shows the picture at 16:9 as ffprobe describes it, and
// the conversion's output is described the same way.
TEST(PreviewMatchesConversion, SampleAspectKeptOnlyByTheContainer)
{
    const QString input = fixtures::mediaFixture(
        {"container_aspect", "mp4", {"-i", fixtures::h264AacMp4(), "-c", "copy", "-aspect", "16:9"}});
    ASSERT_FALSE(input.isEmpty());
    ASSERT_EQ(ffprobe(input).video()->raw.value("display_aspect_ratio").toString(), "16:9");

    WQMoviePlayer player(input, QRectF(0, 0, 320, 240));
    QImage preview;
    EXPECT_TRUE(waitFor([&] {
        preview = snapshot(player);
        return !preview.isNull();
    }));
    EXPECT_EQ(preview.size(), QSize(427, 240));  // 320 pixels of 4:3 each
    player.closePlayer();

    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("lossless.mkv"));
    ASSERT_TRUE(convertLosslessly(input, output, {}, 0));
    EXPECT_EQ(ffprobe(output).video()->raw.value("display_aspect_ratio").toString(), "16:9");
}

// An untagged HD file is shown as players show it (the bt709 matrix of HD),
// in the preview as in the output, whose tags the ffmpeg command follows.
TEST(PreviewMatchesConversion, UntaggedHdBarsShowAsPlayersShowThem)
{
    const QString input = fixtures::hdBarsMp4(false);
    ASSERT_FALSE(input.isEmpty());
    const QImage asPlayersShow = decodedPicture(input, 0, QStringLiteral("setparams=colorspace=bt709"));
    const QList<double> bars = barCentres(asPlayersShow);
    ASSERT_GE(bars.size(), 7);
    const QList<Rgb> expected = coloursAt(asPlayersShow, bars);

    WQMoviePlayer player(input, QRectF(0, 0, 320, 240));
    QImage preview;
    EXPECT_TRUE(waitFor([&] {
        preview = snapshot(player);
        return !preview.isNull();
    }));
    player.closePlayer();
    const QList<Rgb> shown = coloursAt(preview, bars);
    EXPECT_LE(largestDifference(shown, expected), 6)
        << "source " << describe(expected) << "\npreview " << describe(shown);

    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("lossless.mkv"));
    ASSERT_TRUE(convertLosslessly(input, output, {}, 0));
    const QList<Rgb> written = coloursAt(decodedPicture(output), bars);
    EXPECT_LE(largestDifference(written, expected), 6)
        << "source " << describe(expected) << "\noutput " << describe(written);
}
