#pragma once
// The video filter chain: the one place where decoded pictures are turned into
// what is shown or encoded. Its steps, in order:
//   source -> deinterlace (interlaced sources only, see Deinterlace.h) -> trim
//   -> frame rate -> picture steps (the stream's own rotation and the user's
//   edits, see PictureSteps.h) -> crop -> scale to the target size (or inside
//   it, with black bars) -> pixel aspect -> pixel format -> sink
// The engine and the player both build it from a VideoChainSettings; only
// the engine crops. The player deinterlaces as it decodes (its chain sees one
// picture at a time, out of order while paused), with the same step.
#include "media/Deinterlace.h"
#include "media/FilterGraph.h"
#include "media/PictureColour.h"
#include "media/PictureSteps.h"

#include <optional>
#include <vector>

namespace media {

// What the decoder delivers.
struct VideoSourceFormat {
    int width = 0;
    int height = 0;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVRational timeBase{1, 25};
    AVRational sampleAspect{0, 1};
    ColourTags colour;  // as the pictures are tagged, unknown tags included
    // The light levels of HDR pictures (hdrLevelsOf), for their tone mapping.
    HdrLevels hdrLevels;
};

struct VideoChainSettings {
    VideoSourceFormat source;
    int streamRotation = 0;  // clockwise degrees, applied so the picture is upright
    // Interlaced pictures are made whole before everything else, so that the
    // pictures before a cut range lend it their fields; the caller decides
    // from the stream and its first picture (interlacingOf).
    Interlacing interlacing;
    PictureSettings picture;
    // Where pts 0 lies on the input's timeline, microseconds (watermark spans
    // and subtitle cues are times on that timeline).
    int64_t timelineStart = 0;
    // Frames with pts (in source.timeBase) outside [trimStart, trimEnd) are
    // dropped; trimEnd < 0 keeps everything from trimStart on.
    bool trim = false;
    int64_t trimStart = 0;
    int64_t trimEnd = -1;
    // Pixels cut from each edge of the turned picture (the engine's crop).
    std::optional<RECT> crop;
    // Target size; 0 keeps the turned and cropped picture's size. With
    // evenSize both are rounded down to even values (at least 2), as 4:2:0
    // encoders need.
    int width = 0;
    int height = 0;
    bool evenSize = true;
    // With a target frame of another shape as seen than the picture's (each
    // with its own sample aspect applied), the picture keeps its proportions:
    // it is fitted inside the frame, centred between black bars (see
    // fitInside). Otherwise it is scaled to the size.
    bool keepProportions = false;
    // Square pixels when a size was asked for: that size is what is shown.
    bool squarePixelsWhenSized = true;
    AVRational frameRate{0, 1};               // constant output rate; {0,1} keeps the timing
    // A last picture shorter than a period (a time-lapse's, at its own rate)
    // is kept for one period rather than rounded away.
    bool keepLastPicture = false;
    std::vector<AVPixelFormat> pixelFormats;  // accepted at the sink; empty = any
    // The colour delivered (PictureColour.h): the engine's output colour;
    // unset, what a screen shows of the source (HDR mapped to SDR).
    std::optional<ColourTags> colour;
};

// Where a picture lies inside a frame: its size and its offset from the
// frame's top-left corner, in pixels.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest placement of a picture of `aspect` (width over height as seen)
// inside a frame of width x height, centred; sizes and offsets even when
// `even`. A shape within 1% of the frame's fills the whole frame: so slight a
// stretch is not seen, while bars of a pixel or two are.
Placement fitInside(double aspect, int width, int height, bool even);

// The picture's size once turned and cropped; false when the crop leaves
// less than 2 x 2 pixels (or is negative).
bool croppedSize(int turnedWidth, int turnedHeight, const std::optional<RECT>& crop, int& width, int& height);

// The size the chain will deliver for these settings (after the turn, the
// crop and the even rounding), so that an encoder can be opened before the
// first frame.
void videoChainOutputSize(const VideoChainSettings& settings, int& width, int& height);

// Builds and configures the chain and feeds its still pictures. Returns < 0
// on failure, also for edits that cannot be honoured.
int buildVideoChain(const VideoChainSettings& settings, FilterChain& chain);

}  // namespace media
