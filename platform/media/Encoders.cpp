/*
 * Picks and opens FFmpeg encoders for an output: it finds an encoder from a name, judges which
 * containers carry which codecs and moving pictures, and chooses the pixel format, sample format,
 * rates and channel layout an encoder accepts. The choose and nearest helpers read the codec's own
 * lists of supported values and keep the source value when the codec lists none. encoderOpensWith
 * tests an audio setup by opening a throwaway context. openVideoEncoder and openAudioEncoder both
 * fill a context and finish in openEncoder, which sets the bit rate, global header and threads
 * before avcodec_open2.
 */
#include "media/Encoders.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace media {

// The type check keeps a codec ID of another medium from giving an encoder: asking for audio with
// a video ID gives null.
const AVCodec* encoderForCodec(AVCodecID id, AVMediaType type)
{
    const AVCodec* codec = avcodec_find_encoder(id);
    return codec && codec->type == type ? codec : nullptr;
}

const AVCodec* findEncoder(const std::string& name, AVMediaType type)
{
    if (name.empty())
        return nullptr;
    // The name is first tried as an encoder's own name; a non-experimental match of the right type
    // is returned as it is.
    const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
    // A codec's own name may name an experimental native encoder ("opus",
    // "vorbis"); the codec's usual encoder (libopus, libvorbis) serves then.
    if (codec && codec->type == type && !(codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
        return codec;
    // An experimental match is swapped for the encoder avcodec_find_encoder picks for its codec
    // ID, and is kept only when that lookup finds nothing of the type.
    if (codec && codec->type == type) {
        const AVCodec* usual = encoderForCodec(codec->id, type);
        return usual ? usual : codec;
    }
    // Otherwise the name is read as a codec name, such as "h264", which names no encoder, and the
    // encoder for that codec is returned, or null.
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get_by_name(name.c_str());
    if (descriptor && descriptor->type == type)
        return encoderForCodec(descriptor->id, type);
    return nullptr;
}

bool containerHolds(const AVOutputFormat* format, AVCodecID codec)
{
    // avformat_query_codec answers 1 or 0 when the muxer lists its codecs and a negative value
    // when it cannot tell; only in that case do the fallbacks below decide.
    const int answer = avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL);
    if (answer >= 0)
        return answer == 1;
    // Formats that keep no table of their codecs: their usual codecs, and
    // what each is known to carry.
    if (codec == format->video_codec || codec == format->audio_codec)
        return true;
    struct Carries {
        const char* format;
        std::initializer_list<AVCodecID> codecs;
    };
    // Looked up by exact muxer name. A format that is not listed here and whose default codecs do
    // not match holds nothing.
    static const Carries known[] = {
        {"mpegts",
         {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MPEG4,
          AV_CODEC_ID_AAC, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3, AV_CODEC_ID_AC3, AV_CODEC_ID_EAC3, AV_CODEC_ID_OPUS}},
        {"ogg", {AV_CODEC_ID_THEORA, AV_CODEC_ID_VORBIS, AV_CODEC_ID_OPUS, AV_CODEC_ID_FLAC, AV_CODEC_ID_SPEEX}},
        {"mpeg",
         {AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_H264, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3,
          AV_CODEC_ID_AC3}},
        {"vob", {AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_H264, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3, AV_CODEC_ID_AC3}},
        {"dvd", {AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MP2, AV_CODEC_ID_AC3}},
    };
    for (const Carries& entry : known) {
        if (std::strcmp(entry.format, format->name) == 0)
            return std::find(entry.codecs.begin(), entry.codecs.end(), codec) != entry.codecs.end();
    }
    return false;
}

bool containerHoldsVideo(const AVOutputFormat* format, const std::string& extension)
{
    // Sound formats that carry a cover picture name a still-image codec.
    if (format->video_codec == AV_CODEC_ID_NONE || format->video_codec == AV_CODEC_ID_PNG
        || format->video_codec == AV_CODEC_ID_MJPEG)
        return false;
    // The extension is lowercased before the comparison, so "Song.M4A" counts as sound even when
    // its muxer names a video codec.
    std::string ext = extension;
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const char* const soundNames[] = {"m4a", "m4b", "m4r", "mka", "oga", "ogg", "opus", "wma", "spx"};
    return std::none_of(std::begin(soundNames), std::end(soundNames), [&](const char* n) { return ext == n; });
}

// Matched on the muxer's exact short name, so any muxer not in the list, mpegts among them, gives
// false.
bool containerKeepsPictureLengths(const AVOutputFormat* format)
{
    static const char* const keeping[] = {"mp4", "mov", "3gp", "3g2", "ipod", "ismv",
                                          "psp", "matroska", "webm", "flv", "asf", "asf_stream"};
    return std::any_of(std::begin(keeping), std::end(keeping),
                       [&](const char* name) { return std::strcmp(format->name, name) == 0; });
}

namespace {

// Planar or semi-planar YUV, chroma halved both ways, 8 bits, no alpha.
bool isYuv420EightBit(AVPixelFormat format)
{
    // Three components rules out alpha formats as well as grey. Depth 8 with both chroma shifts of
    // 1 admits planar and semi-planar 8-bit 4:2:0, such as yuv420p, yuvj420p or nv12.
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    return d && d->nb_components == 3 && d->log2_chroma_w == 1 && d->log2_chroma_h == 1 && d->comp[0].depth == 8
           && !(d->flags
                & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL));
}

// A codec that only ever compresses without loss (FFV1, HuffYUV, ...) is
// chosen to keep every pixel, so it keeps the source's chroma too.
bool onlyLossless(const AVCodec* codec)
{
    const AVCodecDescriptor* d = avcodec_descriptor_get(codec->id);
    return d && (d->props & AV_CODEC_PROP_LOSSLESS) && !(d->props & AV_CODEC_PROP_LOSSY);
}

}  // namespace

