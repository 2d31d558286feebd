#pragma once
// The picture pipeline shared by the engine and the player, so that what the
// edit window previews is what the conversion writes. Given the decoded
// frames' parameters and the user's edits it appends, in this order:
//   the stream's own rotation -> horizontal and vertical flip -> the user's
//   rotation -> brightness, contrast, saturation -> effects by id -> image and
//   text watermarks -> subtitles
// The engine then crops, scales and sets the frame rate (VideoChain.h); the
// player shows the whole picture.
//
// Watermark rectangles and the subtitle position are pixels of the picture as
// turned (stream rotation, flips and user rotation applied), before any crop.
// Watermark spans and subtitle cues are times on the input's timeline.
#include "media/FilterGraph.h"
#include "media/PictureSettings.h"

#include <vector>

namespace media {

// Decoded frames as they leave the decoder.
struct PictureSource {
    int width = 0;
    int height = 0;
    AVRational timeBase{1, 25};  // of the frames' pts
    int streamRotation = 0;      // clockwise degrees that show the stream upright
    // Where pts 0 lies on the input's timeline, in microseconds: the engine
    // counts pts from the start of the cut range, the player from the start.
    int64_t timelineStart = 0;
    AVRational sampleAspect{1, 1};  // of the decoded pixels; {0, 1} when unknown (square)
};

// The stream's rotation, the flips and the user's rotation folded into one
// turn of the picture: a transpose (x and y exchanged) first, then the flips.
struct PictureTurn {
    bool transpose = false;
    bool hFlip = false;
    bool vFlip = false;
};

PictureTurn pictureTurn(int streamRotation, const PictureSettings& picture);

// The sample aspect decoded pictures are shown with: the container's when it
// gives one (a stream copied with a new aspect keeps the old one in its
// bitstream), else the pictures' own. The engine, the player and the probe
// agree on it, as ffprobe's display aspect does.
AVRational shownSampleAspect(AVRational container, AVRational decoded);

// The size of the picture once turned, in pixels.
void turnedSize(const PictureSource& source, const PictureSettings& picture, int& width, int& height);

// The sample aspect of the turned picture's pixels: a transpose inverts it.
AVRational turnedSampleAspect(const PictureSource& source, const PictureSettings& picture);

// The size of the picture once turned as a viewer sees it: the sample aspect
// stretches the source's width (never its height), then comes the turn.
void displaySize(const PictureSource& source, const PictureSettings& picture, int& width, int& height);

// Whether any of the edits changes or draws on the picture's colours (the
// adjustment, effects, watermarks, subtitles), rather than only turning it.
bool paintsPicture(const PictureSettings& picture);

// `picture` without what it needs from files that cannot be used now: image
// watermarks whose picture cannot be read, a subtitle whose file cannot be
// read, a subtitle font that is gone (the subtitle keeps the renderer's own
// font). For the preview only, which keeps every other edit when a file
// chosen earlier was moved or deleted; the engine refuses such edits.
PictureSettings withoutUnusableFiles(const PictureSettings& picture);

// Appends the picture steps after `*tail`. Watermark pictures go to `stills`,
// to be fed (feedStills) once the graph is configured. Fails for an edit that
// cannot be honoured (an image that cannot be read, a subtitle or font file
// that cannot be used), never quietly leaving it out.
int appendPictureSteps(AVFilterGraph* graph, AVFilterContext** tail, const PictureSource& source,
                       const PictureSettings& picture, std::vector<StillInput>& stills);

}  // namespace media
