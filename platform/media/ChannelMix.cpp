#include "media/ChannelMix.h"

#include "media/FilterGraph.h"

namespace media {

namespace {

// Options are expressions, read alike in every locale (FilterGraph.h).
constexpr const char* kMinus3dB = "sqrt(1/2)";
// The limiter's ceiling, -0.1 dBFS: a peak held at full scale itself would
// still reach the largest integer sample, which reads as clipped.
constexpr const char* kCeiling = "pow(10,-1/200)";

}  // namespace

int appendChannelPlaces(AVFilterGraph* graph, AVFilterContext** tail, const ChannelLayout& from,
                        const ChannelLayout& places)
{
    if (places == from.get())
        return 0;
    av_log(nullptr, AV_LOG_WARNING, "the sound's places (%s) cannot be mixed: read as %s\n", from.text().c_str(),
           places.text().c_str());
    // Without a map the channel map keeps each channel at its index.
    return appendFilter(graph, tail, "channelmap", {{"channel_layout", places.text()}});
}

int appendMixDown(AVFilterGraph* graph, AVFilterContext** tail, const ChannelLayout& from, const ChannelLayout& to)
{
    // Samples of double precision on both sides of the mix: the resampler
    // then keeps each gain as it is, where for integer samples it would
    // divide them all by the largest sum of gains into one channel.
    int ret = appendFilter(graph, tail, "aformat", {{"sample_fmts", "dbl"}, {"channel_layouts", from.text()}});
    if (ret < 0)
        return ret;
    ret = appendFilter(graph, tail, "aresample",
                       {{"out_chlayout", to.text()},
                        {"out_sample_fmt", "dbl"},
                        {"clev", kMinus3dB},
                        {"slev", kMinus3dB},
                        {"lfe_mix_level", "0"}});
    if (ret < 0)
        return ret;
    // Loud fronts with a loud centre sum past full scale. The limiter looks
    // ahead, so its delay is taken back (latency) and its end flushed; its
    // auto level, which would raise quiet sound, is off.
    return appendFilter(graph, tail, "alimiter",
                        {{"limit", kCeiling}, {"attack", "5"}, {"release", "50"}, {"level", "0"}, {"latency", "1"}});
}

}  // namespace media
