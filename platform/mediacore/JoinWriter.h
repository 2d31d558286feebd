#pragma once
// The writer of a join by stream copy. Where each of its rules lives:
// - which clips may follow one another: ClipDifference.h, before any is written;
// - reading a clip: which of its streams are joined, whether it has pictures,
//   where a later clip starts and the priming it leaves out: JoinClip.h;
// - the run, each clip read in turn and its packets written in order:
//   JoinRun.cpp;
// - where a clip's packets go (a later clip's picture seam, Vorbis overlap
//   and sound seam, each packet's output times, the sound held back at a
//   clip's end): JoinPlacing.cpp, the seams' arithmetic in JoinSeams.h;
// - what a sound packet decodes to: JoinSound.h; the pictures' chroma
//   siting: JoinSiting.h; FLAC's frames and header: JoinFlac.h.
#include "JoinClip.h"
#include "JoinFlac.h"
#include "JoinJob.h"
#include "JoinSeams.h"
#include "JoinSiting.h"
#include "JoinSound.h"
#include "OutputFile.h"
#include "TagsAndCover.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace mediacore {

// Where one clip's streams go in the output: ticks added to its packets'
// times once they are in each output stream's time base.
struct Placement {
    int64_t pictureOffset = 0;
    int64_t soundOffset = 0;
    // The clip's own sound before this time (its ticks) is left out.
    int64_t soundFrom = AV_NOPTS_VALUE;
};

// The clip being copied, as the writer knows it: made fresh for each clip
// (JoinWriter::startClip), read as its packets are placed, and done with
// once its end has told the next clip where to go (JoinWriter::clipEnded).
struct ClipState {
    ClipState(media::MediaInput& clip, bool isFirst, bool isLast, size_t outputStreams)
        : input(clip), streams(clip), first(isFirst), last(isLast), lastDts(outputStreams, AV_NOPTS_VALUE)
    {
    }

    media::MediaInput& input;
    const ClipStreams streams;
    const bool first;  // the output's first clip
    const bool last;   // its last
    ClipStart start;   // a later clip's, with the priming it leaves out
    Placement place;
    std::vector<int64_t> lastDts;  // per output stream, in its time base: the clip's own

    // Its pictures as placed, in the output's ticks.
    int64_t firstPicture = AV_NOPTS_VALUE;
    int64_t lastPicture = AV_NOPTS_VALUE;  // its latest shown so far
    int64_t lastDuration = 0;
    int64_t pictureEnd = AV_NOPTS_VALUE;  // microseconds: where its pictures so far end
    // Tells its pictures as sited like the first clip's; null when they are,
    // or their codec tells no siting in its stream.
    std::unique_ptr<SitingRewrite> siting;

    // Its sound as read, where its first packet and its first real sample
    // belong (microseconds of the output, as soundEndMicroseconds counts
    // them): each counted from where the clip belongs, never from where a
    // seam put it, so that no error adds up.
    std::optional<ClipSound> sound;
    int64_t soundBelongs = AV_NOPTS_VALUE;
    int64_t soundStart = AV_NOPTS_VALUE;
    // The length its first sound packet decodes to in the join, in its
    // ticks (0 when its own): a Vorbis packet's hangs on the one before.
    int64_t firstSoundDuration = 0;
};

class JoinWriter {
public:
    JoinWriter(JoinSettings& settings, JobControl& control) : settings_(settings), control_(control) {}
    int run();

private:
    // The run (JoinRun.cpp).
    int openOutput();
    int copyClip(media::MediaInput& input);
    // Makes the clip's state; `pending` receives the packets read ahead.
    int startClip(media::MediaInput& input, std::deque<media::PacketPtr>& pending);
    // Reads the first packets of the clip's joined streams into `pending`.
    int readAhead(std::deque<media::PacketPtr>& pending);
    int mux(AVPacket* packet);

    // Where a clip's packets go (JoinPlacing.cpp). A later clip's seams, in
    // order, `pending` holding its first packets as read: its pictures on
    // the grid, or its sound after the real sound before it, then its sound
    // in whole packets, writing or dropping the sound held back before it.
    int placeLaterClip(const std::deque<media::PacketPtr>& pending);
    // The picture seam: false when the clip has no picture to place. Tells
    // where its first sound belongs, as far after its first picture as in the clip.
    bool placePictures(int64_t& soundBelongs);
    // Where the first sound of a clip of sound alone belongs: where the real
    // sound before it ends, less its own priming or its Vorbis overlap.
    int64_t soundAfterSound(const std::deque<media::PacketPtr>& pending);
    // The sound seam, the clip's first sound belonging at `belongs`;
    // `onGrid` when the picture seam placed its pictures.
    int placeSound(int64_t belongs, bool onGrid);
    // Gives `packet` its output stream and times.
    void placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset);
    int copyPacket(media::PacketPtr& packet);
    // Writes the held sound that no longer reaches past the clip's pictures;
    // what does waits for the next clip to choose its seam.
    int releaseHeld();
    int writeHeld(size_t count);
    void clipEnded();

    bool isSound(size_t outputIndex) const { return int(outputIndex) == soundIndex_; }
    AVStream* outputStream(size_t outputIndex) const { return output_.context()->streams[outputIndex]; }
    int sampleRate() const { return outputStream(size_t(soundIndex_))->codecpar->sample_rate; }
    int64_t decodedMicroseconds(const AVPacket* packet) const;
    // Where the decoded sound written so far ends, in microseconds and in
    // the output's ticks: counted in decoded frames, since the packets' own
    // times may be rounded (a Matroska source's milliseconds).
    int64_t soundEndMicroseconds() const;
    int64_t soundEndTicks() const;
    bool stopped() const { return control_.stopRequested.load(std::memory_order_relaxed); }

    JoinSettings& settings_;
    JobControl& control_;
    OutputFile output_;
    TagsAndCover tagsAndCover_;     // what the clips all say of their content
    std::vector<int64_t> lastDts_;  // per output stream, in its time base
    int64_t end_ = 0;               // end of what was written, microseconds
    int clipsStarted_ = 0;
    int64_t total_ = 0;  // sum of the clips' durations, microseconds
    int64_t packets_ = 0;
    std::optional<ClipState> clip_;  // the clip being copied

    // Pictures, in the output's ticks.
    int videoIndex_ = -1;
    std::optional<PictureGrid> grid_;

    // Sound. A decoder plays each packet's whole frame, also the last one of
    // a clip, whose timeline ends inside it; so the packets that reach past
    // a clip's pictures (the last few of a clip of sound alone, its padding
    // among them) are held back until the next clip chooses its seam.
    int soundIndex_ = -1;
    std::deque<media::PacketPtr> held_;    // output times
    int64_t soundStart_ = AV_NOPTS_VALUE;  // output ticks: the first sound packet written
    Decoded soundWritten_;                 // decoded from it on, with any wait before a clip's sound
    // Clips of sound alone follow one another's real sound: where the next
    // clip's first real sample belongs (microseconds of the output).
    int64_t nextSoundBelongs_ = AV_NOPTS_VALUE;
    std::optional<VorbisBlocks> vorbis_;
    int soundFrame_ = 0;  // samples a decoder puts out per packet, where times cannot count them
    std::optional<FlacFrames> flac_;  // FLAC's frames numbered anew (JoinFlac.h)
};

}  // namespace mediacore
