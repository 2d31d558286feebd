#include "playback/PictureRenderer.h"

#include "media/MediaInput.h"
#include "media/VideoChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace playback {

namespace {

void releaseBuffer(void* buffer)
{
    AVBufferRef* b = static_cast<AVBufferRef*>(buffer);
    av_buffer_unref(&b);
}

// Filters that draw each picture from that picture alone. A chain of only
// these may be given pictures in any order; any other step (subtitles,
// overlays, anything that looks at neighbours or at time) gets a fresh chain
// when the pictures go back.
bool drawsEachPictureAlone(const AVFilterGraph* graph)
{
    static const char* const kStateless[] = {"buffer",    "buffersink", "scale",  "format", "transpose",
                                             "hflip",     "vflip",      "eq",     "setsar", "crop",
                                             "pad",       "null",       "hue",    "negate", "colorchannelmixer",
                                             "setparams", "zscale",     "tonemap"};
    for (unsigned i = 0; i < graph->nb_filters; ++i) {
        const char* name = graph->filters[i]->filter->name;
        if (std::none_of(std::begin(kStateless), std::end(kStateless),
                         [name](const char* known) { return std::strcmp(known, name) == 0; }))
            return false;
    }
    return true;
}

}  // namespace

QSize fittedSize(QSize shown, QSize box)
{
    if (shown.isEmpty() || box.isEmpty())
        return shown;
    const double scale = std::min(double(box.width()) / shown.width(), double(box.height()) / shown.height());
    return {std::max(1, int(std::lround(shown.width() * scale))),
            std::max(1, int(std::lround(shown.height() * scale)))};
}

QSize previewSize(QSize shown, QSize box)
{
    if (box.isEmpty())
        return shown;
    const QSize fitted = fittedSize(shown, box);
    return {std::max(2, fitted.width() & ~1), std::max(2, fitted.height() & ~1)};
}

PictureRenderer::PictureRenderer(const AVStream* video)
    : timeBase_(video ? video->time_base : AVRational{1, AV_TIME_BASE}),
      streamRotation_(video ? media::streamRotation(video) : 0),
      containerAspect_(video ? video->sample_aspect_ratio : AVRational{0, 1}),
      streamLevels_(media::hdrLevelsOf(video, nullptr))
{
}

media::HdrLevels PictureRenderer::hdrLevels(const AVFrame* frame) const
{
    return streamLevels_.mastering || streamLevels_.lightLevel ? streamLevels_ : media::hdrLevelsOf(nullptr, frame);
}

AVRational PictureRenderer::sampleAspect(const AVFrame* frame) const
{
    return media::shownSampleAspect(containerAspect_, frame->sample_aspect_ratio);
}

QSize PictureRenderer::shownSize(const AVFrame* frame, const media::PictureSettings& picture) const
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    const media::PictureSource source{frame->width, frame->height, timeBase_, streamRotation_, 0, sampleAspect(frame)};
    int width = 0;
    int height = 0;
    media::displaySize(source, picture, width, height);
    return {width, height};
}

const media::PictureSettings& PictureRenderer::editsShown(Edits edits, const media::PictureSettings& picture) const
{
    static const media::PictureSettings kBare;
    switch (edits) {
    case Edits::All:
        return picture;
    case Edits::UsableFilesOnly:
        return usable_;
    case Edits::None:
        break;
    }
    return kBare;
}

int PictureRenderer::build(const AVFrame* frame, const media::PictureSettings& picture, const ChainKey& key)
{
    chainReady_ = false;
    media::VideoChainSettings settings;
    settings.source = {frame->width,    frame->height,       AVPixelFormat(frame->format),
                       timeBase_,       sampleAspect(frame), media::colourOf(*frame),
                       hdrLevels(frame)};
    settings.streamRotation = streamRotation_;
    settings.picture = picture;
    settings.width = key.size.width();
    settings.height = key.size.height();
    settings.evenSize = false;
    settings.pixelFormats = {kShownFormat};
    const int ret = media::buildVideoChain(settings, chain_);
    if (ret < 0)
        return ret;
    key_ = key;
    chainReady_ = true;
    chainStateless_ = drawsEachPictureAlone(chain_.graph.get());
    lastPts_ = INT64_MIN;
    return 0;
}

