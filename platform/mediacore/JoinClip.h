#pragma once
// Reading a clip for a join: which of its streams are joined (and so
// whether it has pictures), its pictures' frame rate, where a later clip
// starts, and the rule of the sound's priming a later clip with pictures
// leaves out (ClipStart::leavesOut), which both its reads follow: the
// read of its start here and the copy of the rest (JoinRun.cpp).
#include "media/FFmpeg.h"
#include "media/MediaInput.h"

#include <deque>
#include <vector>

namespace mediacore {

// A packet's presentation time, or its decode time where it has none (AVI
// stores no other), in its stream's ticks; AV_NOPTS_VALUE when it has neither.
inline int64_t packetTime(const AVPacket* packet) { return packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts; }

// Gives `packet` `bytes` for its data, in a buffer of its own.
int setPacketBytes(AVPacket* packet, const std::vector<uint8_t>& bytes);

// A clip's joined streams, in the order of the output's: its video, then its audio.
struct ClipStreams {
    explicit ClipStreams(const media::MediaInput& clip);

    std::vector<AVStream*> streams;
    AVStream* video = nullptr;  // borrowed from the clip, as the others
    AVStream* audio = nullptr;

    // Whether the clip has pictures; every clip of a join holds the same
    // kinds of streams as the first (ClipDifference.h).
    bool pictured() const { return video != nullptr; }

    // The output stream of a packet of input stream `inputIndex`; -1 for one not joined.
    int outputIndexOf(int inputIndex) const;
    // Whether `packet` ends by its own times at or before `time`
    // (microseconds; never when unknown).
    bool endsBefore(const AVPacket* packet, int64_t time) const;
};

// Where a later clip starts: its first picture and first sound that plays,
// in their streams' own ticks (AV_NOPTS_VALUE for a stream it lacks); the
// first clip's is left as it is, starting where the clip does.
struct ClipStart {
    int64_t picture = AV_NOPTS_VALUE;
    int64_t sound = AV_NOPTS_VALUE;
    // A later clip with pictures leaves out its sound's priming, which would
    // play as a gap in sound and picture at every join: what its edit list
    // hides (packets marked discard) and sound that ends before its first
    // picture (a container without edit lists keeps the priming there). The
    // first clip keeps it before its time 0, where the output's edit list
    // hides it again; a later clip of sound alone keeps it, as its first
    // frames decode from it, and its seam counts it.
    bool cutsPriming = false;

    // Whether `packet`, of one of `streams`, is priming the clip leaves out;
    // sound before the first picture once that is known.
    bool leavesOut(const ClipStreams& streams, const AVPacket* packet) const;
};

// The frame rate of the joined pictures' grid: the container's, unless its
// ticks cannot hold that rate's period, as milliseconds cannot hold 29.97's
// (a container guesses 30 there); then the one the clip's own coding states
// (H.264's timing, an MPEG-2 sequence header), read from its first picture
// `packet`, where it refines the guess.
AVRational gridFrameRate(media::MediaInput& clip, const AVPacket* packet);

// Reads a later clip from its start until its first picture and its first
// sound that plays are known, into `pending`, leaving out the priming that
// `start` tells it leaves out. Sound alone is read up to its first packet
// not marked discard. Returns a negative AVERROR when reading fails.
int readClipStart(media::MediaInput& clip, const ClipStreams& streams, std::deque<media::PacketPtr>& pending,
                  ClipStart& start);

}  // namespace mediacore
