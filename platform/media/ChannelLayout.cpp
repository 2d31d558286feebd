#include "media/ChannelLayout.h"

namespace media {

ChannelLayout ChannelLayout::usable(const AVChannelLayout& layout)
{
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
    return layout;
}

int ChannelLayout::assign(const AVChannelLayout& layout)
{
    av_channel_layout_uninit(&layout_);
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