// Order of preference: with no list, the source; otherwise the first 8-bit 4:2:0 format listed,
// unless the codec is lossless-only; then the source if listed; then FFmpeg's best match. A
// yuv422p10le source given to a lossy encoder that lists yuv420p comes out as yuv420p, even if
// yuv422p10le is listed too.
AVPixelFormat choosePixelFormat(const AVCodec* codec, AVPixelFormat source)
{
    if (!codec->pix_fmts)
        return source;
    // The lossless test sits in the loop condition, so for a lossless-only codec this loop stops
    // before its first format.
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE && !onlyLossless(codec); ++f) {
        if (isYuv420EightBit(*f))
            return *f;
    }
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == source)
            return source;
    }
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(source);
    // Non-zero when the source has alpha, so that FFmpeg's search weighs keeping it.
    const int hasAlpha = descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA);
    return avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, source, hasAlpha, nullptr);
}

AVPixelFormat chooseFullRangePixelFormat(const AVCodec* codec, AVPixelFormat source)
{
    const AVPixelFormat chosen = choosePixelFormat(codec, source);
    // Only a plain yuv420p choice is swapped, and only for an encoder that also lists yuvj420p;
    // every other choice comes back unchanged.
    if (chosen != AV_PIX_FMT_YUV420P || !codec->pix_fmts)
        return chosen;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == AV_PIX_FMT_YUVJ420P)
            return *f;
    }
    return chosen;
}

AVPixelFormat chooseDeepPixelFormat(const AVCodec* codec)
{
    if (!codec->pix_fmts)
        return AV_PIX_FMT_NONE;
    AVPixelFormat deep = AV_PIX_FMT_NONE;
    // The first listed three-component format of 10 bits or more with 4:2:0 chroma wins. Otherwise
    // the first such format with any chroma is kept. Alpha, RGB and hardware formats are passed
    // over, and none is returned when nothing qualifies.
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(*f);
        if (!d || d->nb_components != 3 || d->comp[0].depth < 10
            || (d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_HWACCEL)))
            continue;
        if (d->log2_chroma_w == 1 && d->log2_chroma_h == 1)
            return *f;
        if (deep == AV_PIX_FMT_NONE)
            deep = *f;
    }
    return deep;
}

AVSampleFormat chooseSampleFormat(const AVCodec* codec, AVSampleFormat source)
{
    if (!codec->sample_fmts)
        return source;
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f) {
        if (*f == source)
            return source;
    }
    // Prefer the same sample type in the other layout (planar/packed), else the first.
    const AVSampleFormat packed = av_get_packed_sample_fmt(source);
    // av_get_packed_sample_fmt maps planar and packed forms alike to the packed form, so a fltp
    // source matches an encoder that offers flt. Failing that, the encoder's first listed format
    // is taken.
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f) {
        if (av_get_packed_sample_fmt(*f) == packed)
            return *f;
    }
    return codec->sample_fmts[0];
}

