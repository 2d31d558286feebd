#pragma once
// The video filter chain: the one place where decoded pictures are turned into
// what is shown or encoded. Its steps, in order:
//   source -> trim -> the stream's own rotation -> picture steps (the user's
//   edits) -> scale to the target size -> pixel aspect -> frame rate ->
//   pixel format -> sink
// The engine and the player both build it from a VideoChainSettings.
#include "media/FilterGraph.h"
#include "media/PictureSettings.h"

#include <vector>

namespace media {

// What the decoder delivers.
struct VideoSourceFormat {
    int width = 0;
    int height = 0;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVRational timeBase{1, 25};
    AVRational sampleAspect{0, 1};
};

struct VideoChainSettings {
    VideoSourceFormat source;
    int streamRotation = 0;  // clockwise degrees, applied so the picture is upright
    PictureSettings picture;
    // Frames with pts (in source.timeBase) outside [trimStart, trimEnd) are
    // dropped; trimEnd < 0 keeps everything from trimStart on.
    bool trim = false;
    int64_t trimStart = 0;
    int64_t trimEnd = -1;
    // Target size; 0 keeps the upright picture's size. With evenSize both are
    // rounded down to even values (at least 2), as 4:2:0 encoders need.
    int width = 0;
    int height = 0;
    bool evenSize = true;
    // Square pixels when a size was asked for: that size is what is shown.
    bool squarePixelsWhenSized = true;
    AVRational frameRate{0, 1};  // constant output rate; {0,1} keeps the timing
    std::vector<AVPixelFormat> pixelFormats;  // accepted at the sink; empty = any
};

// The size the chain will deliver for these settings (after rotation and the
// even rounding), so that an encoder can be opened before the first frame.
void videoChainOutputSize(const VideoChainSettings& settings, int& width, int& height);

// Builds and configures the chain. Returns < 0 on failure.
int buildVideoChain(const VideoChainSettings& settings, FilterChain& chain);

// The picture steps for the user's edits, appended after the stream's
// rotation. Returns AVERROR(ENOSYS) for edits this build cannot apply yet.
int appendPictureSteps(AVFilterGraph* graph, AVFilterContext** tail, const PictureSettings& picture,
                       int streamRotation);

}  // namespace media
