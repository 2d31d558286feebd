/*
 * Implements ChannelLayout's conversions. usable turns a bare count into a layout, and
 * withChannels builds layouts with named places for counts past FFmpeg's defaults. forMixing
 * either keeps a layout a mix can read or falls back to withChannels. assign and text wrap
 * FFmpeg's copy and describe calls. The owned layout is released before it is overwritten.
 */
#include "media/ChannelLayout.h"

#include <iterator>

namespace media {

ChannelLayout ChannelLayout::usable(const AVChannelLayout& layout)
{
    // An unspecified order carries only a count, so the layout is rebuilt from nb_channels.
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
        return withChannels(layout.nb_channels);
    ChannelLayout copy;
    copy.assign(layout);
    return copy;
}

ChannelLayout ChannelLayout::withChannels(int channels)
{
    ChannelLayout layout;
    av_channel_layout_default(&layout.layout_, channels);
    // FFmpeg's default is kept when it names the places, for eight channels or fewer, and above
    // kMostNamedChannels, where the bare count stays.
    if (layout.named() || channels <= 8 || channels > kMostNamedChannels)
        return layout;
    // Past 7.1 pairs first, then single places for an odd count.
    constexpr uint64_t kPairs[] = {
        AV_CH_FRONT_LEFT_OF_CENTER | AV_CH_FRONT_RIGHT_OF_CENTER,
        AV_CH_TOP_FRONT_LEFT | AV_CH_TOP_FRONT_RIGHT,
        AV_CH_TOP_BACK_LEFT | AV_CH_TOP_BACK_RIGHT,
        AV_CH_WIDE_LEFT | AV_CH_WIDE_RIGHT,
        AV_CH_SURROUND_DIRECT_LEFT | AV_CH_SURROUND_DIRECT_RIGHT,
        AV_CH_TOP_SIDE_LEFT | AV_CH_TOP_SIDE_RIGHT,
        AV_CH_BOTTOM_FRONT_LEFT | AV_CH_BOTTOM_FRONT_RIGHT,
    };
    constexpr uint64_t kSingles[] = {AV_CH_BACK_CENTER,     AV_CH_TOP_CENTER,      AV_CH_TOP_FRONT_CENTER,
                                     AV_CH_TOP_BACK_CENTER, AV_CH_LOW_FREQUENCY_2, AV_CH_BOTTOM_FRONT_CENTER};
    // 8 + 2 * 7 + 6 = 28, so every count up to kMostNamedChannels gets a place for each channel.
    static_assert(8 + 2 * std::size(kPairs) + std::size(kSingles) == kMostNamedChannels);
    uint64_t mask = AV_CH_LAYOUT_7POINT1;
    // For 11 channels, 3 are left: the pair loop adds FLC+FRC and stops at 1, then the single loop
    // adds BC. For 28, all seven pairs and all six singles are used.
    int left = channels - 8;
    for (const uint64_t pair : kPairs) {
        if (left < 2)
            break;
        mask |= pair;
        left -= 2;
    }
    for (const uint64_t single : kSingles) {
        if (left < 1)
            break;
        mask |= single;
        left -= 1;
    }
    // The unnamed default is released before the mask replaces it.
    av_channel_layout_uninit(&layout.layout_);
    av_channel_layout_from_mask(&layout.layout_, mask);
    return layout;
}

namespace {

// Whether both or neither of the pair `pair` are among the layout's places.
bool pairWhole(const AVChannelLayout& layout, uint64_t pair)
{
    // subset returns the bits of `pair` that the layout holds: none, one or both.
    const uint64_t held = av_channel_layout_subset(&layout, pair);
    return held == 0 || held == pair;
}

}  // namespace

ChannelLayout ChannelLayout::forMixing() const
{
    // Mixable means native order, at least one of FL, FR and FC, and every listed pair whole. For
    // example, a mask holding SL without SR fails, so ten such channels are read as
    // withChannels(10).
    const bool mixable = layout_.order == AV_CHANNEL_ORDER_NATIVE && layout_.nb_channels < 64
                         && av_channel_layout_subset(&layout_, AV_CH_LAYOUT_SURROUND) != 0
                         && pairWhole(layout_, AV_CH_FRONT_LEFT | AV_CH_FRONT_RIGHT)
                         && pairWhole(layout_, AV_CH_SIDE_LEFT | AV_CH_SIDE_RIGHT)
                         && pairWhole(layout_, AV_CH_BACK_LEFT | AV_CH_BACK_RIGHT)
                         && pairWhole(layout_, AV_CH_FRONT_LEFT_OF_CENTER | AV_CH_FRONT_RIGHT_OF_CENTER);
    // One channel is mono wherever it is placed.
    if (mixable || layout_.nb_channels == 1)
        return *this;
    // Custom or unspecified orders also land here and keep only their count.
    return withChannels(layout_.nb_channels);
}

int ChannelLayout::assign(const AVChannelLayout& layout)
{
    av_channel_layout_uninit(&layout_);
    // Returns the copy's result, so a negative value reports that the copy failed.
    return av_channel_layout_copy(&layout_, &layout);
}

std::string ChannelLayout::text() const
{
    char text[128] = {};
    if (av_channel_layout_describe(&layout_, text, sizeof text) < 0)
        return {};
    return text;
}

}  // namespace media
