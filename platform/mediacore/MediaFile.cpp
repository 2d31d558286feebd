/*
 * Fills a probed file's video and audio stream records and takes snapshots. Both fill functions
 * set the shared fields through fillStreamInfo, then add their own: size, rotation, rate and shown
 * aspect for pictures; rate, channels and sample format for sound. takeSnapshot keeps one decoder
 * on the MediaFile across calls, flushing it each time. It moves the input to the asked time and
 * decodes up to the latest picture not after it. It then filters that picture to BGRA at the asked
 * size and copies the rows out, premultiplied where the source had alpha.
 */
#include "MediaFile.h"

#include "RangeStart.h"
#include "media/RecordFields.h"
#include "media/VideoChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
}

#include <atomic>
#include <cstring>
#include <deque>

namespace mediacore {

namespace {

std::string tag(const AVStream* stream, const char* key)
{
    const AVDictionaryEntry* entry = av_dict_get(stream->metadata, key, nullptr, 0);
    // Gives an empty string when the stream has no such tag.
    return entry ? entry->value : std::string();
}

std::string codecName(const AVCodecParameters* par)
{
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(par->codec_id);
    // Gives "unknown" for a codec id with no descriptor.
    return descriptor ? descriptor->name : "unknown";
}

// Writes a bit rate of 0 or less, or one beyond int32, as 0.
int32_t clampedBitRate(int64_t bitRate) { return bitRate > 0 && bitRate <= INT32_MAX ? int32_t(bitRate) : 0; }

// Premultiplies the colour of BGRA pixels by their alpha, in place.
void premultiply(uint8_t* row, int width)
{
    for (int x = 0; x < width; ++x, row += 4) {
        const unsigned alpha = row[3];
        if (alpha == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            row[c] = uint8_t((row[c] * alpha + 127) / 255);
    }
}

// The fields that both records hold under the same names.
template <typename Info>
void fillStreamInfo(const AVStream* stream, Info& info)
{
    info.exist = 1;
    info.index = stream->index;
    media::copyText(info.codec_name, codecName(stream->codecpar));
    info.bitrate = clampedBitRate(stream->codecpar->bit_rate);
    media::copyText(info.lang_text, tag(stream, "language"));
    media::copyText(info.title_text, tag(stream, "title"));
}

}  // namespace

void fillVideoInfo(const media::MediaInput& input, VIDEO_STREAM_INFO& info)
{
    const AVStream* stream = input.video();
    // Without a video stream the record is left as the caller gave it, exist included.
    if (!stream)
        return;
    fillStreamInfo(stream, info);
    const AVCodecParameters* par = stream->codecpar;
    char fourcc[AV_FOURCC_MAX_STRING_SIZE] = {};
    av_fourcc_make_string(fourcc, par->codec_tag);
    media::copyText(info.codec_tag, fourcc);
    int width = 0;
    int height = 0;
    media::shownSize(stream, width, height);
    info.width = width;
    info.height = height;
    info.angle = media::streamRotation(stream);
    const AVRational rate = media::streamFrameRate(input.format.get(), const_cast<AVStream*>(stream));
    // A rate whose numerator is not positive reports 0 fps.
    info.fps = rate.num > 0 ? av_q2d(rate) : 0.0;

    // Display aspect ratio of the picture as shown.
    AVRational sar = av_guess_sample_aspect_ratio(input.format.get(), const_cast<AVStream*>(stream), nullptr);
    // An unknown or invalid sample aspect counts as square.
    if (sar.num <= 0 || sar.den <= 0)
        sar = {1, 1};
    if (info.angle == 90 || info.angle == 270)
        sar = av_inv_q(sar);
    AVRational dar{};
    // Reduces with terms up to 1024*1024. For example, 1440x1080 with a 4:3 sample aspect gives
    // 5760:3240, which reduces to 16:9.
    av_reduce(&dar.num, &dar.den, int64_t(width) * sar.num, int64_t(height) * sar.den, 1024 * 1024);
    info.aspect = dar.den > 0 ? av_q2d(dar) : 0.0;
    media::copyText(info.aspect_text, std::to_string(dar.num) + ":" + std::to_string(dar.den));
}

void fillAudioInfo(const media::MediaInput& input, AUDIO_STREAM_INFO& info)
{
    const AVStream* stream = input.audio();
    if (!stream)
        return;
    fillStreamInfo(stream, info);
    const AVCodecParameters* par = stream->codecpar;
    info.sample_rate = par->sample_rate;
    info.channels = par->ch_layout.nb_channels;
    info.sample_fmt = par->format;
    // Sound has no aspect; the field stays empty.
    media::copyText(info.aspect_text, {});
}

int takeSnapshot(MediaFile& file, int64_t time, int width, int height, uint8_t* pixels)
{
    AVStream* stream = file.input.video();
    if (!stream)
        return AVERROR_STREAM_NOT_FOUND;
    AVFormatContext* format = file.input.format.get();
    if (!file.videoDecoder) {
        file.videoDecoder = media::openDecoder(stream, media::DecodeThreading::FirstFrame);
        if (!file.videoDecoder)
            return AVERROR_DECODER_NOT_FOUND;
    } else {
        // Flushing keeps frames left from the previous snapshot out of this one.
        avcodec_flush_buffers(file.videoDecoder.get());
    }
    // The first snapshot without a time reads on from where probing left the
    // file, which is its start; a later one at 0 goes back to the start; any
    // other time lands on the key picture at or before it, as a conversion's
    // range start does, also where the container has no index.
    static constexpr int64_t kNotSought = -1;
    int64_t target = kNotSought;
    std::deque<media::PacketPtr> held;
    if (time > 0) {
        // time is counted from the file's start, so the target is in the input's own microseconds.
        target = file.input.startTime() + time;
        RangeStart range;
        range.video = stream;
        range.fileStartUs = file.input.startTime();
        range.startUs = time;
        range.pictureStep = media::streamPictureStep(format, stream);
        // A stop flag that is never set, so this seek is not cancelled.
        const std::atomic<bool> never{false};
        // Packets the landing read are left in held and are decoded first below.
        seekToRangeStart(format, range, held, never);
    } else if (!file.atStart) {
        target = file.input.startTime();
        // Stream -1 takes the target in AV_TIME_BASE, and the landing falls at or before it.
        const int ret = avformat_seek_file(format, -1, INT64_MIN, target, target, 0);
        if (ret < 0)
            return media::logError(ret, "seek for snapshot");
    }
    const int64_t targetPts =
        target == kNotSought ? AV_NOPTS_VALUE : av_rescale_q(target, AV_TIME_BASE_Q, stream->time_base);

    // Anything read now moves the file off its start, so a later call at 0 seeks back.
    file.atStart = false;
    media::FramePtr picture = media::makeFrame();
    media::FramePtr decoded = media::makeFrame();
    if (!picture || !decoded)
        return AVERROR(ENOMEM);
    bool found = false;
    // For example, with a target of 1000, a picture at 900 is kept and decoding goes on. A picture
    // at 1040 is not kept, and its returned AVERROR_EOF stops decoding with the 900 picture as the
    // result.
    auto keep = [&](AVFrame* frame) {
        const int64_t pts = frame->best_effort_timestamp;
        // Keep the latest picture not after the asked time; the first will do
        // when nothing lies before it.
        if (!found || targetPts == AV_NOPTS_VALUE || pts == AV_NOPTS_VALUE || pts <= targetPts) {
            av_frame_unref(picture.get());
            av_frame_ref(picture.get(), frame);
            found = true;
        }
        const bool done = targetPts == AV_NOPTS_VALUE || pts == AV_NOPTS_VALUE || pts >= targetPts;
        return done ? AVERROR_EOF : 0;
    };
    // What the landing read first, then on from a key picture to the asked time, at most.
    bool done = false;
    for (const media::PacketPtr& packet : held) {
        if (packet->stream_index == stream->index
            && media::decodePacket(file.videoDecoder.get(), packet.get(), decoded.get(), keep) == AVERROR_EOF) {
            done = true;
            break;
        }
    }
    static constexpr int kMaxPackets = 2000;
    // Reads on from the input only when the held packets did not reach the target.
    int ret = done ? 0 : media::readUntilPicture(format, stream->index, file.videoDecoder.get(), kMaxPackets, keep);
    if (ret < 0)
        return ret;
    // No decoded picture is reported as invalid data.
    if (!found)
        return AVERROR_INVALIDDATA;

    media::VideoChainSettings settings;
    settings.source = {picture->width,
                       picture->height,
                       AVPixelFormat(picture->format),
                       stream->time_base,
                       media::shownSampleAspect(stream->sample_aspect_ratio, picture->sample_aspect_ratio),
                       media::colourOf(*picture),
                       media::hdrLevelsOf(stream, picture.get())};
    settings.streamRotation = media::streamRotation(stream);
    settings.interlacing = media::interlacingOf(stream->codecpar->field_order, *picture);
    settings.width = width;
    settings.height = height;
    // Asks for the exact requested size, which is checked after filtering.
    settings.evenSize = false;
    settings.pixelFormats = {AV_PIX_FMT_BGRA};
    media::FilterChain chain;
    if ((ret = media::buildVideoChain(settings, chain)) < 0)
        return ret;
    // KEEP_REF leaves picture its reference, since followWithItself gives the same picture again.
    if ((ret = av_buffersrc_add_frame_flags(chain.source, picture.get(), AV_BUFFERSRC_FLAG_KEEP_REF)) < 0)
        return media::logError(ret, "snapshot filter input");
    if ((ret = media::followWithItself(chain.source, picture.get(), settings.interlacing)) < 0)
        return media::logError(ret, "snapshot filter input");
    // A null frame closes the source, so the chain flushes its picture to the sink.
    if ((ret = av_buffersrc_add_frame(chain.source, nullptr)) < 0)
        return ret;
    media::FramePtr out = media::makeFrame();
    if ((ret = av_buffersink_get_frame(chain.sink, out.get())) < 0)
        return media::logError(ret, "snapshot filter output");
    // Any other size would not match the caller's width x height buffer.
    if (out->width != width || out->height != height)
        return AVERROR_BUG;
    const AVPixFmtDescriptor* source = av_pix_fmt_desc_get(AVPixelFormat(picture->format));
    // Alpha is judged from the decoded format, since the BGRA output always has an alpha byte.
    const bool hasAlpha = source && (source->flags & AV_PIX_FMT_FLAG_ALPHA);
    for (int y = 0; y < height; ++y) {
        // The caller's rows are packed at width * 4 bytes each, while out's rows lie linesize
        // apart.
        uint8_t* row = pixels + size_t(y) * size_t(width) * 4;
        std::memcpy(row, out->data[0] + size_t(y) * out->linesize[0], size_t(width) * 4);
        if (hasAlpha)
            premultiply(row, width);
    }
    return 0;
}

}  // namespace mediacore
