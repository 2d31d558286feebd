#pragma once
// Turns decoded pictures into what the player shows. This is the one place
// where the player builds its video chain, through the shared picture
// pipeline (media/VideoChain), so that the preview gets every edit the engine
// applies: the stream's own rotation, then the user's edits, then a scale to
// the size asked for and BGRA pixels.
#include "media/FilterGraph.h"
#include "media/PictureColour.h"
#include "media/PictureSettings.h"

#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>

namespace playback {

class PictureRenderer {
public:
    // The pixels of what the player shows.
    static constexpr AVPixelFormat kShownFormat = AV_PIX_FMT_BGRA;

    // For the pictures of `video` (none: a file without pictures): its time
    // base, its own clockwise turn and the sample aspect its container gives.
    explicit PictureRenderer(const AVStream* video);

    // Filters `frame` with `picture` (whose changes move `version`) and scales
    // it to fit inside `box` keeping its shown proportions (see previewSize),
    // or to its full shown size when `box` is empty. The result holds BGRA
    // bytes: Format_RGB32 for a source without alpha (opaque, which the view
    // draws by copying), else Format_ARGB32 (straight alpha); null on failure. Edits the
    // pipeline refuses are logged once per version and left out, so that the
    // picture still shows: first only what a file that cannot be used gave
    // (media::withoutUnusableFiles), then, should that not do, every edit.
    QImage render(const AVFrame* frame, const media::PictureSettings& picture, uint64_t version, QSize box);

    // The full size of `frame` as shown with `picture` (media::displaySize).
    QSize shownSize(const AVFrame* frame, const media::PictureSettings& picture) const;

private:
    AVRational sampleAspect(const AVFrame* frame) const;
    // The stream's HDR levels, else those its pictures carry.
    media::HdrLevels hdrLevels(const AVFrame* frame) const;
    // Which of a version's edits the chain applies.
    enum class Edits { All, UsableFilesOnly, None };
    struct ChainKey {
        int width = 0;
        int height = 0;
        int format = -1;
        int sarNum = 0;
        int sarDen = 1;
        media::ColourTags colour;
        uint64_t version = 0;
        Edits edits = Edits::All;
        QSize size;
        bool operator==(const ChainKey&) const = default;
    };
    const media::PictureSettings& editsShown(Edits edits, const media::PictureSettings& picture) const;

    int build(const AVFrame* frame, const media::PictureSettings& picture, const ChainKey& key);
    QImage filter(const AVFrame* frame);
    QImage pooledImage(const AVFrame* out, bool opaque);

    AVRational timeBase_;
    int streamRotation_ = 0;
    AVRational containerAspect_{0, 1};
    media::HdrLevels streamLevels_;
    media::FilterChain chain_;
    bool chainReady_ = false;
    // Every step of the chain draws each picture on its own, keeping nothing
    // along the timeline: pictures may come in any order.
    bool chainStateless_ = false;
    ChainKey key_;
    int64_t lastPts_ = INT64_MIN;
    // The version whose edits the pipeline refused, and what of them is shown.
    std::optional<uint64_t> refusedVersion_;
    Edits refusedEdits_ = Edits::All;
    media::PictureSettings usable_;  // that version's edits less its unusable files
    // The memory of the pictures made, reused as the view and the previews
    // let them go (from any thread), so that drawing a picture takes none
    // new. Sized for imageBytes_.
    struct PoolDeleter {
        void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
    };
    std::unique_ptr<AVBufferPool, PoolDeleter> images_;
    size_t imageBytes_ = 0;
};

// The largest size of `shown`'s proportions inside `box` (at least 1 x 1).
QSize fittedSize(QSize shown, QSize box);
// The size a picture fitted inside `box` is made at: fittedSize rounded down
// to even values, which keeps the scaler on its fast paths (an odd width made
// it three times slower); the view absorbs the pixel. `shown` for no box.
QSize previewSize(QSize shown, QSize box);

}  // namespace playback
