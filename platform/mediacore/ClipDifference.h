#pragma once
// What keeps a clip from being joined to the first by stream copy, named
// with both values so that the refusal tells the truth: outputs of one
// target differ most often in their frame rate, which H.264's set-up
// carries, and that is what the user can change.
#include "MediaCore.h"
#include "media/MediaInput.h"

#include <string>
#include <vector>

namespace mediacore {

// Every way in which `other`, clip number `clip`, differs from `first` so
// that their streams cannot be copied one after the other, so that a user
// who converts again knows all that must change at once: the kinds of
// streams; then for the picture and the sound each holds, in turn, the
// codec, the frame size and pixel format or the sample rate and channels,
// the picture's shape shown (its sample aspect) and colour at one frame
// size, and the codec's set-up, named by the frame rate, the profile and
// level, the sound's bits per sample or as set-up alone, where nothing
// named before it tells why it differs; then the turn. Where the chroma
// samples sit differs in none of these: the join rewrites it
// (JoinSiting.h); nor does what a FLAC header tells of one clip alone
// (JoinFlac.h). Empty when nothing does.
std::vector<MEDIA_CLIP_DIFFERENCE> clipDifferences(const media::MediaInput& first, const media::MediaInput& other,
                                                   int clip);

// The difference in English, for the log: "clip 2 has 25 frames per
// second, the first 24".
std::string differenceText(const MEDIA_CLIP_DIFFERENCE& difference);

}  // namespace mediacore
