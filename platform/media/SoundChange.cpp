/*
 * Passes frames through a converter graph built for the format they arrive in. convert builds that
 * graph on demand, and finish closes it at end_ and drains it. drain hands each output frame to
 * take, retimed in samples of the target rate. When the incoming format changes, the old converter
 * is finished before a new one is built.
 */
#include "media/SoundChange.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace media {

int SoundChange::convert(AVFrame* frame, const AudioFormat& format, const Take& take)
{
    int ret = 0;
    // When the format has changed since the converter was built, its tail goes out first, in
    // order.
    if (chain_.graph && !(format == format_)) {
        if ((ret = finish(take)) < 0)
            return ret;
    }
    if (!chain_.graph) {
        AudioChainSettings settings;
        settings.source = format;
        settings.target = target_;
        // A missing output frame is reported as ENOMEM. chain_ is cleared, so the next frame tries
        // again.
        if (!converted_ || (ret = buildAudioChain(settings, chain_)) < 0) {
            chain_ = {};
            return logError(ret < 0 ? ret : AVERROR(ENOMEM), "sound converter");
        }
        format_ = format;
        av_log(nullptr, AV_LOG_WARNING, "sound from %.3f s comes as %s, not %s: converted\n",
               double(frame->pts) / frame->sample_rate, audioFormatText(format).c_str(),
               audioFormatText(target_).c_str());
    }
    end_ = frame->pts + frame->nb_samples;
    if ((ret = av_buffersrc_add_frame(chain_.source, frame)) < 0)
        return logError(ret, "sound converter input");
    return drain(take);
}

int SoundChange::finish(const Take& take)
{
    if (!chain_.graph)
        return 0;
    int ret = av_buffersrc_close(chain_.source, end_, AV_BUFFERSRC_FLAG_PUSH);
    if (ret < 0)
        logError(ret, "close sound converter");
    else
        ret = drain(take);
    chain_ = {};
    return ret;
}

int SoundChange::drain(const Take& take)
{
    const AVRational from = av_buffersink_get_time_base(chain_.sink);
    for (;;) {
        int ret = av_buffersink_get_frame(chain_.sink, converted_.get());
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return logError(ret, "sound converter output");
        converted_->pts = av_rescale_q(converted_->pts, from, {1, target_.sampleRate});
        ret = take(converted_.get());
        // The frame is unreferenced before the result is checked, so converted_ is empty for the
        // next pull even when take stops.
        av_frame_unref(converted_.get());
        if (ret < 0)
            return ret;
    }
}

}  // namespace media
