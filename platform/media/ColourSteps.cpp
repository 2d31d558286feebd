/*
 * Builds the filter steps that apply picture colour rules: retagging with setparams, HDR to SDR
 * tone mapping through zscale and tonemap, and a matrix change through zscale, plus the names the
 * scaler gives matrices and ranges. Each append function chains its filters after *tail through
 * appendFilter and returns the first negative result it gets. Colour values reach zscale and
 * setparams as their numeric codes, built by code().
 */
#include "media/ColourSteps.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <string>

namespace media {

namespace {

// zscale takes the codes of ITU-T H.273, which FFmpeg's colour enums are.
std::string code(int value) { return std::to_string(value); }

// Only AVCOL_RANGE_JPEG counts as full; MPEG and unspecified both map to limited, so an untagged
// source is read as limited range.
const char* zscaleRange(AVColorRange range) { return range == AVCOL_RANGE_JPEG ? "full" : "limited"; }

// True for formats whose tags setparams should rewrite, such as YUV and grey, and false for RGB,
// paletted and unknown formats, so appendColourTags adds nothing for those.
bool tagsOnly(AVPixelFormat format)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    return d && !(d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL));
}

}  // namespace

const char* scalerMatrixName(AVColorSpace matrix)
{
    // BT.470BG and SMPTE 170M share the name bt601, as do the two BT.2020 matrices; any other
    // matrix, unspecified included, gives null.
    switch (matrix) {
    case AVCOL_SPC_BT709:
        return "bt709";
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return "bt601";
    case AVCOL_SPC_FCC:
        return "fcc";
    case AVCOL_SPC_SMPTE240M:
        return "smpte240m";
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return "bt2020";
    default:
        return nullptr;
    }
}

const char* scalerRangeName(AVColorRange range) { return range == AVCOL_RANGE_JPEG ? "pc" : "tv"; }

int appendColourTags(AVFilterGraph* graph, AVFilterContext** tail, const ColourTags& decoded,
                     const ColourTags& completed, AVPixelFormat format)
{
    // RGB pictures have no matrix to tell; the scaler knows their range.
    if (decoded == completed || !tagsOnly(format))
        return 0;
    // All four tags are written, even those the decoder already knew, so the pictures leave
    // carrying exactly `completed`.
    return appendFilter(graph, tail, "setparams",
                        {{"range", code(completed.range)},
                         {"color_primaries", code(completed.primaries)},
                         {"color_trc", code(completed.transfer)},
                         {"colorspace", code(completed.matrix)}});
}

int appendToneMapping(AVFilterGraph* graph, AVFilterContext** tail, const ColourTags& source, double peakNits,
                      const ColourTags& target)
{
    // Light in units of 100 nits, SDR's white: the tone curve then brings
    // the peak down to that white.
    static constexpr int kWhiteNits = 100;
    // Each step runs only if the one before succeeded: linear light in 32-bit float planar RGB,
    // primaries moved to bt709 while still linear, Hable tone curve without desaturation, then the
    // bt709 transfer with the target's matrix and range, packed as yuv420p.
    int ret = appendFilter(graph, tail, "zscale",
                           {{"matrixin", code(source.matrix)},
                            {"primariesin", code(source.primaries)},
                            {"transferin", code(source.transfer)},
                            {"rangein", zscaleRange(source.range)},
                            {"transfer", code(AVCOL_TRC_LINEAR)},
                            {"npl", code(kWhiteNits)}});
    if (ret >= 0)
        ret = appendFilter(graph, tail, "format", {{"pix_fmts", "gbrpf32le"}});
    if (ret >= 0)
        ret = appendFilter(graph, tail, "zscale",
                           {{"primariesin", code(source.primaries)},
                            {"transferin", code(AVCOL_TRC_LINEAR)},
                            {"primaries", code(AVCOL_PRI_BT709)},
                            {"transfer", code(AVCOL_TRC_LINEAR)}});
    if (ret >= 0) {
        // The peak is rounded to whole nits and given with kWhiteNits as denominator, so a
        // 1000-nit peak reads as ten SDR whites.
        const long peak = std::lround(peakNits);
        ret = appendFilter(graph, tail, "tonemap",
                           {{"tonemap", "hable"}, {"desat", "0"}, {"peak", fractionText(peak, kWhiteNits)}});
    }
    if (ret >= 0)
        ret = appendFilter(graph, tail, "zscale",
                           {{"primariesin", code(AVCOL_PRI_BT709)},
                            {"transferin", code(AVCOL_TRC_LINEAR)},
                            {"primaries", code(AVCOL_PRI_BT709)},
                            {"transfer", code(AVCOL_TRC_BT709)},
                            {"matrix", code(target.matrix)},
                            {"range", zscaleRange(target.range)}});
    if (ret >= 0)
        ret = appendFilter(graph, tail, "format", {{"pix_fmts", "yuv420p"}});
    return ret;
}

int appendMatrixChange(AVFilterGraph* graph, AVFilterContext** tail, const ColourTags& from, const ColourTags& to)
{
    return appendFilter(graph, tail, "zscale",
                        {{"matrixin", code(from.matrix)},
                         {"primariesin", code(from.primaries)},
                         {"transferin", code(from.transfer)},
                         {"rangein", zscaleRange(from.range)},
                         {"matrix", code(to.matrix)},
                         {"primaries", code(from.primaries)},
                         {"transfer", code(from.transfer)},
                         {"range", zscaleRange(from.range)}});
}

}  // namespace media
