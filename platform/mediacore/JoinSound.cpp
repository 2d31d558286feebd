/*
 * Measures what a decoder puts out for a clip's sound packets and rewrites packets so that they
 * play whole in a join. trimOf reads the skip side data that decodedLength, playWhole and
 * ClipSound::add all rely on. decodedLength counts a packet in one of three ways: as the codec's
 * fixed frame, as whole learned frames where the stream's times are coarse, or else as its
 * duration plus its end trim. ClipSound passes each packet through decodedLength and sums them,
 * and it also keeps the priming at the start and the last packet's padding, so the lead and the
 * end come out in microseconds. VorbisBlocks parses a pair of packets afresh to size the second
 * one.
 */
#include "JoinSound.h"

#include "media/MediaInput.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace mediacore {

namespace {

// The skip side data of a packet: samples to leave out at its start and at its end.
struct Trim {
    int64_t start = 0;
    int64_t end = 0;
};

// Reads the two little-endian 32-bit counts (start, then end). Absent side data or fewer than 8
// bytes gives no trim, and a negative count is taken as 0.
Trim trimOf(const AVPacket* packet)
{
    size_t size = 0;
    const uint8_t* data = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    if (!data || size < 8)
        return {};
    return {std::max<int64_t>(AV_RL32(data), 0), std::max<int64_t>(AV_RL32(data + 4), 0)};
}

// Rescales the packet's duration from stream ticks to samples, rounding to nearest. For example,
// 26 ticks at 1/1000 and 44100 Hz gives 1147 samples.
int64_t durationSamples(const AVStream* stream, const AVPacket* packet)
{
    return av_rescale_q(packet->duration, stream->time_base, AVRational{1, stream->codecpar->sample_rate});
}

}  // namespace

int64_t Decoded::inMicroseconds(int sampleRate) const
{
    // Adds the samples, turned into microseconds at the rate, to the microseconds part. For
    // example, {1024, 500} at 48000 Hz gives 21333 + 500 = 21833. Without a positive rate the
    // samples count for nothing.
    return (samples != 0 && sampleRate > 0 ? av_rescale(samples, AV_TIME_BASE, sampleRate) : 0) + microseconds;
}

Decoded decodedLength(const AVStream* stream, const AVPacket* packet, int frame)
{
    const AVCodecParameters* codec = stream->codecpar;
    // A codec with one frame size decodes each packet to that frame, whatever the packet's
    // duration or trim says.
    if (codec->frame_size > 0 && codec->sample_rate > 0)
        return {codec->frame_size, 0};
    if (frame > 0 && coarseFrames(stream)) {
        // Whole frames, give or take a tick.
        const int64_t samples = durationSamples(stream, packet);
        // Rounds to the nearest whole number of frames. For example, with a frame of 1024 at 44100
        // Hz, a 23 ms duration is 1014 samples, which rounds to 1 frame.
        const int64_t frames = (samples + frame / 2) / frame;
        // One stream tick in samples, rounded up: 45 at 1/1000 and 44100 Hz. This is the error a
        // rounded duration may carry.
        const int64_t tick = av_rescale_q_rnd(1, stream->time_base, AVRational{1, codec->sample_rate}, AV_ROUND_UP);
        // A duration within a tick of whole frames is taken as those frames. Here 1014 lies 10
        // samples from 1024, so the packet counts as 1024.
        if (frames > 0 && std::llabs(samples - frames * frame) <= tick)
            return {frames * frame, 0};
    }
    // A duration shortened to the sound's end leaves the padding beside it.
    return {trimOf(packet).end, av_rescale_q(packet->duration, stream->time_base, AV_TIME_BASE_Q)};
}

bool coarseFrames(const AVStream* stream)
{
    const AVCodecParameters* codec = stream->codecpar;
    // Times count as coarse when one stream tick is longer than one sample; for example, a 1/1000
    // time base compares greater than 1/44100.
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec->codec_id);
    // Lossless codecs put out what each packet holds, its duration.
    return codec->frame_size <= 0 && codec->sample_rate > 0 && descriptor
           && !(descriptor->props & AV_CODEC_PROP_LOSSLESS)
           && av_cmp_q(stream->time_base, AVRational{1, codec->sample_rate}) > 0;
}

int learnFrameLength(const AVStream* stream, const std::deque<media::PacketPtr>& packets)
{
    // Uses a fresh single-threaded decoder, so each packet's output is seen as it is from the
    // clip's start. If the decoder or frame cannot be made, the result is 0.
    media::CodecContextPtr decoder = media::openDecoder(stream, media::DecodeThreading::Single);
    media::FramePtr frame = media::makeFrame();
    if (!decoder || !frame)
        return 0;
    std::vector<int> seen;
    // Records each decoded frame's sample count; returning 0 lets decoding go on.
    const auto take = [&](AVFrame* decoded) {
        seen.push_back(decoded->nb_samples);
        return 0;
    };
    for (const media::PacketPtr& packet : packets) {
        // Skips packets of other streams; any decoding error gives up with 0.
        if (packet->stream_index == stream->index
            && media::decodePacket(decoder.get(), packet.get(), frame.get(), take) < 0)
            return 0;
    }
    // A null packet drains the decoder, so frames it still holds are counted as well.
    media::decodePacket(decoder.get(), nullptr, frame.get(), take);
    int longest = 0;
    for (const int samples : seen) {
        // A count seen only once is never taken. For example, counts 2048, 2048 and 4000 give
        // 2048.
        if (samples > longest && std::count(seen.begin(), seen.end(), samples) > 1)
            longest = samples;
    }
    return longest;
}

