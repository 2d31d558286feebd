#pragma once
// Interlaced sources: a picture that holds two fields taken a field apart
// shows comb teeth on every moving edge, and scaling, cropping or turning it
// mixes the fields for good. Such pictures are made whole (FFmpeg's bwdif,
// one picture per frame) before any picture step, by the engine and the
// player alike; a progressive source passes with no step added.
#include "media/FilterGraph.h"

namespace media {

struct Interlacing {
    enum class Pictures {
        None,    // progressive: nothing is added
        Marked,  // only the pictures the coder marked interlaced, field order as marked
        Every,   // every picture, in the stream's field order
    };
    Pictures deinterlace = Pictures::None;
    bool topFieldFirst = true;  // for Every
};

// Decided from the stream's field order and its first decoded picture. The
// picture's own mark comes first: the coder sets it on every picture (MPEG-2,
// H.264, ProRes, DV ...), the decoder reports it whatever the container, and
// it tells progressive pictures inside an interlaced stream (film in a TV
// recording) to leave alone. The field order is what a container or parser
// says for the whole stream; it covers coders that do not mark pictures. A
// stream whose order is unknown and whose pictures carry no mark is
// progressive, so that its conversion stays exactly what it was.
Interlacing interlacingOf(AVFieldOrder streamOrder, const AVFrame& firstPicture);

// Appends the deinterlacer after `*tail`. It holds each picture back until the
// next arrives (the fields before and after it fill its missing lines), and
// gives its pictures in the time base of its input halved, their pts doubled
// (deinterlacedTimeBase); nothing when `interlacing` says None.
int appendDeinterlace(AVFilterGraph* graph, AVFilterContext** tail, const Interlacing& interlacing);

// Pushes a copy of `last` into the chain's `source` as the picture after it,
// so that the deinterlacer gives `last` at once: a picture alone is then
// made whole from its own fields (ending the input instead would give it
// back woven), the last of several as at the end of the input. Nothing when
// `interlacing` says None.
int followWithItself(AVFilterContext* source, const AVFrame* last, const Interlacing& interlacing);

// The time base of the pictures after the deinterlacer, for pictures coming
// in at `timeBase`, and the factor their pts grew by.
AVRational deinterlacedTimeBase(AVRational timeBase, const Interlacing& interlacing);
int64_t deinterlacedPtsFactor(const Interlacing& interlacing);

}  // namespace media
