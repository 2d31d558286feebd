/*
 * Holds back the first picture on each side of a chain, so that a lone picture can be given again
 * or lengthened. FirstPicture keeps the range's first decoded frame and the chain's first output
 * until a second output leaves the chain. takeAgain hands back the kept frame and starts the count
 * over. OnlyPictureLength does the same with a stream's first packet, stretching it to spanEnd
 * when no second one comes.
 */
#include "OnlyPicture.h"

#include <algorithm>

namespace mediacore {

void FirstPicture::offer(const AVFrame* decoded, int64_t from)
{
    // Nothing is kept once two pictures have passed, before from, or without a pts. A failed
    // reference keeps nothing.
    if (first_ || passed_ > 1 || decoded->pts == AV_NOPTS_VALUE || decoded->pts < from)
        return;
    first_ = media::makeFrame();
    if (first_ && av_frame_ref(first_.get(), decoded) < 0)
        first_.reset();
}

int FirstPicture::pass(AVFrame* picture, const Push& push)
{
    if (passed_ > 1)
        return push(picture);
    if (passed_ == 0) {
        held_ = media::makeFrame();
        if (!held_)
            return AVERROR(ENOMEM);
        av_frame_move_ref(held_.get(), picture);
        passed_ = 1;
        return 0;
    }
    // The second picture goes out after the held first one, in order.
    passed_ = 2;
    first_.reset();
    const int ret = finish(push);
    return ret < 0 ? ret : push(picture);
}

const AVFrame* FirstPicture::takeAgain()
{
    if (passed_ > 1 || !first_)
        return nullptr;
    held_.reset();
    passed_ = 0;
    return first_.get();
}

int FirstPicture::finish(const Push& push)
{
    if (!held_)
        return 0;
    const int ret = push(held_.get());
    held_.reset();
    return ret;
}

int64_t closeAfterOnePeriod(int64_t framePts, AVRational frameRate, AVRational timeBase)
{
    // For example, 0.1 fps in a 1/1000 base gives 10000 ticks. A rate finer than the base still
    // closes one tick later.
    const int64_t period = av_rescale_q_rnd(1, av_inv_q(frameRate), timeBase, AV_ROUND_UP);
    return framePts + std::max<int64_t>(period, 1);
}

int OnlyPictureLength::pass(AVPacket* packet, const Write& write)
{
    if (passed_)
        return write(packet);
    if (!holding_) {
        av_packet_move_ref(held_.get(), packet);
        holding_ = true;
        return 0;
    }
    passed_ = true;
    holding_ = false;
    int ret = write(held_.get());
    av_packet_unref(held_.get());
    return ret < 0 ? ret : write(packet);
}

int OnlyPictureLength::finish(int64_t spanEnd, const Write& write)
{
    if (!holding_)
        return 0;
    holding_ = false;
    // The duration is only lengthened to reach spanEnd; a missing pts or an earlier spanEnd leaves
    // it as it is.
    if (held_->pts != AV_NOPTS_VALUE && spanEnd > held_->pts)
        held_->duration = spanEnd - held_->pts;
    const int ret = write(held_.get());
    av_packet_unref(held_.get());
    return ret;
}

}  // namespace mediacore
