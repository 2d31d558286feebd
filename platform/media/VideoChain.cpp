#include "media/VideoChain.h"

#include "media/ColourSteps.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace media {

namespace {

int evenDown(int value) { return std::max(2, value & ~1); }

bool constantRate(const VideoChainSettings& settings)
{
    return settings.frameRate.num > 0 && settings.frameRate.den > 0;
}

// What the picture steps receive: after the frame-rate step, frames count
// in periods of the new rate; else in the deinterlacer's time base.
PictureSource pictureSource(const VideoChainSettings& settings)
{
    const AVRational timeBase = constantRate(settings)
                                    ? av_inv_q(settings.frameRate)
                                    : deinterlacedTimeBase(settings.source.timeBase, settings.interlacing);
    return {settings.source.width,   settings.source.height, timeBase,
            settings.streamRotation, settings.timelineStart, settings.source.sampleAspect};
}

// Width over height of the turned and cropped picture as seen.
double shownAspect(const VideoChainSettings& settings)
{
    const PictureSource source = pictureSource(settings);
    int width = 0;
    int height = 0;
    turnedSize(source, settings.picture, width, height);
    croppedSize(width, height, settings.crop, width, height);
    const AVRational sar = turnedSampleAspect(source, settings.picture);
    return double(width) * sar.num / (double(height) * sar.den);
}

// The sample aspect of the delivered frames: square when the chain sizes
// them so (the setsar step), else the turned picture's, which the later
// steps keep.
AVRational deliveredSampleAspect(const VideoChainSettings& settings)
{
    if (settings.squarePixelsWhenSized && settings.width > 0 && settings.height > 0)
        return {1, 1};
    return turnedSampleAspect(pictureSource(settings), settings.picture);
}

// Where the picture goes inside the delivered frame of width x height. The
// picture's shape as seen is measured in the frame's own pixels, so that a
// sample aspect the frame keeps is not counted twice.
Placement placement(const VideoChainSettings& settings, int width, int height)
{
    if (!settings.keepProportions || settings.width <= 0 || settings.height <= 0)
        return {0, 0, width, height};
    const AVRational sar = deliveredSampleAspect(settings);
    return fitInside(shownAspect(settings) * sar.den / sar.num, width, height, settings.evenSize);
}

// The pictures' colour at each point of the chain, and what leaves it.
struct ChainColour {
    ColourTags now;
    ColourTags delivered;
    bool written = false;  // delivered is the colour the engine writes, in YUV
    bool mapsTones() const { return isHdr(now) && !isHdr(delivered); }
    // Both YUV matrices the scaler knows, by other names (bt601's two are one).
    bool changesMatrix() const
    {
        const char* a = scalerMatrixName(now.matrix);
        const char* b = scalerMatrixName(delivered.matrix);
        return !mapsTones() && a && b && std::strcmp(a, b) != 0;
    }
};

ChainColour chainColour(const VideoChainSettings& settings)
{
    const VideoSourceFormat& source = settings.source;
    ChainColour colour;
    colour.now = completedColour(source.colour, source.height, source.pixelFormat);
    colour.delivered = settings.colour ? *settings.colour : shownColour(colour.now);
    colour.written = settings.colour.has_value();
    return colour;
}

// HDR made SDR in the matrix and range delivered.
int appendToneMappingStep(AVFilterGraph* graph, AVFilterContext** tail, const VideoSourceFormat& source,
                          ChainColour& colour)
{
    ColourTags mapped = shownColour(colour.now);
    mapped.matrix = colour.delivered.matrix;
    mapped.range = colour.delivered.range;
    const int ret = appendToneMapping(graph, tail, colour.now, hdrPeakNits(source.hdrLevels), mapped);
    colour.now = mapped;
    return ret;
}

int appendMatrixStep(AVFilterGraph* graph, AVFilterContext** tail, ChainColour& colour)
{
    const int ret = appendMatrixChange(graph, tail, colour.now, colour.delivered);
    colour.now.matrix = colour.delivered.matrix;
    return ret;
}

// The scaler, told the pictures' range. The engine's pictures take the
// range it writes (the same range lets a picture of the same size and
// format pass untouched), and RGB pictures the matrix it writes.
int appendScaleStep(AVFilterGraph* graph, AVFilterContext** tail, const Placement& inside, ChainColour& colour)
{
    FilterOptions options{{"w", std::to_string(inside.width)},
                          {"h", std::to_string(inside.height)},
                          {"flags", "bicubic"},
                          {"in_range", scalerRangeName(colour.now.range)}};
    if (colour.written && !colour.mapsTones()) {
        options.emplace_back("out_range", scalerRangeName(colour.delivered.range));
        if (colour.now.matrix == AVCOL_SPC_RGB && scalerMatrixName(colour.delivered.matrix))
            options.emplace_back("out_color_matrix", scalerMatrixName(colour.delivered.matrix));
        colour.now.range = colour.delivered.range;
    }
    return appendFilter(graph, tail, "scale", options);
}

}  // namespace

