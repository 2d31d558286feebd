#include "media/VideoChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>

namespace media {

namespace {

int evenDown(int value) { return std::max(2, value & ~1); }

int appendRotation(AVFilterGraph* graph, AVFilterContext** tail, int degrees)
{
    switch (degrees) {
    case 90:
        return appendFilter(graph, tail, "transpose", {{"dir", "clock"}});
    case 180: {
        const int ret = appendFilter(graph, tail, "hflip", {});
        return ret < 0 ? ret : appendFilter(graph, tail, "vflip", {});
    }
    case 270:
        return appendFilter(graph, tail, "transpose", {{"dir", "cclock"}});
    default:
        return 0;
    }
}

}  // namespace

void videoChainOutputSize(const VideoChainSettings& settings, int& width, int& height)
{
    width = settings.source.width;
    height = settings.source.height;
    if (settings.streamRotation == 90 || settings.streamRotation == 270)
        std::swap(width, height);
    if (settings.width > 0 && settings.height > 0) {
        width = settings.width;
        height = settings.height;
    }
    if (settings.evenSize) {
        width = evenDown(width);
        height = evenDown(height);
    }
}

int appendPictureSteps(AVFilterGraph*, AVFilterContext**, const PictureSettings& picture, int streamRotation)
{
    if (!picture.isNeutral(streamRotation)) {
        av_log(nullptr, AV_LOG_ERROR, "picture edits are not available in this build\n");
        return AVERROR(ENOSYS);
    }
    return 0;
}

int buildVideoChain(const VideoChainSettings& settings, FilterChain& chain)
{
    const VideoSourceFormat& source = settings.source;
    if (source.width <= 0 || source.height <= 0 || source.pixelFormat == AV_PIX_FMT_NONE)
        return AVERROR(EINVAL);
    chain.graph.reset(avfilter_graph_alloc());
    if (!chain.graph)
        return AVERROR(ENOMEM);
    AVFilterGraph* graph = chain.graph.get();
    // Filters run on the calling thread; slice threads inside a filter cost
    // more than they save at the sizes we convert.
    graph->nb_threads = 1;

    const AVRational sar = source.sampleAspect.num > 0 ? source.sampleAspect : AVRational{1, 1};
    int ret = createFilter(graph, &chain.source, "buffer", "in",
                           {{"width", std::to_string(source.width)},
                            {"height", std::to_string(source.height)},
                            {"pix_fmt", av_get_pix_fmt_name(source.pixelFormat)},
                            {"time_base", rationalText(source.timeBase)},
                            {"pixel_aspect", rationalText(sar)}});
    if (ret < 0)
        return ret;
    AVFilterContext* tail = chain.source;

    if (settings.trim) {
        ret = appendFilter(graph, &tail, "trim",
                           {{"start_pts", std::to_string(settings.trimStart)},
                            {"end_pts", std::to_string(settings.trimEnd >= 0 ? settings.trimEnd : INT64_MAX)}});
        if (ret < 0)
            return ret;
    }
    if ((ret = appendRotation(graph, &tail, settings.streamRotation)) < 0)
        return ret;
    if ((ret = appendPictureSteps(graph, &tail, settings.picture, settings.streamRotation)) < 0)
        return ret;

    int width = 0;
    int height = 0;
    videoChainOutputSize(settings, width, height);
    ret = appendFilter(graph, &tail, "scale",
                       {{"w", std::to_string(width)}, {"h", std::to_string(height)}, {"flags", "bicubic"}});
    if (ret < 0)
        return ret;
    if (settings.squarePixelsWhenSized && settings.width > 0 && settings.height > 0) {
        if ((ret = appendFilter(graph, &tail, "setsar", {{"sar", "1"}})) < 0)
            return ret;
    }
    if (settings.frameRate.num > 0 && settings.frameRate.den > 0) {
        if ((ret = appendFilter(graph, &tail, "fps", {{"fps", rationalText(settings.frameRate)}})) < 0)
            return ret;
    }
    if (!settings.pixelFormats.empty()) {
        std::string names;
        for (AVPixelFormat format : settings.pixelFormats) {
            if (!names.empty())
                names += '|';
            names += av_get_pix_fmt_name(format);
        }
        if ((ret = appendFilter(graph, &tail, "format", {{"pix_fmts", names}})) < 0)
            return ret;
    }
    if ((ret = createFilter(graph, &chain.sink, "buffersink", "out", {})) < 0)
        return ret;
    if ((ret = avfilter_link(tail, 0, chain.sink, 0)) < 0)
        return logError(ret, "link video sink");
    if ((ret = avfilter_graph_config(graph, nullptr)) < 0)
        return logError(ret, "configure video chain");
    return 0;
}

}  // namespace media