QImage PictureRenderer::render(const AVFrame* frame, const media::PictureSettings& picture, uint64_t version, QSize box)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    Edits edits = refusedVersion_ == version ? refusedEdits_ : Edits::All;
    const auto keyFor = [&](Edits shown) {
        return ChainKey{frame->width,
                        frame->height,
                        frame->format,
                        sampleAspect(frame).num,
                        sampleAspect(frame).den,
                        media::colourOf(*frame),
                        version,
                        shown,
                        previewSize(shownSize(frame, editsShown(shown, picture)), box)};
    };
    ChainKey key = keyFor(edits);
    // Filters may keep state along the timeline (subtitles, overlays): a
    // picture that does not move forward gets a fresh chain, unless no step
    // keeps any.
    if (!chainReady_ || !(key == key_) || frame->pts == AV_NOPTS_VALUE
        || (frame->pts <= lastPts_ && !chainStateless_)) {
        int ret = build(frame, editsShown(edits, picture), key);
        // Refused: first without the files that cannot be used now (a mark
        // or a subtitle moved away keeps the rotation, crop and effects in
        // the preview), then without any edit, so that the picture shows.
        while (ret < 0 && edits != Edits::None) {
            edits = edits == Edits::All ? Edits::UsableFilesOnly : Edits::None;
            if (edits == Edits::UsableFilesOnly) {
                av_log(nullptr, AV_LOG_WARNING, "preview leaves out what a file that cannot be used gave\n");
                usable_ = media::withoutUnusableFiles(picture);
            } else {
                av_log(nullptr, AV_LOG_WARNING, "preview shows the picture without its edits\n");
            }
            refusedVersion_ = version;
            refusedEdits_ = edits;
            key = keyFor(edits);
            ret = build(frame, editsShown(edits, picture), key);
        }
        if (ret < 0) {
            media::logError(ret, "build preview chain");
            return {};
        }
    }
    return filter(frame);
}

QImage PictureRenderer::filter(const AVFrame* frame)
{
    lastPts_ = frame->pts;
    int ret = av_buffersrc_add_frame_flags(chain_.source, const_cast<AVFrame*>(frame), AV_BUFFERSRC_FLAG_KEEP_REF);
    if (ret < 0) {
        chainReady_ = false;
        media::logError(ret, "preview filter input");
        return {};
    }
    media::FramePtr out = media::makeFrame();
    ret = av_buffersink_get_frame(chain_.sink, out.get());
    if (ret == AVERROR(EAGAIN)) {
        // A step that waits for more input: end the input to get the picture
        // out; the chain cannot take more after that.
        chainReady_ = false;
        ret = av_buffersrc_add_frame(chain_.source, nullptr);
        if (ret >= 0)
            ret = av_buffersink_get_frame(chain_.sink, out.get());
    }
    if (ret < 0) {
        chainReady_ = false;
        media::logError(ret, "preview filter output");
        return {};
    }
    const AVPixFmtDescriptor* source = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    return pooledImage(out.get(), source && !(source->flags & AV_PIX_FMT_FLAG_ALPHA));
}

QImage PictureRenderer::pooledImage(const AVFrame* out, bool opaque)
{
    // Copied out, so that the chain's own buffer goes back to it at once: the
    // copy costs less than the zeroed memory a chain gives each picture kept.
    const int rowBytes = FFALIGN(out->width * 4, 64);
    const size_t bytes = size_t(rowBytes) * size_t(out->height);
    if (!images_ || bytes != imageBytes_) {
        images_.reset(av_buffer_pool_init(bytes, av_buffer_alloc));
        imageBytes_ = images_ ? bytes : 0;
    }
    AVBufferRef* buffer = images_ ? av_buffer_pool_get(images_.get()) : nullptr;
    if (!buffer)
        return {};
    av_image_copy_plane(buffer->data, rowBytes, out->data[0], out->linesize[0], out->width * 4, out->height);
    // The image holds the buffer and gives it back with its last copy.
    return QImage(buffer->data, out->width, out->height, rowBytes,
                  opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32, releaseBuffer, buffer);
}

}  // namespace playback
