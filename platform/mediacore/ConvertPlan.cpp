#include "ConvertPlan.h"

#include "HdrLevels.h"
#include "media/Encoders.h"
#include "media/Files.h"
#include "media/VideoChain.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <vector>

namespace mediacore {

namespace {

// The encoder for a stream: the one asked for, else the input's codec when the
// container holds it, else the container's usual codec.
const AVCodec* chooseEncoder(const std::string& asked, AVMediaType type, AVCodecID inputCodec,
                             const AVOutputFormat* format, std::string& why)
{
    const char* kind = type == AVMEDIA_TYPE_VIDEO ? "video" : "audio";
    if (!asked.empty()) {
        const AVCodec* codec = media::findEncoder(asked, type);
        if (!codec) {
            why = std::string("unknown ") + kind + " codec " + asked;
            return nullptr;
        }
        if (!media::containerHolds(format, codec->id)) {
            why = std::string(format->name) + " cannot hold " + kind + " codec " + asked;
            return nullptr;
        }
        return codec;
    }
    if (const AVCodec* same = media::encoderForCodec(inputCodec, type);
        same && media::containerHolds(format, inputCodec))
        return same;
    const AVCodecID usual = type == AVMEDIA_TYPE_VIDEO ? format->video_codec : format->audio_codec;
    const AVCodec* codec = media::encoderForCodec(usual, type);
    if (!codec)
        why = std::string("no ") + kind + " encoder for " + format->name;
    return codec;
}

// The output's colour and the pixel format that holds it: HDR stays HDR in
// a deep format where the output can keep and tag it, a full range stays
// full where the output can tell it.
void planColour(const ConvertSettings& settings, const AVStream* stream, VideoPlan& plan)
{
    const AVCodecParameters* par = stream->codecpar;
    const AVPixelFormat format = AVPixelFormat(par->format);
    const media::ColourTags source = media::completedColour(media::colourOf(*par), par->height, format);
    const media::ColourCarriage carriage = media::colourCarriage(plan.encoder->id, settings.outputFormat);
    const AVPixelFormat deep = media::isHdr(source) && carriage.tags && media::codecKeepsHdr(plan.encoder->id)
                                   ? media::chooseDeepPixelFormat(plan.encoder)
                                   : AV_PIX_FMT_NONE;
    const bool keepsHdr = deep != AV_PIX_FMT_NONE;
    plan.colour = media::outputColour(source, par->height, plan.height, carriage, keepsHdr);
    plan.chromaLocation = par->chroma_location;
    if (keepsHdr) {
        plan.pixelFormat = deep;
        plan.hdrLevels = readHdrLevels(settings.inputPath, stream);
    } else if (plan.colour.range == AVCOL_RANGE_JPEG) {
        plan.pixelFormat = media::chooseFullRangePixelFormat(plan.encoder, format);
    } else {
        plan.pixelFormat = media::choosePixelFormat(plan.encoder, format);
    }
}

// A frame rate asked for in decimals: the NTSC rates (23.976, 29.97, 59.94
// and their kin) are n * 1000 / 1001 exactly, as players and encoders know
// them; any other is the nearest fraction.
AVRational askedFrameRate(double fps)
{
    const double n = std::round(fps * 1.001);
    if (n >= 1 && std::abs(fps * 1001.0 - n * 1000.0) < 0.5)
        return {int(n) * 1000, 1001};
    return av_d2q(fps, 65535);
}

// A frame rate asked for whose period is longer than the range gives one
// picture, written lasting the range (OnlyPicture.h) where the container
// keeps each picture's length; the others would show it a whole period (at
// 0.000001 fps, eleven days), so there the rate is refused.
bool pictureLengthFits(const ConvertSettings& settings, const ConvertPlan& plan, std::string& why)
{
    if (!plan.video.present || settings.frameRate <= 0 || plan.rangeDuration <= 0
        || media::containerKeepsPictureLengths(settings.outputFormat))
        return true;
    const int64_t period = av_rescale_q(1, av_inv_q(plan.video.frameRate), AV_TIME_BASE_Q);
    if (period <= plan.rangeDuration)
        return true;
    why = "frame rate out of range: a picture of " + std::to_string(period / 1000) + " ms is longer than the "
          + std::to_string(plan.rangeDuration / 1000) + " ms converted, and " + settings.outputFormat->name
          + " shows every picture for the rate's whole period";
    return false;
}

bool planVideo(const ConvertSettings& settings, const media::MediaInput& input, VideoPlan& plan, std::string& why,
               int32_t& reason)
{
    AVStream* stream = input.video();
    const AVOutputFormat* format = settings.outputFormat;
    if (!stream || !media::containerHoldsVideo(format, media::fileExtension(settings.outputPath)))
        return true;  // no video in, or an audio container: the picture is dropped
    plan.present = true;
    plan.streamRotation = media::streamRotation(stream);
    plan.encoder = chooseEncoder(settings.videoCodec, AVMEDIA_TYPE_VIDEO, stream->codecpar->codec_id, format, why);
    if (!plan.encoder)
        return false;

    // The picture as turned by the stream's rotation, the flips and the
    // user's rotation, then cropped.
    const media::PictureSource source{
        stream->codecpar->width,
        stream->codecpar->height,
        stream->time_base,
        plan.streamRotation,
        0,
        media::shownSampleAspect(stream->sample_aspect_ratio, stream->codecpar->sample_aspect_ratio)};
    int width = 0;
    int height = 0;
    media::turnedSize(source, settings.picture, width, height);
    if (!media::croppedSize(width, height, settings.crop, width, height)) {
        why = "the crop is larger than the picture";
        reason = MEDIACORE_REASON_EDITS;
        return false;
    }
    // A size asked for that is the picture's own leaves its pixels as they
    // are, sample aspect included: the app hands the source's size when none
    // was chosen. Another size is filled with square pixels.
    const bool ownSize = settings.width == std::max(2, width & ~1) && settings.height == std::max(2, height & ~1);
    plan.sized = settings.width > 0 && settings.height > 0 && !ownSize;
    if (plan.sized) {
        width = settings.width;
        height = settings.height;
    }
    plan.width = std::max(2, width & ~1);
    plan.height = std::max(2, height & ~1);
    if (plan.width > MEDIACORE_MAX_FRAME_SIDE || plan.height > MEDIACORE_MAX_FRAME_SIDE) {
        why = "a picture of " + std::to_string(width) + "x" + std::to_string(height)
              + " cannot be written: no side may be longer than " + std::to_string(MEDIACORE_MAX_FRAME_SIDE);
        reason = MEDIACORE_REASON_FRAME_SIZE;
        return false;
    }
    if (!plan.sized)
        plan.sampleAspect = media::turnedSampleAspect(source, settings.picture);

    if (settings.frameRate > 0) {
        plan.frameRate = askedFrameRate(settings.frameRate);
        if (!media::encoderTakesFrameRate(plan.encoder, plan.frameRate)) {
            why = std::string(plan.encoder->name) + " cannot encode at the asked frame rate";
            return false;
        }
    } else {
        AVRational rate = media::streamFrameRate(input.format.get(), stream);
        if (rate.num <= 0 || av_q2d(rate) > 1000)
            rate = {25, 1};
        plan.frameRate = media::nearestFrameRate(plan.encoder, rate);
    }

    planColour(settings, stream, plan);
    if (plan.pixelFormat == AV_PIX_FMT_NONE)
        plan.pixelFormat = plan.encoder->pix_fmts ? plan.encoder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    plan.bitRate = settings.videoBitRate > 0 ? settings.videoBitRate : stream->codecpar->bit_rate;
    // Encoders count in whole kbit/s: a time-lapse's few pictures a minute
    // make a source rate below one, which they would take as none at all.
    if (plan.bitRate > 0)
        plan.bitRate = std::max<int64_t>(plan.bitRate, 1000);
    return true;
}

// An encoder that lists no layouts tells only by opening which it takes
// (AAC takes the usual layouts of up to 7.1 and a few more, not a mask
// filled from its lowest bit): the planned layout, else the usual one of its
// count, else, where `fewer` allows, the usual ones of fewer channels, the
// first that opens; the planned one when none does, to fail with the
// encoder's own words.
media::ChannelLayout layoutThatOpens(const AudioPlan& plan, bool fewer)
{
    const int channels = plan.channelLayout.channels();
    std::vector<media::ChannelLayout> layouts{plan.channelLayout};
    const auto add = [&](const media::ChannelLayout& layout) {
        if (!(layouts.back() == layout.get()))
            layouts.push_back(layout);
    };
    add(media::ChannelLayout::withChannels(channels));
    for (const int count : {8, 6, 2, 1})
        if (fewer && count < channels)
            add(media::ChannelLayout::withChannels(count));
    for (size_t i = 0; i < layouts.size(); ++i) {
        if (media::encoderOpensWith(plan.encoder, layouts[i], plan.sampleRate, plan.sampleFormat))
            return layouts[i];
        if (i + 1 < layouts.size())
            av_log(nullptr, AV_LOG_WARNING, "%s takes no %s: trying %s\n", plan.encoder->name,
                   layouts[i].text().c_str(), layouts[i + 1].text().c_str());
    }
    return plan.channelLayout;
}

// The channels of the output: those asked for; else the input's where the
// encoder takes them, else the most it takes among the usual layouts. Sound
// whose channels have no places (a count FFmpeg names no layout for) keeps
// its count or is refused: nothing tells where its channels go in a mix-down.
bool planChannels(const ConvertSettings& settings, const media::ChannelLayout& source, AudioPlan& plan,
                  std::string& why, int32_t& reason)
{
    int channels =
        settings.channels > 0 ? settings.channels : media::nearestChannelCount(plan.encoder, source.channels());
    if (!media::encoderLayout(plan.encoder, channels, source.get(), plan.channelLayout)) {
        why = std::string(plan.encoder->name) + " cannot encode " + std::to_string(channels) + " channels";
        return false;
    }
    if (!plan.encoder->ch_layouts)
        plan.channelLayout = layoutThatOpens(plan, settings.channels <= 0);
    channels = plan.channelLayout.channels();
    if (channels != source.channels() && (!source.forMixing().named() || !plan.channelLayout.named())) {
        why = "the input's " + std::to_string(source.channels()) + " channels have no places to mix them into "
              + std::to_string(channels);
        reason = MEDIACORE_REASON_CHANNELS;
        return false;
    }
    return true;
}

bool planAudio(const ConvertSettings& settings, const media::MediaInput& input, AudioPlan& plan, std::string& why,
               int32_t& reason)
{
    AVStream* stream = input.audio();
    if (!stream)
        return true;
    const AVCodecParameters* par = stream->codecpar;
    plan.present = true;
    plan.encoder = chooseEncoder(settings.audioCodec, AVMEDIA_TYPE_AUDIO, par->codec_id, settings.outputFormat, why);
    if (!plan.encoder)
        return false;

    if (settings.sampleRate > 0) {
        if (!media::encoderTakesSampleRate(plan.encoder, settings.sampleRate)) {
            why = std::string(plan.encoder->name) + " cannot encode at " + std::to_string(settings.sampleRate) + " Hz";
            return false;
        }
        plan.sampleRate = settings.sampleRate;
    } else {
        plan.sampleRate = media::nearestSampleRate(plan.encoder, par->sample_rate);
    }
    plan.sampleFormat = media::chooseSampleFormat(plan.encoder, AVSampleFormat(par->format));
    if (!planChannels(settings, media::ChannelLayout::usable(par->ch_layout), plan, why, reason))
        return false;
    // An input's bit rate means something for the same codec only (a PCM
    // rate would be far out of range for a compressed one).
    if (settings.audioBitRate > 0)
        plan.bitRate = settings.audioBitRate;
    else if (plan.encoder->id == par->codec_id)
        plan.bitRate = par->bit_rate;
    return true;
}

// How long after `time` the first picture starts, when that is less than a
// picture; 0 otherwise or when the rate or the start is unknown.
int64_t pictureLeadIn(const media::MediaInput& input, int64_t time)
{
    AVStream* stream = input.video();
    const AVRational rate = stream ? media::streamFrameRate(input.format.get(), stream) : AVRational{0, 1};
    if (rate.num <= 0 || stream->start_time == AV_NOPTS_VALUE)
        return 0;
    const int64_t first = av_rescale_q(stream->start_time, stream->time_base, AV_TIME_BASE_Q) - input.startTime();
    const int64_t period = av_rescale(AV_TIME_BASE, rate.den, rate.num);
    return first > time && first - time < period ? first - time : 0;
}

// Where the first picture that starts at or after `time` starts, for a
// picture that keeps its source's rate (microseconds from the input's start;
// `time` itself when the rate is unknown or the time lies before the first
// picture).
int64_t pictureBoundaryFrom(const media::MediaInput& input, int64_t time)
{
    AVStream* stream = input.video();
    const AVRational rate = stream ? media::streamFrameRate(input.format.get(), stream) : AVRational{0, 1};
    if (rate.num <= 0)
        return time;
    const int64_t first = stream->start_time != AV_NOPTS_VALUE
                              ? av_rescale_q(stream->start_time, stream->time_base, AV_TIME_BASE_Q) - input.startTime()
                              : 0;
    if (time <= first)
        return time;
    const int64_t period = int64_t(rate.den) * AV_TIME_BASE;
    const int64_t pictures = av_rescale_rnd(time - first, rate.num, period, AV_ROUND_UP);
    return first + av_rescale_rnd(pictures, period, rate.num, AV_ROUND_NEAR_INF);
}

}  // namespace

bool planConversion(const ConvertSettings& settings, const media::MediaInput& input, ConvertPlan& plan,
                    std::string& why, int32_t& reason)
{
    reason = MEDIACORE_REASON_TARGET_SETTINGS;
    if (!settings.refusal.empty()) {
        why = settings.refusal;
        reason = settings.refusalReason;
        return false;
    }
    if (!input.format) {
        why = "no input";
        reason = MEDIACORE_REASON_INPUT_MISSING;
        return false;
    }
    if (!settings.outputFormat) {
        why = "no output path";
        reason = MEDIACORE_REASON_OUTPUT_FOLDER;
        return false;
    }
    if (!planVideo(settings, input, plan.video, why, reason) || !planAudio(settings, input, plan.audio, why, reason))
        return false;
    if (!plan.video.present && !plan.audio.present) {
        // Only a picture came in, and the target holds only sound.
        why = "the output would hold no stream: the input has no sound for a sound-only target";
        reason = MEDIACORE_REASON_NO_SOUND;
        return false;
    }
    const int64_t duration = input.duration();
    // A cut starts and ends where a picture does: the pictures are timed
    // from the range's start in whole periods of the output's rate, so a
    // fraction of a period before the first one would put them that much out
    // of step with their sound.
    const auto onPicture = [&](int64_t time) { return plan.video.present ? pictureBoundaryFrom(input, time) : time; };
    plan.rangeStart = settings.cut ? onPicture(settings.cutStart) : 0;
    if (settings.cut && duration > 0 && settings.cutStart >= duration) {
        why = "the cut range starts after the end of the input";
        reason = MEDIACORE_REASON_EDITS;
        return false;
    }
    plan.leadIn = plan.video.present && plan.audio.present ? pictureLeadIn(input, plan.rangeStart) : 0;
    const int64_t cutStop = onPicture(settings.cutStop);
    const int64_t end = settings.cut && (duration <= 0 || cutStop < duration) ? cutStop : duration;
    plan.rangeDuration = std::max<int64_t>(0, end - plan.rangeStart - plan.leadIn);
    plan.lengthBound = settings.cut ? plan.rangeDuration : 0;
    return pictureLengthFits(settings, plan, why);
}

}  // namespace mediacore
