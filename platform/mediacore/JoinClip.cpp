/*
 * Reads a later clip's opening packets for a join and holds the rules that this read shares with
 * the later copy. ClipStreams maps the clip's video and audio to output indices.
 * ClipStart::leavesOut decides which packets are priming to drop. readClipStart applies that rule
 * while filling the caller's deque, until the first picture and sound times are known.
 * gridFrameRate decodes one packet when the container's ticks cannot hold its rate's period.
 */
#include "JoinClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mediacore {

int setPacketBytes(AVPacket* packet, const std::vector<uint8_t>& bytes)
{
    // The padding past the data is zeroed, as FFmpeg's readers may look past the end; the packet's
    // times, flags and side data are left as they were.
    AVBufferRef* buffer = av_buffer_alloc(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE);
    if (!buffer)
        return AVERROR(ENOMEM);
    std::memcpy(buffer->data, bytes.data(), bytes.size());
    std::memset(buffer->data + bytes.size(), 0, AV_INPUT_BUFFER_PADDING_SIZE);
    av_buffer_unref(&packet->buf);
    packet->buf = buffer;
    packet->data = buffer->data;
    packet->size = int(bytes.size());
    return 0;
}

// Video comes first, so with both streams video is output 0 and audio 1; audio alone is output 0.
ClipStreams::ClipStreams(const media::MediaInput& clip) : video(clip.video()), audio(clip.audio())
{
    if (video)
        streams.push_back(video);
    if (audio)
        streams.push_back(audio);
}

int ClipStreams::outputIndexOf(int inputIndex) const
{
    for (size_t i = 0; i < streams.size(); ++i) {
        if (streams[i]->index == inputIndex)
            return int(i);
    }
    return -1;
}

bool ClipStreams::endsBefore(const AVPacket* packet, int64_t time) const
{
    // Expects a packet of a joined stream, as outputIndexOf gives -1 for any other. Example: a
    // sound packet at 0 lasting 1024 ticks of 1/48000 ends at 21333 µs, which is before a first
    // picture at 33366 µs.
    const AVStream* stream = streams[size_t(outputIndexOf(packet->stream_index))];
    return time != AV_NOPTS_VALUE && packetTime(packet) != AV_NOPTS_VALUE
           && av_rescale_q(packetTime(packet) + packet->duration, stream->time_base, AV_TIME_BASE_Q) <= time;
}

bool ClipStart::leavesOut(const ClipStreams& streams, const AVPacket* packet) const
{
    if (!cutsPriming)
        return false;
    if (packet->flags & AV_PKT_FLAG_DISCARD)
        return true;
    // Pictures go only when marked discard; until `picture` is known, only discarded sound goes
    // too.
    const bool isPicture = packet->stream_index == streams.video->index;
    return !isPicture && picture != AV_NOPTS_VALUE
           && streams.endsBefore(packet, av_rescale_q(picture, streams.video->time_base, AV_TIME_BASE_Q));
}

AVRational gridFrameRate(media::MediaInput& clip, const AVPacket* packet)
{
    const AVRational guess = media::streamFrameRate(clip.format.get(), clip.video());
    // A period of whole ticks was measured, not guessed from rounded times.
    if (guess.num > 0 && av_div_q(av_inv_q(guess), clip.video()->time_base).den == 1)
        return guess;
    media::CodecContextPtr decoder = media::openDecoder(clip.video(), media::DecodeThreading::Single);
    // The decoder reads the rate from the headers as the packet goes in.
    if (!decoder || avcodec_send_packet(decoder.get(), packet) < 0)
        return guess;
    const AVRational coded = decoder->framerate;
    if (coded.num <= 0 || coded.den <= 0)
        return guess;
    // Example: a coded 30000/1001 against a guess of 30 differs by about 0.1%, so the coded rate
    // wins; a coded 60 against 30 keeps the guess.
    if (guess.num <= 0 || std::abs(av_q2d(coded) / av_q2d(guess) - 1) < 0.01)
        return coded;
    return guess;
}

int readClipStart(media::MediaInput& clip, const ClipStreams& streams, std::deque<media::PacketPtr>& pending,
                  ClipStart& start)
{
    // With reordered pictures the first shown is among the first decoded,
    // as many as a decoder holds back at most.
    static constexpr int kFirstPictures = 16;
    static constexpr size_t kMaxReadAhead = 1000;
    start.cutsPriming = streams.pictured();
    const auto isVideo = [&](const AVPacket* packet) {
        return streams.pictured() && packet->stream_index == streams.video->index;
    };
    // Until the first picture is known, only what the edit list hides.
    const auto read = [&](media::PacketPtr& packet) {
        for (;;) {
            packet = media::makePacket();
            if (!packet)
                return AVERROR(ENOMEM);
            const int ret = av_read_frame(clip.format.get(), packet.get());
            if (ret < 0)
                return ret;
            if (streams.outputIndexOf(packet->stream_index) >= 0 && !start.leavesOut(streams, packet.get()))
                return 0;
        }
    };
    int ret = 0;
    int pictures = 0;
    int64_t firstPicture = AV_NOPTS_VALUE;
    // Stops after 16 timed pictures, at the read-ahead cap, or on end of file or error, which ret
    // then carries to the second loop.
    while (streams.pictured() && pictures < kFirstPictures && pending.size() < kMaxReadAhead) {
        media::PacketPtr packet;
        if ((ret = read(packet)) < 0)
            break;
        const int64_t time = packetTime(packet.get());
        if (isVideo(packet.get()) && time != AV_NOPTS_VALUE) {
            ++pictures;
            if (firstPicture == AV_NOPTS_VALUE || time < firstPicture)
                firstPicture = time;
        }
        pending.push_back(std::move(packet));
    }
    start.picture = firstPicture;
    // Packets read before the first picture was known passed only the discard test; now sound
    // ending before that picture goes too.
    std::erase_if(pending, [&](const media::PacketPtr& p) { return start.leavesOut(streams, p.get()); });
    const auto firstSound = [&] {
        for (const media::PacketPtr& p : pending) {
            if (!isVideo(p.get()) && packetTime(p.get()) != AV_NOPTS_VALUE)
                return packetTime(p.get());
        }
        return int64_t(AV_NOPTS_VALUE);
    };
    start.sound = firstSound();
    // Without pictures the priming is kept: read on to the first packet
    // that is not all priming, so that its length is known.
    bool primingOnly = false;
    // When a pictured clip's first sound is already in pending, primingOnly stays false and this
    // loop does not run.
    while (ret >= 0 && streams.audio && (start.sound == AV_NOPTS_VALUE || primingOnly)
           && pending.size() < kMaxReadAhead) {
        media::PacketPtr packet;
        if ((ret = read(packet)) < 0)
            break;
        if (!isVideo(packet.get()) && packetTime(packet.get()) != AV_NOPTS_VALUE) {
            if (start.sound == AV_NOPTS_VALUE)
                start.sound = packetTime(packet.get());
            primingOnly = (packet->flags & AV_PKT_FLAG_DISCARD) != 0;
        }
        pending.push_back(std::move(packet));
    }
    // End of file is no failure: the packets read so far stay in pending.
    return ret == AVERROR_EOF ? 0 : std::min(ret, 0);
}

}  // namespace mediacore
