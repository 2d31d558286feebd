#pragma once
// Image and text watermarks: each picture is made once by our own code (an
// image decoded and scaled to its rectangle, a text drawn by the app's
// callback) and laid over every frame of its time span by an overlay filter
// that reads it from a buffer source of its own.
#include "media/FilterGraph.h"
#include "MediaRecords.h"

#include <vector>

namespace media {

// The picture the watermark is laid on: its size (as turned), the time base
// of its frames and where their pts 0 lies on the input's timeline.
struct WatermarkTarget {
    int width = 0;
    int height = 0;
    AVRational timeBase{1, 25};
    int64_t timelineStart = 0;  // microseconds
};

// The image of `mark.path`, scaled to `mark.rect` (top-down pixels), its
// opacity lowered by `mark.transparence`.
int appendImageWatermark(AVFilterGraph* graph, AVFilterContext** tail, const IMAGE_WATERMARK_PARAM& mark,
                         const WatermarkTarget& target, std::vector<StillInput>& stills);

// The text of `mark`, drawn once by `draw` into a transparent frame-sized
// buffer (premultiplied blue, green, red, alpha). Nothing is laid over the
// picture when the callback draws nothing.
int appendTextWatermark(AVFilterGraph* graph, AVFilterContext** tail, const TEXT_WATERMARK_PARAM& mark,
                        DrawTextCallback draw, const WatermarkTarget& target, std::vector<StillInput>& stills);

// Whether the image file at `path` gives a picture a watermark can draw:
// its first picture decodes, at most MEDIACORE_MAX_FRAME_SIDE on a side.
// Returns 0, or a negative AVERROR with what failed logged.
int checkWatermarkImage(const std::string& path);

// Decodes the first picture of the image file at `path` into straight-alpha
// BGRA of width x height, its alpha scaled by `opacity` (0..1).
int loadImage(const std::string& path, int width, int height, double opacity, FramePtr& out);

}  // namespace media
