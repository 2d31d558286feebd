#pragma once
// What a decoder makes of a clip's sound packets once they are copied into a
// join. A clip's sound starts with its encoder's priming and ends with
// padding up to a whole frame; its file says how much (skip side data,
// packets marked discard, a last packet shorter than its frame) and a player
// leaves both out of the clip on its own. In a join every packet after the
// output's first plays whole, priming and padding alike, so each clip is
// placed by where its real sound starts and ends, with both counted.
#include "media/FFmpeg.h"

#include <deque>

extern "C" {
#include <libavcodec/vorbis_parser.h>
}

namespace mediacore {

// A length of decoded sound: whole frames and padding in samples, packet
// durations of codecs whose frames differ in size in microseconds.
struct Decoded {
    int64_t samples = 0;
    int64_t microseconds = 0;

    Decoded& operator+=(const Decoded& other)
    {
        samples += other.samples;
        microseconds += other.microseconds;
        return *this;
    }
    int64_t inMicroseconds(int sampleRate) const;
};

// What a decoder puts out for `packet` of `stream` in the middle of a stream:
// the whole frame of a codec whose frames have one size, else the packet's
// duration with the padding it asks a player to leave out. `frame` is the
// length a decoder was seen to put out (learnFrameLength), or 0: where the
// container's times are too coarse for a sample (a millisecond's), a
// duration that rounds whole frames of it is taken as those frames.
Decoded decodedLength(const AVStream* stream, const AVPacket* packet, int frame = 0);

// Whether the times of `stream` are too coarse to count its samples, and
// its codec tells no frame length of its own: then learnFrameLength tells
// the length of its frames.
bool coarseFrames(const AVStream* stream);

// The samples a fresh decoder puts out for each of the packets of `stream`
// among `packets`: the longest it put out more than once, or 0.
int learnFrameLength(const AVStream* stream, const std::deque<media::PacketPtr>& packets);

// Makes `packet` of `stream` play whole where the join puts it: a later
// clip's priming plays in a join, and so does an earlier clip's padding, so
// its skip side data loses them and its duration covers its whole frame. A
// player that honoured them mid-stream (Matroska's discard padding) would
// leave out sound that the join counts on. `keepPriming` keeps the priming
// of the output's first clip and `keepPadding` the padding of its last,
// where they begin and end the output as they did their clips.
void playWhole(const AVStream* stream, AVPacket* packet, bool keepPriming, bool keepPadding);

// Vorbis decodes each packet to the overlap of its block with the block
// before it, so a packet's length hangs on the packet before. A fresh
// decoder plays nothing of a stream's first packet, whose block only primes
// it: a clip's sound starts after it. In a join that first packet plays its
// overlap with the clip before, all priming.
class VorbisBlocks {
public:
    // Reads the block sizes from a Vorbis stream's headers; inactive for other codecs.
    explicit VorbisBlocks(const AVCodecParameters* codec);
    ~VorbisBlocks();
    VorbisBlocks(const VorbisBlocks&) = delete;
    VorbisBlocks& operator=(const VorbisBlocks&) = delete;

    bool active() const { return parser_ != nullptr; }
    // Samples `packet` decodes to right after `previous`; 0 when unknown.
    int after(const AVPacket* previous, const AVPacket* packet);

private:
    AVVorbisParseContext* parser_ = nullptr;
};

// A clip's sound as it is read, packet after packet.
class ClipSound {
public:
    // `frame` as for decodedLength.
    ClipSound(const AVStream* stream, int frame);
    void add(const AVPacket* packet);

    // Decoded from its first packet before its first real sample, in
    // microseconds: its priming.
    int64_t leadMicroseconds() const;
    // Decoded from its first packet to the end of its real sound, in
    // microseconds: its packets whole, less its last packet's padding.
    int64_t endMicroseconds() const;

private:
    const AVStream* stream_;
    int frame_;
    // Vorbis: the first packet primes the decoder; FFmpeg's Ogg reader
    // still counts it in the clip's times, and ends the clip that much early
    // where it trims the last packet to the last granule.
    bool firstPacketPrimes_ = false;
    int64_t firstPacket_ = -1;  // microseconds, once read
    bool leading_ = true;
    Decoded lead_;
    Decoded decoded_;
    int64_t lastPadding_ = 0;  // samples
};

}  // namespace mediacore
