#pragma once
// Choosing and opening encoders: by name, within what the encoder and the
// output container accept.
#include "media/ChannelLayout.h"
#include "media/FFmpeg.h"
#include "media/PictureColour.h"

#include <optional>
#include <string>

namespace media {

// An encoder of `type` named either by itself ("libx264") or by its codec
// ("h264", which gives that codec's preferred encoder). Null when unknown.
const AVCodec* findEncoder(const std::string& name, AVMediaType type);

// The preferred encoder of a codec, or null.
const AVCodec* encoderForCodec(AVCodecID id, AVMediaType type);

// Whether `format` can hold `codec`. Formats that keep no codec table hold
// their usual codecs and the few others each is known to carry.
bool containerHolds(const AVOutputFormat* format, AVCodecID codec);

// Whether the container holds video at all. Formats that could carry a
// picture but are named for sound (m4a, mka, ogg, wma...) count as audio-only,
// and so do those whose only picture is a cover (mp3, flac).
bool containerHoldsVideo(const AVOutputFormat* format, const std::string& extension);

// Whether readers take each picture's length from the container, the last
// picture's included (MP4 and its kin, Matroska and WebM, FLV, ASF), rather
// than from the frame rate (AVI, Ogg, MPEG-TS and -PS, raw streams).
bool containerKeepsPictureLengths(const AVOutputFormat* format);

// The pixel format an encoder is given: 4:2:0 with 8 bits, which every
// phone, TV and browser plays, in the first such format the encoder lists;
// for an encoder that takes none, or one that compresses only without loss,
// the one nearest the source's.
AVPixelFormat choosePixelFormat(const AVCodec* codec, AVPixelFormat source);
// For pictures kept in full range: the encoder's full-range (JPEG) 4:2:0
// format where it lists one, as the ffmpeg command picks it for such a
// source, else choosePixelFormat's.
AVPixelFormat chooseFullRangePixelFormat(const AVCodec* codec, AVPixelFormat source);
// For HDR kept as it is: the encoder's first YUV format of at least 10 bits
// without alpha, 4:2:0 before others; AV_PIX_FMT_NONE when it lists none.
AVPixelFormat chooseDeepPixelFormat(const AVCodec* codec);
AVSampleFormat chooseSampleFormat(const AVCodec* codec, AVSampleFormat source);

// Whether the encoder takes this sample rate / frame rate; and the nearest it takes.
bool encoderTakesSampleRate(const AVCodec* codec, int rate);
int nearestSampleRate(const AVCodec* codec, int rate);
bool encoderTakesFrameRate(const AVCodec* codec, AVRational rate);
AVRational nearestFrameRate(const AVCodec* codec, AVRational rate);

// The layout the encoder takes for `channels` channels, preferring `source`
// when it has that count. False when the encoder has no layout of that count.
bool encoderLayout(const AVCodec* codec, int channels, const AVChannelLayout& source, ChannelLayout& out);
// The supported channel count nearest to `channels` (not above it when possible).
int nearestChannelCount(const AVCodec* codec, int channels);
// Whether the encoder opens with this sound. An encoder that lists no
// layouts (AAC, FLAC, Vorbis) tells only so which it takes.
bool encoderOpensWith(const AVCodec* codec, const ChannelLayout& layout, int sampleRate, AVSampleFormat sampleFormat);

struct VideoEncoderSettings {
    const AVCodec* codec = nullptr;
    int width = 0;
    int height = 0;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVRational frameRate{25, 1};
    AVRational sampleAspect{1, 1};
    int64_t bitRate = 0;  // 0: the encoder's own rate control
    bool globalHeader = false;
    // What the pictures' numbers mean, written where the codec keeps it.
    ColourTags colour;
    AVChromaLocation chromaLocation = AVCHROMA_LOC_UNSPECIFIED;
    // HDR kept: the light levels it was mastered for, written into the
    // stream where the encoder takes them (x265's SEI).
    std::optional<HdrLevels> hdrLevels;
};

struct AudioEncoderSettings {
    const AVCodec* codec = nullptr;
    int sampleRate = 0;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    ChannelLayout channelLayout;
    int64_t bitRate = 0;
    bool globalHeader = false;
};

// Opened with one thread per core. Null (and *error set) on failure.
CodecContextPtr openVideoEncoder(const VideoEncoderSettings& settings, int* error);
CodecContextPtr openAudioEncoder(const AudioEncoderSettings& settings, int* error);

}  // namespace media