bool encoderTakesSampleRate(const AVCodec* codec, int rate)
{
    // With no list every positive rate is accepted; zero or a negative rate is not.
    if (!codec->supported_samplerates)
        return rate > 0;
    for (const int* r = codec->supported_samplerates; *r; ++r) {
        if (*r == rate)
            return true;
    }
    return false;
}

int nearestSampleRate(const AVCodec* codec, int rate)
{
    if (!codec->supported_samplerates)
        return rate;
    // The first listed rate starts as best and is replaced only by a strictly closer one, so ties
    // keep the earlier entry. 44100 against a list of 48000 and 32000 gives 48000, 3900 away
    // against 12100.
    int best = codec->supported_samplerates[0];
    for (const int* r = codec->supported_samplerates; *r; ++r) {
        if (std::abs(*r - rate) < std::abs(best - rate))
            best = *r;
    }
    return best;
}

bool encoderTakesFrameRate(const AVCodec* codec, AVRational rate)
{
    // The list ends at an entry whose numerator is zero; with no list any positive numerator is
    // accepted.
    if (!codec->supported_framerates)
        return rate.num > 0;
    for (const AVRational* r = codec->supported_framerates; r->num; ++r) {
        if (av_cmp_q(*r, rate) == 0)
            return true;
    }
    return false;
}

AVRational nearestFrameRate(const AVCodec* codec, AVRational rate)
{
    if (!codec->supported_framerates)
        return rate;
    // av_find_nearest_q_idx gives the index of the listed rate closest to `rate`.
    return codec->supported_framerates[av_find_nearest_q_idx(rate, codec->supported_framerates)];
}

bool encoderLayout(const AVCodec* codec, int channels, const AVChannelLayout& source, ChannelLayout& out)
{
    if (channels <= 0)
        return false;
    if (!codec->ch_layouts) {
        // Without a layout list, a source with the wanted count and a known channel order is
        // copied as it is; otherwise the layout ChannelLayout::withChannels gives for that count
        // is used.
        if (source.nb_channels == channels && source.order != AV_CHANNEL_ORDER_UNSPEC)
            return out.assign(source) == 0;
        out = ChannelLayout::withChannels(channels);
        return true;
    }
    // From a list, a layout equal to the source wins, else the first listed layout with the wanted
    // count; with no layout of that count the answer is false.
    const AVChannelLayout* sameCount = nullptr;
    for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
        if (l->nb_channels != channels)
            continue;
        if (av_channel_layout_compare(l, &source) == 0)
            return out.assign(*l) == 0;
        if (!sameCount)
            sameCount = l;
    }
    if (!sameCount)
        return false;
    return out.assign(*sameCount) == 0;
}

int nearestChannelCount(const AVCodec* codec, int channels)
{
    if (!codec->ch_layouts)
        return channels;
    // An exact count returns at once. Otherwise the largest listed count below is preferred, then
    // the smallest above: 6 against {1, 2} gives 2, and 1 against {2, 6} gives 2. An empty list
    // gives 0.
    int below = 0;
    int above = 0;
    for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
        if (l->nb_channels == channels)
            return channels;
        if (l->nb_channels < channels)
            below = std::max(below, l->nb_channels);
        else if (!above || l->nb_channels < above)
            above = l->nb_channels;
    }
    return below ? below : above;
}

bool encoderOpensWith(const AVCodec* codec, const ChannelLayout& layout, int sampleRate, AVSampleFormat sampleFormat)
{
    // Opens a throwaway context with only the layout, rate and sample format set, so the answer
    // says whether the encoder accepts that combination. A failed allocation or layout copy also
    // answers false.
    CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context || av_channel_layout_copy(&context->ch_layout, &layout.get()) < 0)
        return false;
    context->sample_rate = sampleRate;
    context->sample_fmt = sampleFormat;
    context->time_base = {1, sampleRate};
    return avcodec_open2(context.get(), codec, nullptr) >= 0;
}

