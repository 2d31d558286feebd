#pragma once
// Sound brought into another set of channels inside a sound chain. A mix
// into fewer channels is made in double precision with FFmpeg's matrix as it
// stands (the centre and each surround at -3 dB into their side, the fronts
// whole, the LFE left out) and is never scaled down by the sum of its
// gains, as the resampler does for integer samples: 7.1 into stereo would
// put the centre 13 dB lower, not 3. What would pass full scale is held
// under it by a limiter, which leaves quieter sound as it is. Places the
// matrix has no rule for (heights, wides: the places sound without a mask
// of more than 11 channels is given) are first folded into the surround of
// their side, so that no channel is lost from the mix.
#include "media/ChannelLayout.h"
#include "media/FFmpeg.h"

namespace media {

// Moves the channels of `from` onto `places` (same count, same order),
// moving no sample: for sound whose own places no mix can read
// (ChannelLayout::forMixing). Nothing when they are the same.
int appendChannelPlaces(AVFilterGraph* graph, AVFilterContext** tail, const ChannelLayout& from,
                        const ChannelLayout& places);

// Mixes sound of `from` channels into the fewer of `to`, giving samples of
// double precision. `from` has places a mix can read.
int appendMixDown(AVFilterGraph* graph, AVFilterContext** tail, const ChannelLayout& from, const ChannelLayout& to);

}  // namespace media
