#pragma once
// A decoded picture on the player's timeline.
#include "media/FFmpeg.h"

#include <cstdint>

namespace playback {

struct Picture {
    // Its pts is relative to the start of the file, in the stream's time base.
    media::FramePtr frame;
    int64_t ptsUs = 0;  // microseconds from the start of the file
    int64_t endUs = 0;  // ... where the next picture is due
};

// A second reference to the same decoded picture (null frame when there is
// none or memory runs out).
inline Picture sharedPicture(const Picture& picture)
{
    Picture copy;
    copy.ptsUs = picture.ptsUs;
    copy.endUs = picture.endUs;
    if (picture.frame) {
        copy.frame = media::makeFrame();
        if (copy.frame && av_frame_ref(copy.frame.get(), picture.frame.get()) < 0)
            copy.frame.reset();
    }
    return copy;
}

}  // namespace playback
