#pragma once
// The player's deinterlacer (media/Deinterlace.h). Pictures of an interlaced
// source are made whole as they leave the decoder, in decoding order, so
// that each gets the fields before and after it as in the engine's chain;
// the queue, the preview cache, the renderer and snapshots then hold whole
// pictures only. The renderer could not do it: it draws one picture at a
// time, out of order while paused. A progressive source passes straight
// through. Owned by the decode thread.
#include "media/Deinterlace.h"
#include "media/FFmpeg.h"
#include "media/FilterGraph.h"

#include <functional>
#include <optional>

namespace playback {

class PictureDeinterlacer {
public:
    // Called with each whole picture; its reference may be moved out.
    // Returns < 0 to stop.
    using Output = std::function<int(AVFrame*)>;

    // For pictures of a stream of `streamOrder` shown as `shown` pixels.
    PictureDeinterlacer(AVFieldOrder streamOrder, AVPixelFormat shown) : streamOrder_(streamOrder), shown_(shown) {}

    // Takes the decoder's next picture (its reference is moved out of
    // `frame`) and gives `out` the picture before it, which is whole now;
    // nothing for the first after a reset. Interlacing is decided at the
    // first picture of the file (media::interlacingOf).
    int push(AVFrame* frame, const Output& out);
    // Gives the picture held back: the decoder was drained.
    int finish(const Output& out);
    // Drops the picture held back: the decoder was flushed.
    void reset();
    // Whether pictures are made whole is known: a picture was pushed.
    bool decided() const { return interlacing_.has_value(); }
    // Pictures are made whole: each needs the one before it decoded too.
    bool active() const
    {
        return interlacing_ && interlacing_->deinterlace != media::Interlacing::Pictures::None;
    }

private:
    int build(const AVFrame* frame);
    int pull(const Output& out);

    AVFieldOrder streamOrder_;
    AVPixelFormat shown_;
    std::optional<media::Interlacing> interlacing_;
    media::FilterChain chain_;
    int width_ = 0;
    int height_ = 0;
    int format_ = -1;
    media::FramePtr held_;  // the latest picture pushed, which the chain holds back
    media::FramePtr whole_ = media::makeFrame();
};

}  // namespace playback
