/*
 * Creates filters by name, sets their options one at a time, links them output 0 to input 0 into a
 * single chain, and configures the graph once its sink is attached. startChain must run first to
 * make the graph and its source; appendFilter then extends a tail pointer that the caller keeps,
 * and endChain links the sink and configures the graph. Still pictures are pushed by feedStills
 * only after that configuration.
 */
#include "media/FilterGraph.h"

extern "C" {
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

namespace media {

int createFilter(AVFilterGraph* graph, AVFilterContext** out, const char* name, const char* label,
                 const FilterOptions& options)
{
    const AVFilter* filter = avfilter_get_by_name(name);
    if (!filter) {
        av_log(nullptr, AV_LOG_ERROR, "filter %s is not available\n", name);
        return AVERROR_FILTER_NOT_FOUND;
    }
    AVFilterContext* context = avfilter_graph_alloc_filter(graph, filter, label);
    if (!context)
        return AVERROR(ENOMEM);
    for (const auto& [key, value] : options) {
        // AV_OPT_SEARCH_CHILDREN also finds options held by the filter's private class. The first
        // failing option stops the build, and the context, already inside the graph, is freed with
        // it.
        const int ret = av_opt_set(context, key, value.c_str(), AV_OPT_SEARCH_CHILDREN);
        if (ret < 0) {
            av_log(nullptr, AV_LOG_ERROR, "filter %s option %s=%s: %s\n", name, key, value.c_str(),
                   errorText(ret).c_str());
            return ret;
        }
    }
    // Some filters (scale) take their dictionary by address even when empty.
    AVDictionary* rest = nullptr;
    const int ret = avfilter_init_dict(context, &rest);
    av_dict_free(&rest);
    if (ret < 0)
        return logError(ret, name);
    *out = context;
    return 0;
}

int appendFilter(AVFilterGraph* graph, AVFilterContext** tail, const char* name, const FilterOptions& options)
{
    AVFilterContext* context = nullptr;
    int ret = createFilter(graph, &context, name, nullptr, options);
    if (ret < 0)
        return ret;
    // When linking fails, the new filter stays unlinked in the graph and *tail is left unchanged.
    ret = avfilter_link(*tail, 0, context, 0);
    if (ret < 0)
        return logError(ret, "link filters");
    *tail = context;
    return 0;
}

int startChain(FilterChain& chain, const char* sourceName, const FilterOptions& options)
{
    // Stills left by a build that failed belong to the graph freed here.
    chain.stills.clear();
    // Resetting frees the earlier graph together with all of its filters.
    chain.graph.reset(avfilter_graph_alloc());
    if (!chain.graph)
        return AVERROR(ENOMEM);
    chain.graph->nb_threads = 1;
    return createFilter(chain.graph.get(), &chain.source, sourceName, "in", options);
}

int endChain(FilterChain& chain, AVFilterContext* tail, const char* sinkName, const FilterOptions& options)
{
    int ret = createFilter(chain.graph.get(), &chain.sink, sinkName, "out", options);
    if (ret < 0)
        return ret;
    if ((ret = avfilter_link(tail, 0, chain.sink, 0)) < 0)
        return logError(ret, "link the chain's sink");
    if ((ret = avfilter_graph_config(chain.graph.get(), nullptr)) < 0)
        return logError(ret, "configure the chain");
    return 0;
}

int feedStills(std::vector<StillInput>& stills)
{
    int ret = 0;
    for (StillInput& still : stills) {
        // The end is taken before the frame is handed over; the source closes at pts+1, so with
        // pts 0 the stream ends at 1, right after its only frame.
        const int64_t end = still.frame->pts + 1;
        ret = av_buffersrc_add_frame(still.source, still.frame.get());
        if (ret < 0)
            break;
        if ((ret = av_buffersrc_close(still.source, end, 0)) < 0)
            break;
    }
    // The list is emptied even after a failure, so no still is fed twice.
    stills.clear();
    return ret < 0 ? logError(ret, "feed still picture") : 0;
}

std::string fractionText(int64_t numerator, int64_t denominator)
{
    return std::to_string(numerator) + "/" + std::to_string(denominator);
}

std::string rationalText(AVRational value) { return std::to_string(value.num) + "/" + std::to_string(value.den); }

}  // namespace media
