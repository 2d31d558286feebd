#include "media/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace media {

namespace {

// Effects that look at a pixel's neighbours run at this picture height and are
// scaled back, so that their lines are as thick on 1080 rows as on 120.
constexpr int kReferenceHeight = 360;

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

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

int colourBalance(AVFilterGraph* graph, AVFilterContext** tail, double warmth)
{
    return appendFilter(graph, tail, "colorbalance",
                        {{"rs", number(0.08 * warmth)},
                         {"rm", number(0.12 * warmth)},
                         {"bs", number(-0.08 * warmth)},
                         {"bm", number(-0.12 * warmth)}});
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
                            {{"rr", "0.393"}, {"rg", "0.769"}, {"rb", "0.189"},
                             {"gr", "0.349"}, {"gg", "0.686"}, {"gb", "0.168"},
                             {"br", "0.272"}, {"bg", "0.534"}, {"bb", "0.131"}});
    case kEffectNegative:
        return appendFilter(graph, tail, "negate", {});
    case kEffectBlur:
        return appendFilter(graph, tail, "gblur", {{"sigma", number(std::max(0.5, height * 0.012))}});
    case kEffectSharpen: {
        // The filter takes matrices of 3 to 23 pixels.
        const std::string size = std::to_string(std::min(23, oddAtLeast3(height / 40.0)));
        return appendFilter(graph, tail, "unsharp",
                            {{"luma_msize_x", size}, {"luma_msize_y", size}, {"luma_amount", "1.5"}});
    }
    case kEffectEmboss:
        return atReferenceSize(graph, tail, width, height, [&] {
            return appendFilter(graph, tail, "convolution",
                                {{"0m", "-2 -1 0 -1 0 1 0 1 2"}, {"0rdiv", "1"}, {"0bias", "128"}});
        });
    case kEffectEdges:
        return atReferenceSize(graph, tail, width, height,
                               [&] { return appendFilter(graph, tail, "sobel", {{"scale", "2"}}); });
    case kEffectVignette:
        return appendFilter(graph, tail, "vignette", {{"angle", number(M_PI / 4)}});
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
