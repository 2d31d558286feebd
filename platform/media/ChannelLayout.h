#pragma once
// An owned AVChannelLayout: a layout of custom order holds an allocated map
// that must be freed, and copies must be deep. Every layout the engine and
// the player keep lives in one of these.
extern "C" {
#include <libavutil/channel_layout.h>
}

#include <string>

namespace media {

class ChannelLayout {
public:
    ChannelLayout() = default;
    ChannelLayout(const ChannelLayout& other) { av_channel_layout_copy(&layout_, &other.layout_); }
    ChannelLayout(ChannelLayout&& other) noexcept : layout_(other.layout_) { other.layout_ = {}; }
    ChannelLayout& operator=(const ChannelLayout& other)
    {
        if (this != &other)
            assign(other.layout_);
        return *this;
    }
    ChannelLayout& operator=(ChannelLayout&& other) noexcept
    {
        if (this != &other) {
            av_channel_layout_uninit(&layout_);
            layout_ = other.layout_;
            other.layout_ = {};
        }
        return *this;
    }
    ~ChannelLayout() { av_channel_layout_uninit(&layout_); }

    // A copy of `layout`; an unspecified order (a bare channel count) becomes
    // the usual layout of that count, which filters and encoders can name.
    static ChannelLayout usable(const AVChannelLayout& layout);
    // The usual layout of `channels` channels: FFmpeg's where it has one;
    // else, up to kMostNamedChannels, 7.1 and further named places, a pair's
    // two sides always together, so that the sound can be mixed down; else
    // the bare count.
    static ChannelLayout withChannels(int channels);
    static constexpr int kMostNamedChannels = 28;

    // The places a mix reads the channels by: the layout's own where the
    // mixer takes them (at least one front, each pair whole, fewer than 64
    // channels, in the usual order); else those withChannels gives the
    // count. Writers that know no places fill a mask from its lowest bit
    // (FL+FR+FC+LFE+BL+BR+FLC+FRC+BC+SL for ten), leaving a side without its
    // pair, which no mix can place.
    ChannelLayout forMixing() const;

    // Replaces the layout with a copy of `layout`; < 0 when that fails.
    int assign(const AVChannelLayout& layout);

    const AVChannelLayout& get() const { return layout_; }
    int channels() const { return layout_.nb_channels; }
    // Whether each channel has a place (front left, ...), which a mix-down needs.
    bool named() const { return layout_.order != AV_CHANNEL_ORDER_UNSPEC; }
    bool operator==(const AVChannelLayout& other) const { return av_channel_layout_compare(&layout_, &other) == 0; }
    // As filters take it ("stereo", "5.1(side)"); empty when it has no name.
    std::string text() const;

private:
    AVChannelLayout layout_{};
};

}  // namespace media
