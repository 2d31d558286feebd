#include "playback/PictureRenderer.h"

#include "media/MediaInput.h"
#include "media/VideoChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

void releaseFrame(void* frame)
{
    AVFrame* f = static_cast<AVFrame*>(frame);
    av_frame_free(&f);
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
      containerAspect_(video ? video->sample_aspect_ratio : AVRational{0, 1})
{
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
    settings.source = {frame->width, frame->height, AVPixelFormat(frame->format), timeBase_, sampleAspect(frame)};
    settings.streamRotation = streamRotation_;
    settings.picture = picture;
    settings.width = key.size.width();
    settings.height = key.size.height();
    settings.evenSize = false;
    settings.pixelFormats = {AV_PIX_FMT_BGRA};
    const int ret = media::buildVideoChain(settings, chain_);
    if (ret < 0)
        return ret;
    key_ = key;
    chainReady_ = true;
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
                        version,
                        shown,
                        previewSize(shownSize(frame, editsShown(shown, picture)), box)};
    };
    ChainKey key = keyFor(edits);
    // Filters may keep state along the timeline (subtitles, overlays): a
    // picture that does not move forward gets a fresh chain.
    if (!chainReady_ || !(key == key_) || frame->pts == AV_NOPTS_VALUE || frame->pts <= lastPts_) {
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
    AVFrame* raw = out.release();
    // The image holds the frame's buffer and frees it with its last copy.
    return QImage(raw->data[0], raw->width, raw->height, raw->linesize[0], QImage::Format_ARGB32, releaseFrame, raw);
}

}  // namespace playback