Placement fitInside(double aspect, int width, int height, bool even)
{
    static constexpr double kSameShape = 0.01;
    const double frameAspect = double(width) / height;
    if (!(aspect > 0) || std::abs(aspect / frameAspect - 1) < kSameShape)
        return {0, 0, width, height};
    Placement inside{0, 0, width, height};
    if (aspect > frameAspect)
        inside.height = int(std::lround(width / aspect));
    else
        inside.width = int(std::lround(height * aspect));
    if (even) {
        inside.width = evenDown(inside.width);
        inside.height = evenDown(inside.height);
    }
    inside.width = std::clamp(inside.width, 1, width);
    inside.height = std::clamp(inside.height, 1, height);
    inside.x = (width - inside.width) / 2;
    inside.y = (height - inside.height) / 2;
    if (even) {
        inside.x &= ~1;
        inside.y &= ~1;
    }
    return inside;
}

bool croppedSize(int turnedWidth, int turnedHeight, const std::optional<RECT>& crop, int& width, int& height)
{
    width = turnedWidth;
    height = turnedHeight;
    if (!crop)
        return true;
    const RECT& c = *crop;
    if (c.left < 0 || c.top < 0 || c.right < 0 || c.bottom < 0)
        return false;
    const int64_t w = int64_t(turnedWidth) - c.left - c.right;
    const int64_t h = int64_t(turnedHeight) - c.top - c.bottom;
    if (w < 2 || h < 2)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

void videoChainOutputSize(const VideoChainSettings& settings, int& width, int& height)
{
    turnedSize(pictureSource(settings), settings.picture, width, height);
    croppedSize(width, height, settings.crop, width, height);
    if (settings.width > 0 && settings.height > 0) {
        width = settings.width;
        height = settings.height;
    }
    if (settings.evenSize) {
        width = evenDown(width);
        height = evenDown(height);
    }
}

int buildVideoChain(const VideoChainSettings& settings, FilterChain& chain)
{
    const VideoSourceFormat& source = settings.source;
    if (source.width <= 0 || source.height <= 0 || source.pixelFormat == AV_PIX_FMT_NONE)
        return AVERROR(EINVAL);
    const AVRational sar = source.sampleAspect.num > 0 ? source.sampleAspect : AVRational{1, 1};
    int ret = startChain(chain, "buffer",
                         {{"width", std::to_string(source.width)},
                          {"height", std::to_string(source.height)},
                          {"pix_fmt", av_get_pix_fmt_name(source.pixelFormat)},
                          {"time_base", rationalText(source.timeBase)},
                          {"pixel_aspect", rationalText(sar)}});
    if (ret < 0)
        return ret;
    AVFilterGraph* graph = chain.graph.get();
    AVFilterContext* tail = chain.source;

    ChainColour colour = chainColour(settings);
    if ((ret = appendColourTags(graph, &tail, source.colour, colour.now, source.pixelFormat)) < 0)
        return ret;
    const DeinterlaceFormats formats{source.pixelFormat, colour.now.range,
                                     settings.pixelFormats.empty() ? AV_PIX_FMT_NONE : settings.pixelFormats.front()};
    if ((ret = appendDeinterlace(graph, &tail, settings.interlacing, formats)) < 0)
        return ret;
    if (settings.trim) {
        const int64_t factor = deinterlacedPtsFactor(settings.interlacing);
        const int64_t end = settings.trimEnd >= 0 ? settings.trimEnd * factor : INT64_MAX;
        ret = appendFilter(graph, &tail, "trim",
                           {{"start_pts", std::to_string(settings.trimStart * factor)},
                            {"end_pts", std::to_string(end)}});
        if (ret < 0)
            return ret;
    }
    // The frame rate comes before the picture steps: the frame-rate step
    // gives the last frame its length from the time at which its input ends,
    // and a watermark's overlay would pass on only the last frame's start.
    if (constantRate(settings)) {
        if ((ret = appendFilter(graph, &tail, "fps",
                                {{"fps", rationalText(settings.frameRate)},
                                 {"eof_action", settings.keepLastPicture ? "pass" : "round"}}))
            < 0)
            return ret;
    }

    const PictureSource picture = pictureSource(settings);
    int turnedWidth = 0;
    int turnedHeight = 0;
    turnedSize(picture, settings.picture, turnedWidth, turnedHeight);
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (!croppedSize(turnedWidth, turnedHeight, settings.crop, pictureWidth, pictureHeight)) {
        av_log(nullptr, AV_LOG_ERROR, "the crop leaves nothing of a %dx%d picture\n", turnedWidth, turnedHeight);
        return AVERROR(EINVAL);
    }
    int width = 0;
    int height = 0;
    videoChainOutputSize(settings, width, height);
    const Placement inside = placement(settings, width, height);
    // Colour work is done at the smaller size, where it costs least: a new
    // matrix before the scaler when it enlarges the picture, after it when it
    // shrinks it. HDR becomes SDR before the user's edits, which are made for
    // what a screen shows; with none that paint, after a shrinking scaler.
    const bool enlarges = int64_t(inside.width) * inside.height > int64_t(pictureWidth) * pictureHeight;
    const bool mapTonesFirst = colour.mapsTones() && (enlarges || paintsPicture(settings.picture));
    if (mapTonesFirst && (ret = appendToneMappingStep(graph, &tail, source, colour)) < 0)
        return ret;
    if ((ret = appendPictureSteps(graph, &tail, picture, settings.picture, chain.stills)) < 0)
        return ret;
    if (settings.crop) {
        ret = appendFilter(graph, &tail, "crop",
                           {{"w", std::to_string(pictureWidth)},
                            {"h", std::to_string(pictureHeight)},
                            {"x", std::to_string(settings.crop->left)},
                            {"y", std::to_string(settings.crop->top)}});
        if (ret < 0)
            return ret;
    }
    if (colour.changesMatrix() && enlarges && (ret = appendMatrixStep(graph, &tail, colour)) < 0)
        return ret;
    if ((ret = appendScaleStep(graph, &tail, inside, colour)) < 0)
        return ret;
    if (colour.mapsTones() && (ret = appendToneMappingStep(graph, &tail, source, colour)) < 0)
        return ret;
    if (inside.width != width || inside.height != height) {
        ret = appendFilter(graph, &tail, "pad",
                           {{"width", std::to_string(width)},
                            {"height", std::to_string(height)},
                            {"x", std::to_string(inside.x)},
                            {"y", std::to_string(inside.y)},
                            {"color", "black"}});
        if (ret < 0)
            return ret;
    }
    if (colour.changesMatrix() && (ret = appendMatrixStep(graph, &tail, colour)) < 0)
        return ret;
    if (settings.squarePixelsWhenSized && settings.width > 0 && settings.height > 0) {
        if ((ret = appendFilter(graph, &tail, "setsar", {{"sar", "1"}})) < 0)
            return ret;
    }
    if (!settings.pixelFormats.empty()) {
        std::string names;
        for (AVPixelFormat format : settings.pixelFormats) {
            if (!names.empty())
                names += '|';
            names += av_get_pix_fmt_name(format);
        }
        if ((ret = appendFilter(graph, &tail, "format", {{"pix_fmts", names}})) < 0)
            return ret;
    }
    if ((ret = endChain(chain, tail, "buffersink")) < 0)
        return ret;
    return feedStills(chain.stills);
}

}  // namespace media
