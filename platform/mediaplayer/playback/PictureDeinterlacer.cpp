/*
 * Makes interlaced pictures whole through a filter chain that gives out each picture only once the
 * next one has gone in. push settles the interlacing once and passes pictures straight on when
 * there is none. Otherwise it builds a chain for the picture's size and format, feeds the picture
 * in and hands out whatever comes back. A second reference to the latest picture is kept so that
 * finish can feed it again and get the last picture out. reset drops both the chain and that
 * picture.
 */
#include "playback/PictureDeinterlacer.h"

#include "media/PictureColour.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
}

namespace playback {

int PictureDeinterlacer::push(AVFrame* frame, const Output& out)
{
    if (!interlacing_)
        interlacing_ = media::interlacingOf(streamOrder_, *frame);
    if (interlacing_->deinterlace == media::Interlacing::Pictures::None)
        return out(frame);
    int ret = 0;
    // A chain fits one size and format, as recorded by build, so the held picture is let out of
    // the old chain before a new one is built.
    if (chain_.graph && (frame->width != width_ || frame->height != height_ || frame->format != format_)) {
        if ((ret = finish(out)) < 0)
            return ret;
    }
    if (!chain_.graph && (ret = build(frame)) < 0) {
        // Shown as decoded rather than not at all.
        media::logError(ret, "preview deinterlacer");
        // With no graph left, the next push tries to build again.
        chain_ = {};
        return out(frame);
    }
    // av_buffersrc_add_frame moves the reference out of `frame`, so this is the only way finish
    // can reach the latest picture.
    held_ = media::makeFrame();
    if (!held_ || av_frame_ref(held_.get(), frame) < 0)
        return AVERROR(ENOMEM);
    if ((ret = av_buffersrc_add_frame(chain_.source, frame)) < 0) {
        // Drops the chain and the held picture, so the next push starts afresh.
        reset();
        return media::logError(ret, "preview deinterlacer input");
    }
    return pull(out);
}

int PictureDeinterlacer::finish(const Output& out)
{
    int ret = 0;
    if (chain_.graph && held_) {
        ret = media::followWithItself(chain_.source, held_.get(), *interlacing_);
        if (ret >= 0)
            ret = pull(out);
    }
    reset();
    return ret;
}

void PictureDeinterlacer::reset()
{
    chain_ = {};
    held_.reset();
}

int PictureDeinterlacer::build(const AVFrame* frame)
{
    // A missing aspect (numerator 0) is given as 1:1.
    const AVRational sar = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
    // Times pass through unchanged (see pull): any time base will do.
    int ret = media::startChain(chain_, "buffer",
                                {{"width", std::to_string(frame->width)},
                                 {"height", std::to_string(frame->height)},
                                 {"pix_fmt", av_get_pix_fmt_name(AVPixelFormat(frame->format))},
                                 {"time_base", "1/1"},
                                 {"pixel_aspect", media::rationalText(sar)}});
    if (ret < 0)
        return ret;
    AVFilterContext* tail = chain_.source;
    const AVPixelFormat format = AVPixelFormat(frame->format);
    const media::DeinterlaceFormats formats{
        format, media::completedColour(media::colourOf(*frame), frame->height, format).range, shown_};
    if ((ret = media::appendDeinterlace(chain_.graph.get(), &tail, *interlacing_, formats)) < 0)
        return ret;
    if ((ret = media::endChain(chain_, tail, "buffersink")) < 0)
        return ret;
    // Recorded only once the whole chain stands, so push compares new pictures against a working
    // chain.
    width_ = frame->width;
    height_ = frame->height;
    format_ = frame->format;
    return 0;
}

int PictureDeinterlacer::pull(const Output& out)
{
    // The chain's pts come out multiplied by this factor; with factor 2, a pts of 200 goes back to
    // 100.
    const int64_t factor = media::deinterlacedPtsFactor(*interlacing_);
    for (;;) {
        int ret = av_buffersink_get_frame(chain_.sink, whole_.get());
        // EAGAIN means the chain wants more input and EOF that it has ended; either way nothing
        // more is ready now.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return media::logError(ret, "preview deinterlacer output");
        // The picture keeps its decoder's times (best_effort_timestamp and
        // the others are copied from it); only pts was scaled.
        if (whole_->pts != AV_NOPTS_VALUE)
            whole_->pts /= factor;
        ret = out(whole_.get());
        // Empties whole_ for the next av_buffersink_get_frame, whether or not `out` moved the
        // reference out.
        av_frame_unref(whole_.get());
        if (ret < 0)
            return ret;
    }
}

}  // namespace playback
