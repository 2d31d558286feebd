#pragma once
// Files that say they hold a picture stream whose pictures never show: its
// parameter sets gone, an edit list that shows none of its samples, blocks
// whose lacing was damaged. Each is made by the ffmpeg command (one encoder
// thread and bit-exact muxing, so the same bytes on every machine: 320x240
// at 25 fps with a 440 Hz tone, 4 s), then patched where the damage lies;
// the sound is left whole.
#include <QString>

namespace fixtures {

enum class PictureDamage {
    HevcParameterSetsGone,  // MP4 HEVC: hvcC's count of parameter set arrays (its byte 22) set to 0
    EditListPastTheEnd,     // MP4 H.264: the video edit starts one media length past the end
    EditListFarPastTheEnd,  // ... starts at 0x7ffffff0
    EditListOnlyEmpty,      // ... is an empty edit (media time -1) over the whole movie
    EditListOfNoLength,     // ... lasts 0
    EditListVeryNegative,   // ... starts at -0x7ffffff0
    MatroskaLacing,         // Matroska H.264: every video block's flags say Xiph lacing
};

struct DamagedPictures {
    const char* label = "";
    QString clean;    // as the ffmpeg command wrote it
    QString damaged;  // the same patched; empty when the patch found nothing to patch
};

DamagedPictures damagedPictures(PictureDamage damage);

// Every kind above, in order.
inline constexpr PictureDamage kPictureDamages[] = {
    PictureDamage::HevcParameterSetsGone, PictureDamage::EditListPastTheEnd, PictureDamage::EditListFarPastTheEnd,
    PictureDamage::EditListOnlyEmpty,     PictureDamage::EditListOfNoLength, PictureDamage::EditListVeryNegative,
    PictureDamage::MatroskaLacing,
};

}  // namespace fixtures
