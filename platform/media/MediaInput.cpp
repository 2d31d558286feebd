#include "media/MediaInput.h"

#include "media/Files.h"
#include "media/PictureSettings.h"

extern "C" {
#include <libavutil/display.h>
}

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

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

// The header alone says what playing needs: a container that states every
// stream's codec and shape and the duration, and only audio and video in it
// (other streams count towards the start time in ways the header does not give).
bool headerHoldsEnough(const AVFormatContext* format)
{
    const std::string_view name = format->iformat->name;
    if (name != "mov,mp4,m4a,3gp,3g2,mj2" && name != "matroska,webm")
        return false;
    if (format->duration == AV_NOPTS_VALUE || format->duration <= 0 || format->nb_streams == 0)
        return false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVCodecParameters* par = stream->codecpar;
        if (par->codec_id == AV_CODEC_ID_NONE || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return false;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && (par->width <= 0 || par->height <= 0))
            return false;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO && (par->sample_rate <= 0 || par->ch_layout.nb_channels <= 0))
            return false;
        if (par->codec_type != AVMEDIA_TYPE_VIDEO && par->codec_type != AVMEDIA_TYPE_AUDIO)
            return false;
    }
    return true;
}

// Each stream's start, where the header does not give it, from its first
// packets: the earliest of the first few, as B pictures follow the key
// picture they are shown before. The file starts with the earliest stream.
// False when a stream gives none within the first packets.
bool readStartTimes(AVFormatContext* format)
{
    constexpr int kPacketsPerStream = 8;
    constexpr int kPacketsMax = 256;
    const unsigned count = format->nb_streams;
    std::vector<int64_t> first(count, AV_NOPTS_VALUE);
    std::vector<int> seen(count, 0);
    auto missing = [&] {
        for (unsigned i = 0; i < count; ++i) {
            if (format->streams[i]->start_time == AV_NOPTS_VALUE && seen[i] < kPacketsPerStream)
                return true;
        }
        return false;
    };
    PacketPtr packet = makePacket();
    if (!packet)
        return false;
    for (int read = 0; read < kPacketsMax && missing(); ++read) {
        if (av_read_frame(format, packet.get()) < 0)
            break;
        const unsigned index = unsigned(packet->stream_index);
        if (index < count && packet->pts != AV_NOPTS_VALUE) {
            ++seen[index];
            first[index] = first[index] == AV_NOPTS_VALUE ? packet->pts : std::min(first[index], packet->pts);
        }
        av_packet_unref(packet.get());
    }
    int64_t start = INT64_MAX;
    for (unsigned i = 0; i < count; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->start_time != AV_NOPTS_VALUE)
            first[i] = stream->start_time;
        if (first[i] == AV_NOPTS_VALUE)
            return false;
        start = std::min(start, av_rescale_q(first[i], stream->time_base, AV_TIME_BASE_Q));
    }
    for (unsigned i = 0; i < count; ++i)
        format->streams[i]->start_time = first[i];
    format->start_time = start;
    return true;
}

int openFormat(const std::string& path, const std::atomic<bool>* interrupt, InputFormatPtr& format)
{
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        return AVERROR(ENOMEM);
    if (interrupt) {
        raw->interrupt_callback.callback = interruptCallback;
        raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(interrupt);
    }
    const int ret = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (ret < 0)
        return ret;  // avformat_open_input frees the context on failure
    format.reset(raw);
    return 0;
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

namespace {

// How far a second probe looks for pictures the first did not reach.
constexpr int64_t kFurtherProbe = 600 * int64_t(AV_TIME_BASE);

// A picture stream whose pictures the probe did not reach: its pixel format is unknown.
bool pictureUnprobed(const AVFormatContext* format)
{
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            && stream->codecpar->format < 0)
            return true;
    }
    return false;
}

}  // namespace

int openInput(const std::string& given, MediaInput& input, const std::atomic<bool>* interrupt, Probe probe)
{
    std::string path;
    if (const int ret = regularFile(given, path); ret < 0)
        return ret;

    InputFormatPtr format;
    int ret = openFormat(path, interrupt, format);
    if (ret < 0)
        return ret;
    if (probe == Probe::Header && headerHoldsEnough(format.get())) {
        if (!readStartTimes(format.get())) {
            // Packets were read: the full probe starts from a fresh open.
            if ((ret = openFormat(path, interrupt, format)) < 0)
                return ret;
            probe = Probe::Full;
        }
    } else {
        probe = Probe::Full;
    }
    if (probe == Probe::Full && (ret = avformat_find_stream_info(format.get(), nullptr)) < 0)
        return ret;
    if (probe == Probe::Full && pictureUnprobed(format.get())) {
        // A time-lapse's pictures lie further apart than the probe looks
        // (5 s): looking further tells the decoder's reordering depth, without
        // which the demuxer guesses the pictures' decoding times wrong.
        InputFormatPtr further;
        if (openFormat(path, interrupt, further) >= 0) {
            further->max_analyze_duration = kFurtherProbe;
            if (avformat_find_stream_info(further.get(), nullptr) >= 0)
                format = std::move(further);
        }
    }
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

int64_t streamPictureStep(AVFormatContext* format, AVStream* stream)
{
    const AVRational rate = streamFrameRate(format, stream);
    if (rate.num <= 0)
        return 1;
    return std::max<int64_t>(1, av_rescale_q(1, av_inv_q(rate), stream->time_base));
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
    // `threads` 0 takes one per core; a single picture wanted soonest takes one.
    context->thread_count = threading == DecodeThreading::Single ? 1 : std::max(0, threads);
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
