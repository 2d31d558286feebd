/*
 * Builds the picture steps shared by engine and player. pictureTurn folds the stream rotation, the
 * flips and the user rotation into one 2x2 integer matrix, and reads it back as at most one
 * transpose plus flips. appendTurn emits that turn as a single transpose filter or as hflip/vflip.
 * The size and aspect helpers reuse the same turn. appendPictureSteps appends turn, eq, effects,
 * watermarks and subtitles in that order, and hands every later step the turned size.
 */
#include "media/PictureSteps.h"

#include "media/Effects.h"
#include "media/Files.h"
#include "media/RecordFields.h"
#include "media/SubtitleStep.h"
#include "media/Watermarks.h"

#include <algorithm>

namespace media {

namespace {

// A turn of the picture as a 2x2 matrix on (x, y) with y pointing down.
struct Matrix {
    int a, b, c, d;  // [a b; c d]
    Matrix operator*(const Matrix& o) const
    {
        // Ordinary matrix product: A * B applies B first, so multiplying on the left adds a step
        // after those already in m.
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

constexpr Matrix kIdentity{1, 0, 0, 1};
// Sends (1, 0) to (0, 1): with y down, a quarter turn clockwise on screen.
constexpr Matrix kClockwise{0, -1, 1, 0};
constexpr Matrix kHFlip{-1, 0, 0, 1};
constexpr Matrix kVFlip{1, 0, 0, -1};

Matrix rotation(int degrees)
{
    Matrix m = kIdentity;
    // Counts quarter turns of the angle in 0-359; a remainder below 90 adds none, so 45 gives the
    // identity.
    for (int i = 0; i < normalisedDegrees(degrees) / 90; ++i)
        m = kClockwise * m;
    return m;
}

int appendTurn(AVFilterGraph* graph, AVFilterContext** tail, const PictureTurn& turn)
{
    int ret = 0;
    if (turn.transpose) {
        // One pass does the exchange together with any flips.
        const char* dir = turn.hFlip ? (turn.vFlip ? "clock_flip" : "clock") : (turn.vFlip ? "cclock" : "cclock_flip");
        return appendFilter(graph, tail, "transpose", {{"dir", dir}});
    }
    if (turn.hFlip)
        ret = appendFilter(graph, tail, "hflip", {});
    if (ret >= 0 && turn.vFlip)
        ret = appendFilter(graph, tail, "vflip", {});
    return ret;
}

int appendAdjustment(AVFilterGraph* graph, AVFilterContext** tail, const PictureSettings& picture)
{
    // With nothing adjusted no eq pass is added.
    if (picture.brightness == 0 && picture.contrast == 0 && picture.saturation == 0)
        return 0;
    // eq takes brightness as a fraction of 255, and contrast and saturation as factors around 1:
    // contrast 50 gives 150 over 100, and -100 gives 0.
    return appendFilter(graph, tail, "eq",
                        {{"brightness", fractionText(picture.brightness, 255)},
                         {"contrast", fractionText(100 + picture.contrast, 100)},
                         {"saturation", fractionText(100 + picture.saturation, 100)}});
}

// A sample aspect as given, or square pixels when it is unknown (0:1).
AVRational squareWhenUnknown(AVRational sar) { return sar.num > 0 && sar.den > 0 ? sar : AVRational{1, 1}; }

}  // namespace

AVRational shownSampleAspect(AVRational container, AVRational decoded)
{
    return container.num > 0 && container.den > 0 ? container : decoded;
}

PictureTurn pictureTurn(int streamRotation, const PictureSettings& picture)
{
    // Stream rotation first, then the flips, then the user's rotation.
    Matrix m = rotation(streamRotation);
    if (picture.hFlip)
        m = kHFlip * m;
    if (picture.vFlip)
        m = kVFlip * m;
    // The app's angle already holds the stream's rotation, so only the difference is applied on
    // top of it.
    m = rotation(picture.userRotation(streamRotation)) * m;
    // Written as vflip^v * hflip^h * transpose^t.
    PictureTurn turn;
    // Example: stream 90, no flips, angle 90 gives m = [0 -1; 1 0], so transpose with hFlip
    // (clock). Angle 270 gives [0 1; -1 0], so transpose with vFlip (cclock). A zero b leaves a
    // diagonal matrix: flips only.
    if (m.b == 0) {
        turn.hFlip = m.a < 0;
        turn.vFlip = m.d < 0;
    } else {
        turn.transpose = true;
        turn.hFlip = m.b < 0;
        turn.vFlip = m.c < 0;
    }
    return turn;
}

void turnedSize(const PictureSource& source, const PictureSettings& picture, int& width, int& height)
{
    const bool transpose = pictureTurn(source.streamRotation, picture).transpose;
    // Only a transpose changes the size; flips and half turns keep it.
    width = transpose ? source.height : source.width;
    height = transpose ? source.width : source.height;
}

AVRational turnedSampleAspect(const PictureSource& source, const PictureSettings& picture)
{
    const AVRational sar = squareWhenUnknown(source.sampleAspect);
    return pictureTurn(source.streamRotation, picture).transpose ? av_inv_q(sar) : sar;
}

void displaySize(const PictureSource& source, const PictureSettings& picture, int& width, int& height)
{
    const AVRational sar = squareWhenUnknown(source.sampleAspect);
    // Example: 720 wide at 16:15 stretches to 768; the floor of 1 keeps a tiny result from
    // reaching 0.
    const int stretched = int(std::max<int64_t>(1, av_rescale(source.width, sar.num, sar.den)));
    const bool transpose = pictureTurn(source.streamRotation, picture).transpose;
    width = transpose ? source.height : stretched;
    height = transpose ? stretched : source.height;
}

bool paintsPicture(const PictureSettings& picture)
{
    // Turns and flips alone give false.
    return picture.brightness != 0 || picture.contrast != 0 || picture.saturation != 0 || !picture.effects.empty()
           || !picture.imageWatermarks.empty() || !picture.textWatermarks.empty() || picture.subtitle.has_value();
}

PictureSettings withoutUnusableFiles(const PictureSettings& picture)
{
    PictureSettings usable = picture;
    std::erase_if(usable.imageWatermarks, [](const IMAGE_WATERMARK_PARAM& mark) {
        FramePtr probe;
        // Loading the picture at 2x2 tests that it can be read; images that fail are dropped from
        // the copy.
        return loadImage(fieldText(mark.path), 2, 2, 1.0, probe) < 0;
    });
    if (usable.subtitle) {
        SUBTITLE_PARAM& subtitle = *usable.subtitle;
        const std::string font = fieldText(subtitle.font_path);
        if (!font.empty() && !readableRegularFile(font))
            subtitle.font_path[0] = '\0';
        if (probeSubtitleFile(fieldText(subtitle.subtitle_path)) < 0)
            usable.subtitle.reset();
    }
    return usable;
}

int appendPictureSteps(AVFilterGraph* graph, AVFilterContext** tail, const PictureSource& source,
                       const PictureSettings& picture, std::vector<StillInput>& stills)
{
    int ret = appendTurn(graph, tail, pictureTurn(source.streamRotation, picture));
    if (ret < 0)
        return ret;
    if ((ret = appendAdjustment(graph, tail, picture)) < 0)
        return ret;

    int width = 0;
    int height = 0;
    // Effects, watermarks and subtitles come after the turn, so they get the turned size, not the
    // source's.
    turnedSize(source, picture, width, height);
    for (int32_t id : picture.effects) {
        if ((ret = appendEffect(graph, tail, id, width, height)) < 0)
            return ret;
    }

    const WatermarkTarget mark{width, height, source.timeBase, source.timelineStart};
    for (const IMAGE_WATERMARK_PARAM& image : picture.imageWatermarks) {
        if ((ret = appendImageWatermark(graph, tail, image, mark, stills)) < 0)
            return ret;
    }
    for (const TEXT_WATERMARK_PARAM& text : picture.textWatermarks) {
        if ((ret = appendTextWatermark(graph, tail, text, picture.drawText, mark, stills)) < 0)
            return ret;
    }
    if (picture.subtitle) {
        const SubtitleTarget target{width, height, source.timeBase, source.timelineStart};
        if ((ret = appendSubtitles(graph, tail, *picture.subtitle, target)) < 0)
            return ret;
    }
    return 0;
}

}  // namespace media
