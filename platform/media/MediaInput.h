#pragma once
// The demux/decode side shared by the engine and the player: opening a file,
// choosing its streams, reading the stream's own rotation and opening a
// decoder with the right threading.
#include "media/FFmpeg.h"

#include <atomic>
#include <string>

namespace media {

// An open input file with the streams we use. The interrupt flag, when given,
// makes blocking reads give up as soon as it is set; it must outlive the input.
struct MediaInput {
    InputFormatPtr format;
    int videoIndex = -1;  // -1 when there is no (real) video stream
    int audioIndex = -1;  // -1 when there is no audio stream

    AVStream* video() const { return videoIndex >= 0 ? format->streams[videoIndex] : nullptr; }
    AVStream* audio() const { return audioIndex >= 0 ? format->streams[audioIndex] : nullptr; }
    // Start of the file's timeline in microseconds (0 when unknown).
    int64_t startTime() const;
    // Duration in microseconds (0 when unknown).
    int64_t duration() const;
};

// How much opening a file reads to learn its streams.
enum class Probe {
    // Everything a decoder can tell: the engine, which sets up encoders from it.
    Full,
    // For mp4, mov and Matroska, when their header gives every stream's codec,
    // size or sample rate and channels, and the file's duration: the header
    // and, for Matroska, the first packets for the start time, nothing
    // decoded; the same streams, start, duration, rates and turn as Full.
    // Other files are probed in full. The read position is left anywhere:
    // the caller seeks before reading.
    Header,
};

// Opens and probes `path`. Fails (returns a negative AVERROR) when the file
// cannot be read as media or holds neither audio nor video. Anything but a
// regular file is refused before FFmpeg sees it (see regularFile).
int openInput(const std::string& path, MediaInput& input, const std::atomic<bool>* interrupt = nullptr,
              Probe probe = Probe::Full);

// The stream's own rotation, clockwise degrees in {0, 90, 180, 270}: what
// must be applied to show the picture upright.
int streamRotation(const AVStream* stream);

// Width and height as shown: swapped for 90 and 270 degrees.
void shownSize(const AVStream* stream, int& width, int& height);

// The stream's frame rate as a rational; {0, 1} when unknown.
AVRational streamFrameRate(AVFormatContext* format, AVStream* stream);

// One picture at that rate in the stream's time base; 1 when the rate is unknown.
int64_t streamPictureStep(AVFormatContext* format, AVStream* stream);

// How a decoder is threaded: frame threads for throughput in whole-file work,
// slice threads when the first picture is wanted at once (snapshots), or one
// thread for a single picture wanted soonest: no threads to start, and no
// other pictures decoded beside it competing for the cores.
enum class DecodeThreading { Throughput, FirstFrame, Single };

// Opens a decoder for `stream`. Returns null when there is none or it fails.
// `threads` 0 lets the decoder take one per core.
CodecContextPtr openDecoder(const AVStream* stream, DecodeThreading threading, int threads = 0);

// One decode step: sends `packet` (null to drain) and hands every frame the
// decoder gives back to `onFrame(AVFrame*)`, which returns < 0 to stop.
// EAGAIN and EOF are normal flow; a damaged packet is logged and skipped, as
// a player would, so one bad packet does not end the whole file.
template <typename OnFrame>
int decodePacket(AVCodecContext* decoder, const AVPacket* packet, AVFrame* frame, OnFrame&& onFrame)
{
    int ret = avcodec_send_packet(decoder, packet);
    if (ret < 0 && ret != AVERROR_EOF && ret != AVERROR(EAGAIN)) {
        logError(ret, "decode packet");
        if (packet)
            return 0;
    }
    for (;;) {
        ret = avcodec_receive_frame(decoder, frame);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0) {
            logError(ret, "receive decoded frame");
            return packet ? 0 : ret;
        }
        ret = onFrame(frame);
        av_frame_unref(frame);
        if (ret < 0)
            return ret;
    }
}

// Reads the packets of stream `index` and decodes them, handing every picture
// to `keep(AVFrame*)`, which returns AVERROR_EOF once it has what it wants.
// Bounded, so that a damaged file cannot make us read forever: after at most
// `maxPackets` packets of the stream, or at the end of the file, the decoder
// gives what it still holds. Returns < 0 only when memory runs out.
template <typename Keep>
int readUntilPicture(AVFormatContext* format, int index, AVCodecContext* decoder, int maxPackets, Keep&& keep)
{
    PacketPtr packet = makePacket();
    FramePtr frame = makeFrame();
    if (!packet || !frame)
        return AVERROR(ENOMEM);
    for (int packets = 0; packets < maxPackets;) {
        if (av_read_frame(format, packet.get()) < 0)
            break;
        int ret = 0;
        if (packet->stream_index == index) {
            ++packets;
            ret = decodePacket(decoder, packet.get(), frame.get(), keep);
        }
        av_packet_unref(packet.get());
        if (ret == AVERROR_EOF)
            return 0;
    }
    decodePacket(decoder, nullptr, frame.get(), keep);
    return 0;
}

}  // namespace media
