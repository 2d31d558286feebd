#include "media/Effects.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Effects that look at a pixel's neighbours run at this picture height and are
// scaled back, so that their lines are as thick on 1080 rows as on 120.
constexpr int kReferenceHeight = 360;

int oddAtLeast3(double value)
{
    int n = std::max(3, int(std::lround(value)));
    return n | 1;
}

int scaleTo(AVFilterGraph* graph, AVFilterContext** tail, int width, int height)
{
    return appendFilter(graph, tail, "scale",
                        {{"w", std::to_string(width)}, {"h", std::to_string(height)}, {"flags", "bicubic"}});
}

// Runs `steps` on a grey copy of the picture at the reference height.
template <typename Steps>
int atReferenceSize(AVFilterGraph* graph, AVFilterContext** tail, int width, int height, Steps&& steps)
{
    const int referenceWidth = std::max(2, int(std::lround(double(width) * kReferenceHeight / height / 2)) * 2);
    int ret = scaleTo(graph, tail, referenceWidth, kReferenceHeight);
    if (ret >= 0)
        ret = appendFilter(graph, tail, "format", {{"pix_fmts", "gray"}});
    if (ret >= 0)
        ret = steps();
    if (ret >= 0)
        ret = scaleTo(graph, tail, width, height);
    return ret;
}

// Reds up and blues down in the shadows and mid-tones (warmth 1), or the
// other way round (-1).
int colourBalance(AVFilterGraph* graph, AVFilterContext** tail, int warmth)
{
    return appendFilter(graph, tail, "colorbalance",
                        {{"rs", fractionText(8 * warmth, 100)},
                         {"rm", fractionText(12 * warmth, 100)},
                         {"bs", fractionText(-8 * warmth, 100)},
                         {"bm", fractionText(-12 * warmth, 100)}});
}

}  // namespace

bool isKnownEffect(int32_t id) { return id >= kEffectGrey && id <= kEffectMosaic; }

int appendEffect(AVFilterGraph* graph, AVFilterContext** tail, int32_t id, int width, int height)
{
    if (width <= 0 || height <= 0)
        return AVERROR(EINVAL);
    switch (id) {
    case kEffectGrey:
        return appendFilter(graph, tail, "hue", {{"s", "0"}});
    case kEffectSepia:
        return appendFilter(graph, tail, "colorchannelmixer",
                            {{"rr", "393/1000"},
                             {"rg", "769/1000"},
                             {"rb", "189/1000"},
                             {"gr", "349/1000"},
                             {"gg", "686/1000"},
                             {"gb", "168/1000"},
                             {"br", "272/1000"},
                             {"bg", "534/1000"},
                             {"bb", "131/1000"}});
    case kEffectNegative:
        return appendFilter(graph, tail, "negate", {});
    case kEffectBlur:
        // A reach of 1.2% of the picture's height, at least half a pixel.
        return appendFilter(graph, tail, "gblur", {{"sigma", fractionText(std::max(500, height * 12), 1000)}});
    case kEffectSharpen: {
        // The filter takes matrices of 3 to 23 pixels.
        const std::string size = std::to_string(std::min(23, oddAtLeast3(height / 40.0)));
        return appendFilter(graph, tail, "unsharp",
                            {{"luma_msize_x", size}, {"luma_msize_y", size}, {"luma_amount", "3/2"}});
    }
    case kEffectEmboss:
        return atReferenceSize(graph, tail, width, height, [&] {
            return appendFilter(graph, tail, "convolution",
                                {{"0m", "-2 -1 0 -1 0 1 0 1 2"}, {"0rdiv", "1"}, {"0bias", "128"}});
        });
    case kEffectEdges:
        return atReferenceSize(graph, tail, width, height, [&] {
            return appendFilter(graph, tail, "sobel", {{"scale", "2"}});
        });
    case kEffectVignette:
        return appendFilter(graph, tail, "vignette", {{"angle", "PI/4"}});
    case kEffectWarm:
        return colourBalance(graph, tail, 1);
    case kEffectCool:
        return colourBalance(graph, tail, -1);
    case kEffectMosaic: {
        // Even blocks, so that the quartered colour planes keep the same grid.
        const std::string block = std::to_string(2 * std::max(1, int(std::lround(height / 60.0))));
        return appendFilter(graph, tail, "pixelize", {{"width", block}, {"height", block}});
    }
    default:
        return 0;
    }
}

}  // namespace media
