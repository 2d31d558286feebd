#include "media/Deinterlace.h"

#include "media/ColourSteps.h"

extern "C" {
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>

namespace media {

namespace {

constexpr uint64_t kNotPlanarYuv = AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL
                                   | AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_BAYER | AV_PIX_FMT_FLAG_FLOAT;

// Luma and two chroma planes (and alpha), each component in a plane of its own.
bool planarYuv(const AVPixFmtDescriptor* d)
{
    if (!d || (d->flags & kNotPlanarYuv) || !(d->flags & AV_PIX_FMT_FLAG_PLANAR) || d->nb_components < 3)
        return false;
    for (int i = 0; i < d->nb_components; ++i) {
        if (d->comp[i].plane != i || d->comp[i].shift != 0)
            return false;
    }
    return true;
}

// The chroma layout the deinterlacer works in for pictures delivered as
// `d`: theirs, and for RGB (a screen's pixels: the preview, thumbnails)
// 4:2:0, the layout outputs are written in, so that the preview shows what
// the output holds. False for grey, palettes and the like.
bool chromaLayout(const AVPixFmtDescriptor* d, int& log2Width, int& log2Height)
{
    if (!d || (d->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM)))
        return false;
    if (d->flags & AV_PIX_FMT_FLAG_RGB) {
        log2Width = log2Height = 1;
        return true;
    }
    if (d->nb_components < 3)
        return false;
    log2Width = d->log2_chroma_w;
    log2Height = d->log2_chroma_h;
    return true;
}

// Converts the chroma of interlaced pictures to `format`, each field on its
// own (only the pictures marked interlaced, when only they are made whole);
// the range, the matrix and the size stay.
int appendFieldChroma(AVFilterGraph* graph, AVFilterContext** tail, const Interlacing& interlacing,
                      AVPixelFormat format, AVColorRange range)
{
    const char* rangeName = scalerRangeName(range);
    const bool marked = interlacing.deinterlace == Interlacing::Pictures::Marked;
    int ret = appendFilter(graph, tail, "scale",
                           {{"interl", marked ? "-1" : "1"},
                            {"flags", "bicubic"},
                            {"in_range", rangeName},
                            {"out_range", rangeName}});
    if (ret >= 0)
        ret = appendFilter(graph, tail, "format", {{"pix_fmts", av_get_pix_fmt_name(format)}});
    return ret;
}

}  // namespace

AVPixelFormat deinterlacingFormat(AVPixelFormat decoded, AVPixelFormat delivered)
{
    const AVPixFmtDescriptor* from = av_pix_fmt_desc_get(decoded);
    int log2Width = 0;
    int log2Height = 0;
    if (!planarYuv(from) || !chromaLayout(av_pix_fmt_desc_get(delivered), log2Width, log2Height))
        return AV_PIX_FMT_NONE;
    if (from->log2_chroma_w == log2Width && from->log2_chroma_h == log2Height)
        return AV_PIX_FMT_NONE;
    // The formats in the order FFmpeg numbers them: the plain ones come
    // before the full-range "J" twins, which mean the same bytes.
    for (const AVPixFmtDescriptor* d = av_pix_fmt_desc_next(nullptr); d; d = av_pix_fmt_desc_next(d)) {
        if (planarYuv(d) && d->nb_components == from->nb_components && d->comp[0].depth == from->comp[0].depth
            && (d->flags & AV_PIX_FMT_FLAG_BE) == (from->flags & AV_PIX_FMT_FLAG_BE) && d->log2_chroma_w == log2Width
            && d->log2_chroma_h == log2Height)
            return av_pix_fmt_desc_get_id(d);
    }
    return AV_PIX_FMT_NONE;
}

Interlacing interlacingOf(AVFieldOrder streamOrder, const AVFrame& firstPicture)
{
    Interlacing interlacing;
    if (firstPicture.interlaced_frame) {
        interlacing.deinterlace = Interlacing::Pictures::Marked;
        return interlacing;
    }
    switch (streamOrder) {
    case AV_FIELD_TT:  // top coded first, top shown first
    case AV_FIELD_BT:  // bottom coded first, top shown first
        interlacing.deinterlace = Interlacing::Pictures::Every;
        interlacing.topFieldFirst = true;
        break;
    case AV_FIELD_BB:
    case AV_FIELD_TB:
        interlacing.deinterlace = Interlacing::Pictures::Every;
        interlacing.topFieldFirst = false;
        break;
    default:
        break;
    }
    return interlacing;
}

int appendDeinterlace(AVFilterGraph* graph, AVFilterContext** tail, const Interlacing& interlacing,
                      const DeinterlaceFormats& formats)
{
    using Pictures = Interlacing::Pictures;
    if (interlacing.deinterlace == Pictures::None)
        return 0;
    if (const AVPixelFormat format = deinterlacingFormat(formats.decoded, formats.delivered);
        format != AV_PIX_FMT_NONE) {
        if (int ret = appendFieldChroma(graph, tail, interlacing, format, formats.range); ret < 0)
            return ret;
    }
    const bool marked = interlacing.deinterlace == Pictures::Marked;
    return appendFilter(graph, tail, "yadif",
                        {{"mode", "send_frame"},
                         {"parity", marked ? "auto" : interlacing.topFieldFirst ? "tff" : "bff"},
                         {"deint", marked ? "interlaced" : "all"}});
}

int followWithItself(AVFilterContext* source, const AVFrame* last, const Interlacing& interlacing)
{
    if (interlacing.deinterlace == Interlacing::Pictures::None)
        return 0;
    FramePtr copy = makeFrame();
    if (!copy)
        return AVERROR(ENOMEM);
    int ret = av_frame_ref(copy.get(), last);
    if (ret < 0)
        return ret;
    if (copy->pts != AV_NOPTS_VALUE)
        copy->pts += std::max<int64_t>(1, copy->pkt_duration);
    return av_buffersrc_add_frame(source, copy.get());
}

int64_t deinterlacedPtsFactor(const Interlacing& interlacing)
{
    return interlacing.deinterlace == Interlacing::Pictures::None ? 1 : 2;
}

AVRational deinterlacedTimeBase(AVRational timeBase, const Interlacing& interlacing)
{
    // As the deinterlacer sets its output: the same numerator over a doubled
    // denominator.
    return {timeBase.num, int(timeBase.den * deinterlacedPtsFactor(interlacing))};
}

}  // namespace media