void playWhole(const AVStream* stream, AVPacket* packet, bool keepPriming, bool keepPadding)
{
    const int frame = stream->codecpar->frame_size;
    const int rate = stream->codecpar->sample_rate;
    // Unless the padding is kept, the duration is stretched over the whole frame: the frame size
    // in ticks, or else the duration plus the end trim. std::max leaves a longer duration as it
    // is.
    if (!keepPadding && rate > 0) {
        const int64_t whole =
            frame > 0 ? av_rescale_q(frame, AVRational{1, rate}, stream->time_base)
                      : packet->duration + av_rescale_q(trimOf(packet).end, AVRational{1, rate}, stream->time_base);
        packet->duration = std::max(packet->duration, whole);
    }
    size_t size = 0;
    // The same side data that trimOf reads, fetched writable here so its counts can be zeroed in
    // place.
    uint8_t* data = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    if (!data || size < 8)
        return;
    if (!keepPriming)
        AV_WL32(data, 0);
    if (!keepPadding)
        AV_WL32(data + 4, 0);
}

VorbisBlocks::VorbisBlocks(const AVCodecParameters* codec)
{
    // The parser needs the Vorbis headers in extradata. Without them parser_ stays null and after
    // gives 0.
    if (codec->codec_id == AV_CODEC_ID_VORBIS && codec->extradata_size > 0)
        parser_ = av_vorbis_parse_init(codec->extradata, codec->extradata_size);
}

VorbisBlocks::~VorbisBlocks() { av_vorbis_parse_free(&parser_); }

int VorbisBlocks::after(const AVPacket* previous, const AVPacket* packet)
{
    if (!parser_ || !previous || !packet)
        return 0;
    // Resets the parser so that parsing previous alone sets the block that packet overlaps,
    // whatever was parsed before.
    av_vorbis_parse_reset(parser_);
    if (av_vorbis_parse_frame(parser_, previous->data, previous->size) < 0)
        return 0;
    return std::max(av_vorbis_parse_frame(parser_, packet->data, packet->size), 0);
}

ClipSound::ClipSound(const AVStream* stream, int frame)
    : stream_(stream), frame_(frame), firstPacketPrimes_(stream->codecpar->codec_id == AV_CODEC_ID_VORBIS)
{
}

void ClipSound::add(const AVPacket* packet)
{
    const Decoded length = decodedLength(stream_, packet, frame_);
    const Trim trim = trimOf(packet);
    decoded_ += length;
    // Keeps the first packet's length for endMicroseconds. For Vorbis that whole packet is lead
    // and is not looked at further.
    if (firstPacket_ < 0) {
        firstPacket_ = length.inMicroseconds(stream_->codecpar->sample_rate);
        if (firstPacketPrimes_) {
            lead_ += length;
            return;
        }
    }
    // A start trim adds the skipped part, at most the packet's length, to the lead, and the lead
    // goes on only if the whole packet was skipped. A discarded packet is all lead, and any other
    // packet ends the lead.
    if (leading_) {
        const int64_t whole = length.inMicroseconds(stream_->codecpar->sample_rate);
        if (trim.start > 0) {
            const int64_t skipped = av_rescale(trim.start, AV_TIME_BASE, stream_->codecpar->sample_rate);
            lead_ += Decoded{0, std::min(skipped, whole)};
            leading_ = skipped >= whole;
        } else if (packet->flags & AV_PKT_FLAG_DISCARD) {
            lead_ += length;
        } else {
            leading_ = false;
        }
    }
    // The padding of a frame of one size is what its duration leaves of it
    // (an edit list's end) or what its side data tells (an MP3 header's).
    const int frame = stream_->codecpar->frame_size;
    if (frame > 0 && stream_->codecpar->sample_rate > 0) {
        // For example, a frame of 1152 with an end trim of 500 plays 652 samples; a 600-sample
        // duration lowers that to 600, leaving 552 samples of padding.
        int64_t played = frame - std::min<int64_t>(trim.end, frame);
        if (packet->duration > 0)
            played = std::min(played, durationSamples(stream_, packet));
        lastPadding_ = frame - played;
    } else {
        // Without a fixed frame size, the end trim alone is the padding.
        lastPadding_ = trim.end;
    }
}

int64_t ClipSound::leadMicroseconds() const { return lead_.inMicroseconds(stream_->codecpar->sample_rate); }

int64_t ClipSound::endMicroseconds() const
{
    Decoded end = decoded_;
    end.samples -= lastPadding_;
    // The first packet's length is added back only when the last packet was padded.
    if (firstPacketPrimes_ && lastPadding_ > 0)
        end.microseconds += firstPacket_;
    return end.inMicroseconds(stream_->codecpar->sample_rate);
}

}  // namespace mediacore
