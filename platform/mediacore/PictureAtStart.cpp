/*
 * Holds back the latest picture before a range's start and enters it, retimed to 0, when the first
 * later picture comes after the leeway.
 */
#include "PictureAtStart.h"

namespace mediacore {

PictureAtStart::PictureAtStart(bool active, int64_t leeway) : started_(!active), leeway_(leeway) {}

int PictureAtStart::pass(AVFrame* picture, const Enter& enter)
{
    if (started_ || picture->pts == AV_NOPTS_VALUE)
        return enter(picture);
    if (picture->pts < -leeway_) {  // before the range: the trim would drop it
        if (!held_ && !(held_ = media::makeFrame()))
            return AVERROR(ENOMEM);
        av_frame_unref(held_.get());
        av_frame_move_ref(held_.get(), picture);
        return 0;
    }
    started_ = true;
    // A picture within the leeway already covers the start; when the next one comes at pts 40, the
    // held one lasts 40.
    if (held_ && picture->pts > leeway_) {
        held_->pts = 0;
        held_->pkt_duration = picture->pts;
        if (const int ret = enter(held_.get()); ret < 0)
            return ret;
    }
    held_.reset();
    return enter(picture);
}

}  // namespace mediacore
