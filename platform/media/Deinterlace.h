#pragma once
// Interlaced sources: a picture that holds two fields taken a field apart
// shows comb teeth on every moving edge, and scaling, cropping or turning it
// mixes the fields for good. Such pictures are made whole (FFmpeg's yadif,
// one picture per frame) before any picture step, by the engine and the
// player alike; a progressive source passes with no step added.
//
// The deinterlacer works in the chroma layout the pictures are written in:
// chroma thinned after it (a camera's 4:2:2 or DV's 4:1:1 written as 4:2:0)
// brings back a line-to-line alternation that reads as combing (the ffmpeg
// command's idet finds nearly every picture interlaced). So the chroma is
// brought to that layout first, each field on its own, as interlaced chroma
// must be. Pictures shown on a screen are deinterlaced in 4:2:0, as outputs
// are written, so that the preview shows what the output holds. Of the
// deinterlacers FFmpeg has, yadif leaves the fewest pictures that idet finds
// interlaced on our test patterns; bwdif leaves a quarter to a half on some.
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

// What the deinterlacer is told of the pictures around it.
struct DeinterlaceFormats {
    AVPixelFormat decoded = AV_PIX_FMT_NONE;       // as they come to it
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;  // theirs, kept by the chroma step
    // As they leave the chain (its sink's first format); none: any, the
    // deinterlacer works on the pictures as decoded.
    AVPixelFormat delivered = AV_PIX_FMT_NONE;
};

// The planar YUV format the deinterlacer works in: the decoded depth (and
// alpha) with the delivered chroma layout, 4:2:0 for RGB. None when the two
// layouts are one, or for pictures decoded in another form than planar YUV
// (packed, semi-planar, RGB or grey: deinterlaced as decoded) or delivered
// grey or in a palette.
AVPixelFormat deinterlacingFormat(AVPixelFormat decoded, AVPixelFormat delivered);

// Appends the deinterlacer after `*tail`, the chroma step before it where
// deinterlacingFormat names a format. It holds each picture back until the
// next arrives (the fields before and after it fill its missing lines), and
// gives its pictures in the time base of its input halved, their pts doubled
// (deinterlacedTimeBase); nothing when `interlacing` says None.
int appendDeinterlace(AVFilterGraph* graph, AVFilterContext** tail, const Interlacing& interlacing,
                      const DeinterlaceFormats& formats);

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
