#pragma once
// The filters that carry out the colour rules of PictureColour.h inside the
// video chain: each is added only where it changes something, so that
// pictures that need none pass untouched (and as fast) as before.
#include "media/FilterGraph.h"
#include "media/PictureColour.h"

namespace media {

// Tags pictures with `completed` where their own tags (`decoded`) leave
// something unknown, so that every later step reads them as players do.
int appendColourTags(AVFilterGraph* graph, AVFilterContext** tail, const ColourTags& decoded,
                     const ColourTags& completed, AVPixelFormat format);

// Maps HDR pictures of `source` (PQ or HLG) whose brightest light is
// `peakNits` into SDR with `target`'s matrix and range, bt709 primaries and
// transfer, as 8-bit 4:2:0.
int appendToneMapping(AVFilterGraph* graph, AVFilterContext** tail, const ColourTags& source, double peakNits,
                      const ColourTags& target);

// Re-expresses SDR pictures of `from` in `to`'s matrix; primaries, transfer
// and range stay (the scaler changes the range).
int appendMatrixChange(AVFilterGraph* graph, AVFilterContext** tail, const ColourTags& from, const ColourTags& to);

// The scaler's name of a matrix ("bt709", "bt601", ...), or null when it has none.
const char* scalerMatrixName(AVColorSpace matrix);

// The scaler's name of a range: "tv" or "pc".
const char* scalerRangeName(AVColorRange range);

}  // namespace media
