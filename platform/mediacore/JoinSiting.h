#pragma once
// Where the chroma samples of joined pictures sit. Outputs of one target
// differ in it as their sources did (MPEG-1 centres them, DV and camera
// MPEG-2 put them top left, most others left), each having been encoded
// afresh: a join takes the first clip's siting for every clip, which moves
// another clip's colours by half a chroma sample at most. A codec that tells
// the siting in its own stream (H.264's and HEVC's stream information) has
// it rewritten in the later clips' set-up and packets, so that the joined
// stream tells one siting throughout.
#include "media/FFmpeg.h"

#include <memory>

struct AVBSFContext;

namespace mediacore {

// The siting that pictures of `codec` are read with: left, as MPEG puts it,
// where none is told.
AVChromaLocation chromaSiting(const AVCodecParameters* codec);

// Whether the codec set-ups `first` and `other` are alike but for the
// siting they tell (and an encoder's notes beside it, which tell nothing of
// how to decode): compared as both tell the first's siting.
bool sameSetUpButSiting(const AVCodecParameters* first, const AVCodecParameters* other);

// Rewrites the siting that a clip's own stream tells.
class SitingRewrite {
public:
    // For pictures of `codec` to be told as sited `siting`; null when the
    // codec tells no siting in its stream, or when its set-up cannot be read.
    static std::unique_ptr<SitingRewrite> create(const AVCodecParameters* codec, AVChromaLocation siting);
    ~SitingRewrite();
    SitingRewrite(const SitingRewrite&) = delete;
    SitingRewrite& operator=(const SitingRewrite&) = delete;

    // The set-up as rewritten, its units framed by start codes.
    const AVCodecParameters* parameters() const;
    // Rewrites `packet` in place where it carries stream information, in the
    // framing it came in; a negative AVERROR when it cannot be read.
    int rewrite(AVPacket* packet);

private:
    SitingRewrite(AVBSFContext* filter, int lengthSize) : filter_(filter), lengthSize_(lengthSize) {}
    // Frames the units of `packet` by lengths again, as the clip's were.
    int frameByLengths(AVPacket* packet) const;

    AVBSFContext* filter_;
    int lengthSize_;  // bytes of each unit's length in the clip's packets; 0 for start codes
};

}  // namespace mediacore
