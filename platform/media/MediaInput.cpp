#include "media/MediaInput.h"

#include "media/Files.h"
#include "media/PictureSettings.h"

extern "C" {
#include <libavutil/display.h>
}

#include <algorithm>
#include <cmath>

namespace media {

namespace {

int interruptCallback(void* opaque)
{
    return static_cast<const std::atomic<bool>*>(opaque)->load(std::memory_order_relaxed) ? 1 : 0;
}

// The best stream of a type, leaving out attached pictures (cover art), which
// are single images, not video.
int bestStream(AVFormatContext* format, AVMediaType type)
{
    int best = -1;
    int64_t bestScore = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVCodecParameters* par = stream->codecpar;
        if (par->codec_type != type || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        if (par->codec_id == AV_CODEC_ID_NONE)
            continue;
        if (type == AVMEDIA_TYPE_VIDEO && (par->width <= 0 || par->height <= 0))
            continue;
        if (type == AVMEDIA_TYPE_AUDIO && (par->ch_layout.nb_channels <= 0 || par->sample_rate <= 0))
            continue;
        // Prefer the default stream, then the larger picture or more channels.
        int64_t score = (stream->disposition & AV_DISPOSITION_DEFAULT) ? (int64_t(1) << 40) : 0;
        score += type == AVMEDIA_TYPE_VIDEO ? int64_t(par->width) * par->height : par->ch_layout.nb_channels;
        if (score > bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

}  // namespace

int64_t MediaInput::startTime() const
{
    return format && format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
}

int64_t MediaInput::duration() const
{
    if (!format)
        return 0;
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        return format->duration;
    int64_t longest = 0;
    for (const AVStream* stream : {video(), audio()}) {
        if (stream && stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            longest = std::max(longest, av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q));
    }
    return longest;
}

int openInput(const std::string& given, MediaInput& input, const std::atomic<bool>* interrupt)
{
    std::string path;
    if (const int ret = regularFile(given, path); ret < 0)
        return ret;

    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        return AVERROR(ENOMEM);
    if (interrupt) {
        raw->interrupt_callback.callback = interruptCallback;
        raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(interrupt);
    }
    int ret = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (ret < 0)
        return ret;  // avformat_open_input frees the context on failure
    InputFormatPtr format(raw);
    ret = avformat_find_stream_info(format.get(), nullptr);
    if (ret < 0)
        return ret;
    input.format = std::move(format);
    input.videoIndex = bestStream(input.format.get(), AVMEDIA_TYPE_VIDEO);
    input.audioIndex = bestStream(input.format.get(), AVMEDIA_TYPE_AUDIO);
    if (input.videoIndex < 0 && input.audioIndex < 0) {
        input.format.reset();
        return AVERROR_STREAM_NOT_FOUND;
    }
    return 0;
}

int streamRotation(const AVStream* stream)
{
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // The matrix gives the counter-clockwise angle; showing the picture needs
    // the opposite turn, rounded to quarter turns.
    const double counterClockwise = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(counterClockwise))
        return 0;
    return normalisedDegrees(std::lround(-counterClockwise / 90.0) * 90);
}

void shownSize(const AVStream* stream, int& width, int& height)
{
    width = stream->codecpar->width;
    height = stream->codecpar->height;
    const int rotation = streamRotation(stream);
    if (rotation == 90 || rotation == 270)
        std::swap(width, height);
}

AVRational streamFrameRate(AVFormatContext* format, AVStream* stream)
{
    AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        return {0, 1};
    return rate;
}

CodecContextPtr openDecoder(const AVStream* stream, DecodeThreading threading, int threads)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        return nullptr;
    if (avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
        return nullptr;
    context->pkt_timebase = stream->time_base;
    context->thread_count = std::max(0, threads);
    context->thread_type =
        threading == DecodeThreading::Throughput ? FF_THREAD_FRAME | FF_THREAD_SLICE : FF_THREAD_SLICE;
    const int ret = avcodec_open2(context.get(), codec, nullptr);
    if (ret < 0) {
        logError(ret, "open decoder");
        return nullptr;
    }
    return context;
}

}  // namespace media
