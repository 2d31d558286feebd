#pragma once
// A kept range that starts inside a still stretch (a screen recording whose
// screen did not change, a time-lapse's long step) starts with the picture
// shown there. The trim drops every picture before the range's start, so
// the latest of them is held back from it and enters the chain at the start
// itself when the next picture comes later than the start. When none comes
// the pictures ended before the range, which then holds sound alone.
#include "media/FFmpeg.h"

#include <functional>

namespace mediacore {

// Owned by the decoding thread.
class PictureAtStart {
public:
    using Enter = std::function<int(AVFrame*)>;

    // `leeway`: how far before the start the trim keeps a picture (half a
    // picture), in the stream's time base. A range starting at the input's
    // start has no picture before it: `active` false passes every picture.
    PictureAtStart(bool active, int64_t leeway);

    // A decoded picture timed from the range's start, on its way to the
    // chain (`enter`, which may move its reference out).
    int pass(AVFrame* picture, const Enter& enter);

private:
    media::FramePtr held_;  // the latest picture before the start
    bool started_ = false;  // a picture at or after the start came
    int64_t leeway_ = 0;
};

}  // namespace mediacore
