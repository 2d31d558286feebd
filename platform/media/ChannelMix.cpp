#include "media/ChannelMix.h"

#include "media/FilterGraph.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace media {

namespace {

// Options are expressions, read alike in every locale (FilterGraph.h).
constexpr const char* kMinus3dB = "sqrt(1/2)";
// The limiter's ceiling, -0.1 dBFS: a peak held at full scale itself would
// still reach the largest integer sample, which reads as clipped.
constexpr const char* kCeiling = "pow(10,-1/200)";

// The places the resampler's matrix mixes into others: any other one
// (heights, wides, ...) it drops unless the target has it too.
constexpr uint64_t kMixedPlaces =
    AV_CH_FRONT_LEFT | AV_CH_FRONT_RIGHT | AV_CH_FRONT_CENTER | AV_CH_LOW_FREQUENCY | AV_CH_BACK_LEFT | AV_CH_BACK_RIGHT
    | AV_CH_FRONT_LEFT_OF_CENTER | AV_CH_FRONT_RIGHT_OF_CENTER | AV_CH_BACK_CENTER | AV_CH_SIDE_LEFT | AV_CH_SIDE_RIGHT;
constexpr uint64_t kLeftPlaces = AV_CH_TOP_FRONT_LEFT | AV_CH_TOP_BACK_LEFT | AV_CH_STEREO_LEFT | AV_CH_WIDE_LEFT
                                 | AV_CH_SURROUND_DIRECT_LEFT | AV_CH_TOP_SIDE_LEFT | AV_CH_BOTTOM_FRONT_LEFT;
constexpr uint64_t kRightPlaces = AV_CH_TOP_FRONT_RIGHT | AV_CH_TOP_BACK_RIGHT | AV_CH_STEREO_RIGHT | AV_CH_WIDE_RIGHT
                                  | AV_CH_SURROUND_DIRECT_RIGHT | AV_CH_TOP_SIDE_RIGHT | AV_CH_BOTTOM_FRONT_RIGHT;

// The first of `candidates` that `layout` holds; AV_CHAN_NONE for none.
AVChannel firstHeld(const AVChannelLayout& layout, std::initializer_list<AVChannel> candidates)
{
    for (const AVChannel channel : candidates)
        if (av_channel_layout_index_from_channel(&layout, channel) >= 0)
            return channel;
    return AV_CHAN_NONE;
}

// Where a place the matrix would drop is folded, whole: into the surround
// of its side (so that it comes out at -3 dB, as a surround does), else
// the back or the front of that side; a place in the middle into the
// centre. None for the second LFE, which a mix leaves out as it does the
// first.
AVChannel foldedInto(AVChannel channel, const AVChannelLayout& layout)
{
    if (channel == AV_CHAN_LOW_FREQUENCY_2)
        return AV_CHAN_NONE;
    const uint64_t bit = channel >= 0 && channel < 64 ? uint64_t(1) << channel : 0;
    if (bit & kLeftPlaces)
        return firstHeld(layout, {AV_CHAN_SIDE_LEFT, AV_CHAN_BACK_LEFT, AV_CHAN_FRONT_LEFT, AV_CHAN_FRONT_CENTER});
    if (bit & kRightPlaces)
        return firstHeld(layout, {AV_CHAN_SIDE_RIGHT, AV_CHAN_BACK_RIGHT, AV_CHAN_FRONT_RIGHT, AV_CHAN_FRONT_CENTER});
    return firstHeld(layout, {AV_CHAN_FRONT_CENTER, AV_CHAN_BACK_CENTER, AV_CHAN_FRONT_LEFT});
}

// Folds each place of `from` that the matrix would drop from a mix into
// `to` into a place it mixes (foldedInto), adding the samples at their own
// level; `folded` gets the fewer places. Nothing when none would be dropped.
int appendFold(AVFilterGraph* graph, AVFilterContext** tail, const ChannelLayout& from, const ChannelLayout& to,
               ChannelLayout& folded)
{
    const AVChannelLayout& in = from.get();
    if (in.order != AV_CHANNEL_ORDER_NATIVE || to.get().order != AV_CHANNEL_ORDER_NATIVE)
        return 0;
    const uint64_t dropped = in.u.mask & ~kMixedPlaces & ~to.get().u.mask;
    if (!dropped)
        return 0;
    AVChannelLayout kept{};
    if (int ret = av_channel_layout_from_mask(&kept, in.u.mask & ~dropped); ret < 0)
        return ret;
    folded.assign(kept);
    // pan's arguments: the output's layout, then for each of its channels the
    // sum of the input channels it takes, all at a gain of 1 (a number
    // written without a point, which the filter reads alike in every locale).
    std::vector<std::string> sums(kept.nb_channels);
    for (int i = 0; i < in.nb_channels; ++i) {
        const AVChannel channel = av_channel_layout_channel_from_index(&in, i);
        const AVChannel into = (uint64_t(1) << channel) & dropped ? foldedInto(channel, kept) : channel;
        const int out = av_channel_layout_index_from_channel(&kept, into);
        if (out >= 0)
            sums[out] += (sums[out].empty() ? "c" : "+c") + std::to_string(i);
    }
    // Each kept place takes at least its own channel.
    std::string args = folded.text();
    for (size_t out = 0; out < sums.size(); ++out)
        args += "|c" + std::to_string(out) + "=" + sums[out];
    av_channel_layout_uninit(&kept);
    return appendFilter(graph, tail, "pan", {{"args", args}});
}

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
    ChannelLayout mixed = from;
    if ((ret = appendFold(graph, tail, from, to, mixed)) < 0)
        return ret;
    if (!(mixed == from.get())) {
        ret = appendFilter(graph, tail, "aformat", {{"sample_fmts", "dbl"}, {"channel_layouts", mixed.text()}});
        if (ret < 0)
            return ret;
    }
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
