#pragma once
// The writer of a join by stream copy (JoinRun.cpp): each clip read in turn,
// its packets placed after the clip before (JoinPlacing.cpp).
#include "JoinClip.h"
#include "JoinFlac.h"
#include "JoinJob.h"
#include "JoinSeams.h"
#include "JoinSiting.h"
#include "JoinSound.h"
#include "OutputFile.h"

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

class JoinWriter {
public:
    JoinWriter(JoinSettings& settings, JobControl& control) : settings_(settings), control_(control) {}
    int run();

private:
    int openOutput();
    int copyClip(media::MediaInput& clip);
    // Reads the first packets of the clip's joined streams into `pending`.
    int readAhead(media::MediaInput& clip, const ClipStreams& streams, std::deque<media::PacketPtr>& pending);
    // Where a later clip goes; writes or drops the sound held back before it.
    // `pending` holds its first packets, as read.
    int placeLaterClip(const ClipStreams& streams, const std::deque<media::PacketPtr>& pending, const ClipStart& start,
                       Placement& place);
    // Gives `packet` its output stream and times.
    void placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset);
    int copyPacket(media::PacketPtr& packet, const ClipStreams& streams, const Placement& place);
    // Writes the held sound that no longer reaches past the clip's pictures;
    // what does waits for the next clip to choose its seam.
    int releaseHeld();
    int writeHeld(size_t count);
    int mux(AVPacket* packet);
    void clipEnded(const ClipStreams& streams);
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
    std::vector<int64_t> lastDts_;      // per output stream, in its time base
    std::vector<int64_t> clipLastDts_;  // the same within the current clip only
    int64_t end_ = 0;                   // end of what was written, microseconds
    int clipsStarted_ = 0;
    bool lastClip_ = false;  // the clip being copied is the last
    int64_t total_ = 0;      // sum of the clips' durations, microseconds
    int64_t packets_ = 0;

    // Pictures, in the output's ticks.
    int videoIndex_ = -1;
    std::optional<PictureGrid> grid_;
    int64_t clipFirstPicture_ = AV_NOPTS_VALUE;  // the current clip's, as placed
    int64_t clipLastPicture_ = AV_NOPTS_VALUE;   // its latest shown so far
    int64_t clipLastDuration_ = 0;
    int64_t clipPictureEnd_ = AV_NOPTS_VALUE;  // microseconds: where its pictures so far end
    // Tells the current clip's pictures as sited like the first clip's; null
    // when they are, or their codec tells no siting in its stream.
    std::unique_ptr<SitingRewrite> siting_;

    // Sound. A decoder plays each packet's whole frame, also the last one of
    // a clip, whose timeline ends inside it; so the packets that reach past
    // a clip's pictures (the last few of a clip of sound alone, its padding
    // among them) are held back until the next clip chooses its seam.
    int soundIndex_ = -1;
    std::deque<media::PacketPtr> held_;    // output times
    int64_t soundStart_ = AV_NOPTS_VALUE;  // output ticks: the first sound packet written
    Decoded soundWritten_;                 // decoded from it on, with any wait before a clip's sound
    // Clips of sound alone follow one another's real sound: the current
    // clip's sound as read, where its first packet and its first real
    // sample belong (microseconds of the output, as soundEndMicroseconds
    // counts them), and where the next clip's first real sample belongs.
    // Each is counted from where the clip belongs, never from where a seam
    // put it, so that no error adds up.
    std::optional<ClipSound> clipSound_;
    int64_t clipSoundBelongs_ = AV_NOPTS_VALUE;
    int64_t clipSoundStart_ = AV_NOPTS_VALUE;
    int64_t nextSoundBelongs_ = AV_NOPTS_VALUE;
    std::optional<VorbisBlocks> vorbis_;
    int soundFrame_ = 0;  // samples a decoder puts out per packet, where times cannot count them
    std::optional<FlacFrames> flac_;  // FLAC's frames numbered anew (JoinFlac.h)
    // The length a later clip's first sound packet decodes to in the join,
    // in its ticks (0 when its own): a Vorbis packet's hangs on the one before.
    int64_t firstSoundDuration_ = 0;
};

}  // namespace mediacore
