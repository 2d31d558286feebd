#include "ClipDifference.h"

#include "JoinFlac.h"
#include "JoinSiting.h"
#include "media/PictureColour.h"
#include "media/PictureSteps.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace mediacore {

namespace {

// Fills in one difference; the values are cut to their fields.
MEDIA_CLIP_DIFFERENCE differing(int32_t what, int clip, bool sound, const std::string& first, const std::string& other)
{
    MEDIA_CLIP_DIFFERENCE difference{};
    difference.what = what;
    difference.clip = clip;
    difference.sound = sound ? 1 : 0;
    std::snprintf(difference.first, sizeof difference.first, "%s", first.c_str());
    std::snprintf(difference.other, sizeof difference.other, "%s", other.c_str());
    return difference;
}

std::string streamKinds(const media::MediaInput& clip)
{
    if (clip.video() && clip.audio())
        return "video+audio";
    return clip.video() ? "video" : "audio";
}

// Frames per second, with at most two decimals: "25", "29.97".
std::string frameRateText(const media::MediaInput& clip)
{
    const AVRational rate = media::streamFrameRate(clip.format.get(), clip.video());
    if (rate.num <= 0)
        return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", av_q2d(rate));
    std::string value = text;
    value.erase(value.find_last_not_of('0') + 1);
    if (value.back() == '.')
        value.pop_back();
    return value;
}

// "High@L3.1"; H.264 counts levels in tenths, HEVC in thirtieths.
std::string profileText(const AVCodecParameters* codec)
{
    std::string text;
    if (const char* profile = avcodec_profile_name(codec->codec_id, codec->profile))
        text = profile;
    if (codec->level > 0) {
        const int divisor = codec->codec_id == AV_CODEC_ID_HEVC ? 30 : codec->codec_id == AV_CODEC_ID_H264 ? 10 : 1;
        char level[32];
        if (divisor == 1)
            std::snprintf(level, sizeof level, "@L%d", codec->level);
        else
            std::snprintf(level, sizeof level, "@L%d.%d", codec->level / divisor,
                          codec->level % divisor * 10 / divisor);
        text += level;
    }
    return text;
}

std::string channelsText(const AVChannelLayout& layout, bool described)
{
    char text[64];
    if (!described || av_channel_layout_describe(&layout, text, sizeof text) < 0)
        std::snprintf(text, sizeof text, "%d", layout.nb_channels);
    return text;
}

// The display aspect of a picture of `stream`, reduced: "16:9"; unknown
// sample aspects are square.
std::string shapeText(const AVStream* stream)
{
    AVRational sar = media::shownSampleAspect(stream->sample_aspect_ratio, stream->codecpar->sample_aspect_ratio);
    if (sar.num <= 0 || sar.den <= 0)
        sar = {1, 1};
    AVRational shape{};
    av_reduce(&shape.num, &shape.den, int64_t(stream->codecpar->width) * sar.num,
              int64_t(stream->codecpar->height) * sar.den, 1 << 16);
    return std::to_string(shape.num) + ":" + std::to_string(shape.den);
}

// The first colour tag in which the pictures differ, by FFmpeg's names;
// empty values when none does. Tags left out are read as players read them.
// Where the chroma samples sit is no difference: the join tells the first
// clip's siting for all (JoinSiting.h).
std::pair<std::string, std::string> colourDifference(const AVCodecParameters* a, const AVCodecParameters* b)
{
    const auto name = [](const char* text) { return std::string(text ? text : "unknown"); };
    const auto colour = [](const AVCodecParameters* p) {
        return media::completedColour(media::colourOf(*p), p->height, AVPixelFormat(p->format));
    };
    const media::ColourTags x = colour(a);
    const media::ColourTags y = colour(b);
    if (x.matrix != y.matrix)
        return {name(av_color_space_name(x.matrix)), name(av_color_space_name(y.matrix))};
    if (x.primaries != y.primaries)
        return {name(av_color_primaries_name(x.primaries)), name(av_color_primaries_name(y.primaries))};
    if (x.transfer != y.transfer)
        return {name(av_color_transfer_name(x.transfer)), name(av_color_transfer_name(y.transfer))};
    if (x.range != y.range)
        return {name(av_color_range_name(x.range)), name(av_color_range_name(y.range))};
    return {};
}

bool sameExtradata(const AVCodecParameters* a, const AVCodecParameters* b)
{
    return a->extradata_size == b->extradata_size
           && (a->extradata_size == 0 || std::memcmp(a->extradata, b->extradata, size_t(a->extradata_size)) == 0);
}

// Whether the codecs are set up alike for a decoder: a siting that the
// set-up tells is left out (JoinSiting.h), and so is what a FLAC header
// tells of one clip alone (JoinFlac.h).
bool sameSetUp(const AVCodecParameters* a, const AVCodecParameters* b)
{
    if (sameExtradata(a, b))
        return true;
    if (a->codec_id == AV_CODEC_ID_FLAC)
        return flacDecodesAlike(a, b);
    return a->codec_type == AVMEDIA_TYPE_VIDEO && chromaSiting(a) != chromaSiting(b) && sameSetUpButSiting(a, b);
}

// "16-bit"; empty when the codec tells no bits per sample.
std::string bitsText(const AVCodecParameters* codec)
{
    return codec->bits_per_raw_sample > 0 ? std::to_string(codec->bits_per_raw_sample) + "-bit" : std::string();
}

using Differences = std::vector<MEDIA_CLIP_DIFFERENCE>;

// What differs in set-ups of one codec, or of two: the frame rate, which
// H.264 and MPEG-4 write into it. Where nothing else of the stream differs
// (`named` is false) and the codec is one, the profile and level, or the
// bits per sample of sound of one codec (FLAC of 16 and 24 bits); else the
// set-up as a whole. The rest follows from what is named: H.264's level
// from the size and rate, AAC's set-up from the sample rate and channels.
void setUpDifferences(const media::MediaInput& first, const media::MediaInput& other, int clip, bool sound,
                      bool named, Differences& found)
{
    const AVCodecParameters* a = (sound ? first.audio() : first.video())->codecpar;
    const AVCodecParameters* b = (sound ? other.audio() : other.video())->codecpar;
    if (!sound) {
        const std::string rate = frameRateText(first);
        const std::string otherRate = frameRateText(other);
        if (rate != otherRate) {
            found.push_back(differing(MEDIACORE_DIFFER_FRAME_RATE, clip, false, rate, otherRate));
            named = true;
        }
    }
    if (named || a->codec_id != b->codec_id)
        return;
    std::string profile = profileText(a);
    std::string otherProfile = profileText(b);
    if (profile == otherProfile && sound) {
        profile = bitsText(a);
        otherProfile = bitsText(b);
    }
    if (profile == otherProfile)
        profile = otherProfile = "";
    found.push_back(differing(MEDIACORE_DIFFER_SET_UP, clip, sound, profile, otherProfile));
}

void streamDifferences(const media::MediaInput& first, const media::MediaInput& other, int clip, bool sound,
                       Differences& found)
{
    const AVCodecParameters* a = (sound ? first.audio() : first.video())->codecpar;
    const AVCodecParameters* b = (sound ? other.audio() : other.video())->codecpar;
    const size_t before = found.size();
    if (a->codec_id != b->codec_id)
        found.push_back(differing(MEDIACORE_DIFFER_CODEC, clip, sound, avcodec_get_name(a->codec_id),
                                  avcodec_get_name(b->codec_id)));
    if (!sound) {
        // The shape and the colour follow from a frame size (a size that
        // crosses between SD and HD takes that size's colour): they are
        // named for pictures of one size.
        const bool sameSize = a->width == b->width && a->height == b->height;
        if (!sameSize)
            found.push_back(differing(MEDIACORE_DIFFER_FRAME_SIZE, clip, false,
                                      std::to_string(a->width) + "x" + std::to_string(a->height),
                                      std::to_string(b->width) + "x" + std::to_string(b->height)));
        if (a->format != b->format) {
            const char* format = av_get_pix_fmt_name(AVPixelFormat(a->format));
            const char* otherFormat = av_get_pix_fmt_name(AVPixelFormat(b->format));
            found.push_back(differing(MEDIACORE_DIFFER_PIXEL_FORMAT, clip, false, format ? format : "?",
                                      otherFormat ? otherFormat : "?"));
        }
        const std::string shape = shapeText(first.video());
        const std::string otherShape = shapeText(other.video());
        if (sameSize && shape != otherShape)
            found.push_back(differing(MEDIACORE_DIFFER_SHAPE, clip, false, shape, otherShape));
        if (const auto [colour, otherColour] = colourDifference(a, b); sameSize && colour != otherColour)
            found.push_back(differing(MEDIACORE_DIFFER_COLOUR, clip, false, colour, otherColour));
    } else {
        if (a->sample_rate != b->sample_rate)
            found.push_back(differing(MEDIACORE_DIFFER_SAMPLE_RATE, clip, true, std::to_string(a->sample_rate),
                                      std::to_string(b->sample_rate)));
        if (av_channel_layout_compare(&a->ch_layout, &b->ch_layout) != 0) {
            const bool sameCount = a->ch_layout.nb_channels == b->ch_layout.nb_channels;
            found.push_back(differing(MEDIACORE_DIFFER_CHANNELS, clip, true, channelsText(a->ch_layout, sameCount),
                                      channelsText(b->ch_layout, sameCount)));
        }
    }
    // Another codec's set-up differs by its nature.
    if (a->codec_id != b->codec_id || !sameSetUp(a, b))
        setUpDifferences(first, other, clip, sound, found.size() > before, found);
}

std::string streamKindsText(const std::string& kinds)
{
    if (kinds == "video+audio")
        return "video and audio";
    return "only " + kinds;
}

}  // namespace

