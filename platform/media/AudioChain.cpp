/*
 * Describes decoded audio formats and builds the audio filter graph from a source format to a
 * target format. buildAudioChain rejects incomplete formats, starts at an abuffer and then appends
 * in order: an optional trim, channel places, optional time following, a mix-down when channels
 * shrink, and a final aformat, ending at an abuffersink. Each step stops at the first negative
 * FFmpeg error and returns it.
 */
#include "media/AudioChain.h"

#include "media/ChannelMix.h"

extern "C" {
#include <libavfilter/buffersink.h>
}

namespace media {

AudioFormat audioFormatOf(const AVFrame& frame)
{
    AudioFormat format;
    format.sampleRate = frame.sample_rate;
    format.sampleFormat = AVSampleFormat(frame.format);
    // A bare channel count becomes the usual layout, so that filter options can name it.
    format.channelLayout = ChannelLayout::usable(frame.ch_layout);
    return format;
}

std::string audioFormatText(const AudioFormat& format)
{
    const char* sampleFormat = av_get_sample_fmt_name(format.sampleFormat);
    // A sample format that FFmpeg cannot name shows as "?".
    return std::to_string(format.sampleRate) + " Hz " + format.channelLayout.text() + " "
           + (sampleFormat ? sampleFormat : "?");
}

int buildAudioChain(const AudioChainSettings& settings, FilterChain& chain)
{
    const AudioFormat& source = settings.source;
    const AudioFormat& target = settings.target;
    // A missing rate, sample format or channel count on either side is refused before any filter
    // is made.
    if (source.sampleRate <= 0 || source.sampleFormat == AV_SAMPLE_FMT_NONE || target.sampleRate <= 0
        || target.sampleFormat == AV_SAMPLE_FMT_NONE || source.channelLayout.channels() <= 0
        || target.channelLayout.channels() <= 0)
        return AVERROR(EINVAL);
    // With a time base of 1/sampleRate, pts count samples, which is the unit atrim's start_pts and
    // end_pts are given in.
    int ret = startChain(chain, "abuffer",
                         {{"time_base", rationalText({1, source.sampleRate})},
                          {"sample_rate", std::to_string(source.sampleRate)},
                          {"sample_fmt", av_get_sample_fmt_name(source.sampleFormat)},
                          {"channel_layout", source.channelLayout.text()}});
    if (ret < 0)
        return ret;
    AVFilterGraph* graph = chain.graph.get();
    AVFilterContext* tail = chain.source;
    if (settings.trim) {
        ret = appendFilter(graph, &tail, "atrim",
                           {{"start_pts", std::to_string(settings.trimStart)},
                            {"end_pts", std::to_string(settings.trimEnd >= 0 ? settings.trimEnd : INT64_MAX)}});
        if (ret < 0)
            return ret;
    }
    // Channels are placed before anything resamples them: the resampler
    // mixes by places, and refuses those it cannot read.
    const bool remix = !(source.channelLayout == target.channelLayout.get());
    // When the source is already mixable, places equals it and appendChannelPlaces adds nothing. A
    // ten-channel layout with a side lacking its pair is instead read as 7.1 plus the
    // front-of-centre pair.
    const ChannelLayout places = remix ? source.channelLayout.forMixing() : source.channelLayout;
    if (remix && (ret = appendChannelPlaces(graph, &tail, source.channelLayout, places)) < 0)
        return ret;
    if (settings.followTimes) {
        // Without followTimes no aresample stands here, and the final aformat alone converts the
        // rate.
        ret = appendFilter(graph, &tail, "aresample",
                           {{"out_sample_rate", std::to_string(target.sampleRate)}, {"async", "1"}});
        if (ret < 0)
            return ret;
    }
    // The mix-down is added only when channels shrink: 5.1 to stereo has 2 < 6 and gets it. A
    // target with equal or more channels is left to the final aformat.
    if (remix && target.channelLayout.channels() < places.channels()
        && (ret = appendMixDown(graph, &tail, places, target.channelLayout)) < 0)
        return ret;
    // This aformat fixes the format, rate and layout, so the graph converts whatever the earlier
    // steps left different.
    ret = appendFilter(graph, &tail, "aformat",
                       {{"sample_fmts", av_get_sample_fmt_name(target.sampleFormat)},
                        {"sample_rates", std::to_string(target.sampleRate)},
                        {"channel_layouts", target.channelLayout.text()}});
    if (ret < 0)
        return ret;
    // Channels without places pass as a bare count, which a sink refuses unless told.
    if ((ret = endChain(chain, tail, "abuffersink", {{"all_channel_counts", "1"}})) < 0)
        return ret;
    // The frame size can only be set here, once endChain has made the sink; each frame then
    // carries this many samples, except possibly the last.
    if (settings.frameSize > 0)
        av_buffersink_set_frame_size(chain.sink, unsigned(settings.frameSize));
    return 0;
}

}  // namespace media
