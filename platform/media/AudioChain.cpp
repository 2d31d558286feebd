#include "media/AudioChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
}

namespace media {

int buildAudioChain(const AudioChainSettings& settings, FilterChain& chain)
{
    const AudioFormat& source = settings.source;
    const AudioFormat& target = settings.target;
    if (source.sampleRate <= 0 || source.sampleFormat == AV_SAMPLE_FMT_NONE || target.sampleRate <= 0
        || target.sampleFormat == AV_SAMPLE_FMT_NONE || source.channelLayout.channels() <= 0
        || target.channelLayout.channels() <= 0)
        return AVERROR(EINVAL);
    chain.graph.reset(avfilter_graph_alloc());
    if (!chain.graph)
        return AVERROR(ENOMEM);
    AVFilterGraph* graph = chain.graph.get();
    graph->nb_threads = 1;

    int ret = createFilter(graph, &chain.source, "abuffer", "in",
                           {{"time_base", rationalText({1, source.sampleRate})},
                            {"sample_rate", std::to_string(source.sampleRate)},
                            {"sample_fmt", av_get_sample_fmt_name(source.sampleFormat)},
                            {"channel_layout", source.channelLayout.text()}});
    if (ret < 0)
        return ret;
    AVFilterContext* tail = chain.source;
    if (settings.trim) {
        ret = appendFilter(graph, &tail, "atrim",
                           {{"start_pts", std::to_string(settings.trimStart)},
                            {"end_pts", std::to_string(settings.trimEnd >= 0 ? settings.trimEnd : INT64_MAX)}});
        if (ret < 0)
            return ret;
    }
    ret = appendFilter(graph, &tail, "aformat",
                       {{"sample_fmts", av_get_sample_fmt_name(target.sampleFormat)},
                        {"sample_rates", std::to_string(target.sampleRate)},
                        {"channel_layouts", target.channelLayout.text()}});
    if (ret < 0)
        return ret;
    if ((ret = createFilter(graph, &chain.sink, "abuffersink", "out", {})) < 0)
        return ret;
    if ((ret = avfilter_link(tail, 0, chain.sink, 0)) < 0)
        return logError(ret, "link audio sink");
    if ((ret = avfilter_graph_config(graph, nullptr)) < 0)
        return logError(ret, "configure audio chain");
    if (settings.frameSize > 0)
        av_buffersink_set_frame_size(chain.sink, unsigned(settings.frameSize));
    return 0;
}

}  // namespace media