std::vector<MEDIA_CLIP_DIFFERENCE> clipDifferences(const media::MediaInput& first, const media::MediaInput& other,
                                                   int clip)
{
    Differences found;
    if (streamKinds(first) != streamKinds(other))
        found.push_back(differing(MEDIACORE_DIFFER_STREAMS, clip, false, streamKinds(first), streamKinds(other)));
    // The streams both hold, compared as they are.
    for (const bool sound : {false, true}) {
        if (sound ? first.audio() && other.audio() : first.video() && other.video())
            streamDifferences(first, other, clip, sound, found);
    }
    if (first.video() && other.video()) {
        const int turn = media::streamRotation(first.video());
        const int otherTurn = media::streamRotation(other.video());
        if (turn != otherTurn)
            found.push_back(
                differing(MEDIACORE_DIFFER_TURN, clip, false, std::to_string(turn), std::to_string(otherTurn)));
    }
    return found;
}

std::string differenceText(const MEDIA_CLIP_DIFFERENCE& d)
{
    const std::string clip = "clip " + std::to_string(d.clip);
    const std::string stream = d.sound ? "audio" : "video";
    const std::string first = d.first;
    const std::string other = d.other;
    switch (d.what) {
    case MEDIACORE_DIFFER_STREAMS:
        return clip + " holds " + streamKindsText(other) + ", the first " + streamKindsText(first);
    case MEDIACORE_DIFFER_CODEC:
        return clip + "'s " + stream + " is " + other + ", the first's " + first;
    case MEDIACORE_DIFFER_FRAME_SIZE:
        return clip + " is " + other + ", the first " + first;
    case MEDIACORE_DIFFER_PIXEL_FORMAT:
        return clip + "'s pictures are stored as " + other + ", the first's as " + first;
    case MEDIACORE_DIFFER_FRAME_RATE:
        return clip + " has " + other + " frames per second, the first " + first;
    case MEDIACORE_DIFFER_SAMPLE_RATE:
        return clip + "'s audio has " + other + " Hz, the first's " + first + " Hz";
    case MEDIACORE_DIFFER_CHANNELS:
        return clip + "'s audio has " + other + " channels, the first's " + first;
    case MEDIACORE_DIFFER_SHAPE:
        return clip + " is shown at " + other + ", the first at " + first;
    case MEDIACORE_DIFFER_COLOUR:
        return clip + "'s colour is told as " + other + ", the first's as " + first;
    case MEDIACORE_DIFFER_TURN:
        return clip + " is turned " + other + " degrees, the first " + first;
    case MEDIACORE_DIFFER_SET_UP:
        if (first.empty())
            return clip + "'s " + stream + " is encoded with other settings than the first's";
        return clip + "'s " + stream + " is encoded as " + other + ", the first's as " + first;
    default:
        return clip + " is like the first";
    }
}

}  // namespace mediacore