namespace {

// x265 writes the mastering display and light levels only from its own
// parameters: chromaticities in 1/50000, luminance in 1/10000 nits.
std::string x265HdrParameters(const HdrLevels& levels)
{
    // hdr10=1 is always written. The mastering display is added only when it has both primaries
    // and luminance, and max-cll only when light levels exist. A red x of 0.68 becomes 34000, and
    // a peak of 1000 nits becomes 10000000.
    std::string text = "hdr10=1";
    if (const auto& m = levels.mastering; m && m->has_primaries && m->has_luminance) {
        const auto xy = [](const AVRational* point) {
            return "(" + std::to_string(std::lround(av_q2d(point[0]) * 50000)) + ","
                   + std::to_string(std::lround(av_q2d(point[1]) * 50000)) + ")";
        };
        // Green, blue, red: x265's order; FFmpeg keeps red, green, blue.
        text += ":master-display=G" + xy(m->display_primaries[1]) + "B" + xy(m->display_primaries[2]) + "R"
                + xy(m->display_primaries[0]) + "WP" + xy(m->white_point) + "L("
                + std::to_string(std::lround(av_q2d(m->max_luminance) * 10000)) + ","
                + std::to_string(std::lround(av_q2d(m->min_luminance) * 10000)) + ")";
    }
    if (const auto& l = levels.lightLevel)
        text += ":max-cll=" + std::to_string(l->MaxCLL) + "," + std::to_string(l->MaxFALL);
    return text;
}

// The settings both kinds of encoder take, then the opening itself.
CodecContextPtr openEncoder(CodecContextPtr context, const AVCodec* codec, int64_t bitRate, bool globalHeader,
                            int* error)
{
    // A bit rate of zero or less leaves the encoder's own default.
    if (bitRate > 0)
        context->bit_rate = bitRate;
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    context->thread_count = 0;  // one per core
    const int ret = avcodec_open2(context.get(), codec, nullptr);
    // On failure the error is logged, handed back through *error, and null is returned, so callers
    // test the pointer first and read *error only then.
    if (ret < 0) {
        *error = logError(ret, codec->name);
        return nullptr;
    }
    return context;
}

}  // namespace

CodecContextPtr openVideoEncoder(const VideoEncoderSettings& settings, int* error)
{
    CodecContextPtr context(avcodec_alloc_context3(settings.codec));
    if (!context) {
        *error = AVERROR(ENOMEM);
        return nullptr;
    }
    context->width = settings.width;
    context->height = settings.height;
    context->pix_fmt = settings.pixelFormat;
    context->framerate = settings.frameRate;
    // The time base is one frame interval: 30000/1001 frames per second gives 1001/30000.
    context->time_base = av_inv_q(settings.frameRate);
    context->sample_aspect_ratio = settings.sampleAspect;
    context->colorspace = settings.colour.matrix;
    context->color_primaries = settings.colour.primaries;
    context->color_trc = settings.colour.transfer;
    context->color_range = settings.colour.range;
    context->chroma_sample_location = settings.chromaLocation;
    // Only libx265, matched on its exact encoder name, gets the HDR parameters; other encoders
    // open with the colour tags alone.
    if (settings.hdrLevels && std::strcmp(settings.codec->name, "libx265") == 0) {
        const int ret =
            av_opt_set(context->priv_data, "x265-params", x265HdrParameters(*settings.hdrLevels).c_str(), 0);
        if (ret < 0) {
            *error = logError(ret, "x265 HDR parameters");
            return nullptr;
        }
    }
    return openEncoder(std::move(context), settings.codec, settings.bitRate, settings.globalHeader, error);
}

CodecContextPtr openAudioEncoder(const AudioEncoderSettings& settings, int* error)
{
    CodecContextPtr context(avcodec_alloc_context3(settings.codec));
    if (!context) {
        *error = AVERROR(ENOMEM);
        return nullptr;
    }
    context->sample_rate = settings.sampleRate;
    context->sample_fmt = settings.sampleFormat;
    // A failed layout copy returns its error without logging it, unlike a failed open.
    if (const int ret = av_channel_layout_copy(&context->ch_layout, &settings.channelLayout.get()); ret < 0) {
        *error = ret;
        return nullptr;
    }
    // One tick per sample, so audio pts count samples.
    context->time_base = {1, settings.sampleRate};
    return openEncoder(std::move(context), settings.codec, settings.bitRate, settings.globalHeader, error);
}

}  // namespace media
