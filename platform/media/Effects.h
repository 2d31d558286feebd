#pragma once
// The image effects by id: the one table that the engine and the player share
// and that Brisvale.bundle/Effects/EffectList.plist (and its Chinese twin)
// name for the edit window. Every strength is a fraction of the picture, so an
// effect looks the same on a small preview and on a large output.
#include "media/FilterGraph.h"

#include <cstdint>

namespace media {

enum EffectId : int32_t {
    kEffectGrey = 1,
    kEffectSepia = 2,
    kEffectNegative = 3,
    kEffectBlur = 4,
    kEffectSharpen = 5,
    kEffectEmboss = 6,
    kEffectEdges = 7,
    kEffectVignette = 8,
    kEffectWarm = 9,
    kEffectCool = 10,
    kEffectMosaic = 11,
};

bool isKnownEffect(int32_t id);

// Appends the filters of effect `id` for a picture of width x height after
// `*tail`. 0 and unknown ids append nothing and succeed.
int appendEffect(AVFilterGraph* graph, AVFilterContext** tail, int32_t id, int width, int height);

}  // namespace media
