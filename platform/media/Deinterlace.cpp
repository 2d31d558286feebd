#include "media/Deinterlace.h"

extern "C" {
#include <libavfilter/buffersrc.h>
}

#include <algorithm>

namespace media {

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

int appendDeinterlace(AVFilterGraph* graph, AVFilterContext** tail, const Interlacing& interlacing)
{
    using Pictures = Interlacing::Pictures;
    if (interlacing.deinterlace == Pictures::None)
        return 0;
    const bool marked = interlacing.deinterlace == Pictures::Marked;
    return appendFilter(graph, tail, "bwdif",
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
