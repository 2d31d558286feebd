#include "media/Effects.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Effects that look at a pixel's neighbours run at this picture height and are
// scaled back, so that their lines are as thick on 1080 rows as on 120.
constexpr int kReferenceHeight = 360;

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

// A white-balance shift as photo tools make it: the picture as if lit by a
// light of `kelvin` instead of daylight (6500 K). Below 6500 warms (reds up,
// blues down), above cools. Every pixel moves, greys and mid-tones too.
int colourTemperature(AVFilterGraph* graph, AVFilterContext** tail, int kelvin)
{
    return appendFilter(graph, tail, "colortemperature", {{"temperature", std::to_string(kelvin)}});
}

int linkTo(AVFilterContext* from, unsigned output, AVFilterContext* to, unsigned input)
{
    const int ret = avfilter_link(from, output, to, input);
    return ret < 0 ? logError(ret, "link filters") : 0;
}

// An unsharp mask on the brightness plane: the picture plus twice its
// difference from a copy blurred by `sigma` pixels. The 8- and 10-bit YUV
// formats (and grey) keep brightness in their first plane, which is the
// only one the blends change; colour passes through as it is.
int unsharpMask(AVFilterGraph* graph, AVFilterContext** tail, const std::string& sigma)
{
    int ret = appendFilter(graph, tail, "format",
                           {{"pix_fmts",
                             "yuv420p|yuvj420p|yuv422p|yuvj422p|yuv444p|yuvj444p|yuv420p10le|"
                             "yuv422p10le|yuv444p10le|gray|gray10le"}});
    AVFilterContext* split = nullptr;
    AVFilterContext* blur = nullptr;
    AVFilterContext* detail = nullptr;
    AVFilterContext* detailSplit = nullptr;
    AVFilterContext* once = nullptr;
    AVFilterContext* twice = nullptr;
    if (ret >= 0)
        ret = createFilter(graph, &split, "split", nullptr, {{"outputs", "3"}});
    if (ret >= 0)
        ret = createFilter(graph, &blur, "gblur", nullptr, {{"sigma", sigma}, {"planes", "1"}});
    // Detail: picture - blurred + half, kept centred so it survives clipping.
    if (ret >= 0)
        ret = createFilter(graph, &detail, "blend", nullptr, {{"c0_mode", "grainextract"}});
    if (ret >= 0)
        ret = createFilter(graph, &detailSplit, "split", nullptr, {{"outputs", "2"}});
    // picture + detail - half, twice.
    if (ret >= 0)
        ret = createFilter(graph, &once, "blend", nullptr, {{"c0_mode", "grainmerge"}});
    if (ret >= 0)
        ret = createFilter(graph, &twice, "blend", nullptr, {{"c0_mode", "grainmerge"}});
    // Every pad as wired: from, its output, to, its input.
    const struct {
        AVFilterContext* from;
        unsigned out;
        AVFilterContext* to;
        unsigned in;
    } links[] = {{*tail, 0, split, 0},      {split, 0, blur, 0},         {split, 1, detail, 0},
                 {blur, 0, detail, 1},      {detail, 0, detailSplit, 0}, {split, 2, once, 0},
                 {detailSplit, 0, once, 1}, {once, 0, twice, 0},         {detailSplit, 1, twice, 1}};
    for (const auto& link : links) {
        if (ret >= 0)
            ret = linkTo(link.from, link.out, link.to, link.in);
    }
    if (ret >= 0)
        *tail = twice;
    return ret;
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
    case kEffectSharpen:
        // A reach of 1.5% of the picture's height, at least half a pixel.
        return unsharpMask(graph, tail, fractionText(std::max(500, height * 15), 1000));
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
        return colourTemperature(graph, tail, 5000);
    case kEffectCool:
        return colourTemperature(graph, tail, 9000);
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
