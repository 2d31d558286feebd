#include "playback/DecoderBufferPool.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace playback {

namespace {
// Room the decoders may write past a plane's end, and for aligning its start
// (FFmpeg's own pool adds the same).
constexpr size_t kPlanePadding = 16 + 64;
}  // namespace

DecoderBufferPool::~DecoderBufferPool() { release(); }

void DecoderBufferPool::serve(AVCodecContext* decoder)
{
    if (!decoder || !(decoder->codec->capabilities & AV_CODEC_CAP_DR1))
        return;
    // Read by frame threads from the context with every packet sent.
    decoder->opaque = this;
    decoder->get_buffer2 = getBuffer;
}

int DecoderBufferPool::buffersMade() const { return made_.load(); }

int DecoderBufferPool::getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags)
{
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (decoder->codec_type != AVMEDIA_TYPE_VIDEO || !desc
        || (desc->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL)) || frame->width <= 0 || frame->height <= 0)
        return avcodec_default_get_buffer2(decoder, frame, flags);
    return static_cast<DecoderBufferPool*>(decoder->opaque)->take(decoder, frame);
}

AVBufferRef* DecoderBufferPool::makeBuffer(void* pool, size_t size)
{
    ++static_cast<DecoderBufferPool*>(pool)->made_;
    return av_buffer_alloc(size);
}

int DecoderBufferPool::take(AVCodecContext* decoder, AVFrame* frame)
{
    std::lock_guard lock(mutex_);
    if ((frame->format != format_ || frame->width != width_ || frame->height != height_) && !reshape(decoder, frame))
        return AVERROR(ENOMEM);
    for (size_t i = 0; i < planes_.size(); ++i) {
        frame->data[i] = nullptr;
        frame->linesize[i] = 0;
        if (!planes_[i])
            continue;
        frame->buf[i] = av_buffer_pool_get(planes_[i]);
        if (!frame->buf[i]) {
            for (AVBufferRef*& buf : frame->buf)
                av_buffer_unref(&buf);
            return AVERROR(ENOMEM);
        }
        frame->data[i] = frame->buf[i]->data;
        frame->linesize[i] = linesize_[i];
    }
    frame->extended_data = frame->data;
    return 0;
}

bool DecoderBufferPool::reshape(AVCodecContext* decoder, const AVFrame* frame)
{
    release();
    const AVPixelFormat format = AVPixelFormat(frame->format);
    // The padded size and the row alignment the decoder needs, as FFmpeg's
    // own pool lays them out: every row length a multiple of its plane's
    // alignment, widening the picture until all are.
    int width = frame->width;
    int height = frame->height;
    int align[AV_NUM_DATA_POINTERS] = {};
    avcodec_align_dimensions2(decoder, &width, &height, align);
    int linesize[4] = {};
    for (;; width += width & ~(width - 1)) {
        if (av_image_fill_linesizes(linesize, format, width) < 0)
            return false;
        bool aligned = true;
        for (int i = 0; i < 4; ++i)
            aligned = aligned && (align[i] <= 0 || linesize[i] % align[i] == 0);
        if (aligned)
            break;
    }
    size_t sizes[4] = {};
    ptrdiff_t strides[4] = {linesize[0], linesize[1], linesize[2], linesize[3]};
    if (av_image_fill_plane_sizes(sizes, format, height, strides) < 0)
        return false;
    for (int i = 0; i < 4; ++i) {
        linesize_[size_t(i)] = linesize[i];
        if (sizes[i] == 0)
            continue;
        planes_[size_t(i)] = av_buffer_pool_init2(sizes[i] + kPlanePadding, this, makeBuffer, nullptr);
        if (!planes_[size_t(i)]) {
            release();
            return false;
        }
    }
    format_ = frame->format;
    width_ = frame->width;
    height_ = frame->height;
    return true;
}

void DecoderBufferPool::release()
{
    // Pictures still out keep their pool until they are let go.
    for (AVBufferPool*& plane : planes_)
        av_buffer_pool_uninit(&plane);
    linesize_ = {};
    format_ = -1;
    width_ = 0;
    height_ = 0;
}

}  // namespace playback
