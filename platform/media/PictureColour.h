#pragma once
// What the numbers of a picture mean: its matrix, primaries, transfer and
// range, as a file tags them. One set of rules for the engine and the player:
// tags a file leaves out are taken as players take them, a screen shows HDR
// mapped to SDR, and an output is tagged for what it holds, holding only what
// its codec and container can tell a player (ColourSteps.h builds the steps).
#include "media/FFmpeg.h"

extern "C" {
#include <libavutil/mastering_display_metadata.h>
}

#include <optional>

namespace media {

struct ColourTags {
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    bool operator==(const ColourTags&) const = default;
};

ColourTags colourOf(const AVFrame& frame);
ColourTags colourOf(const AVCodecParameters& parameters);

// Every unknown tag of pictures `height` lines high in `format` as players
// take it: bt601 (SMPTE 170M) below 720 lines, bt709 from 720 on; the range
// full for the JPEG formats, else limited; primaries and transfer those that
// go with the matrix.
ColourTags completedColour(ColourTags tags, int height, AVPixelFormat format);

// The matrix players take for pictures `height` lines high.
AVColorSpace usualMatrix(int height);

// HDR: a PQ or HLG transfer.
bool isHdr(const ColourTags& tags);

// What a screen shows of pictures of `source` (completed): SDR as it is, HDR
// mapped to bt709 SDR.
ColourTags shownColour(const ColourTags& source);

// The light levels an HDR stream was mastered for, as its container or its
// pictures give them.
struct HdrLevels {
    std::optional<AVMasteringDisplayMetadata> mastering;
    std::optional<AVContentLightMetadata> lightLevel;
};

// The container's levels, else those of `frame` (may be null).
HdrLevels hdrLevelsOf(const AVStream* stream, const AVFrame* frame);

// The brightest light the pictures hold, in nits: the content's level, else
// the mastering display's peak, else 1000 (a usual master).
double hdrPeakNits(const HdrLevels& levels);

// What an output can tell a player about its colour, through its codec's
// own stream or its container.
struct ColourCarriage {
    bool tags = false;       // matrix, primaries and transfer
    bool fullRange = false;  // a full range, told apart from a limited one
    bool jpeg = false;       // the codec's pictures are always full-range bt601 (JPEG)
};

ColourCarriage colourCarriage(AVCodecID codec, const AVOutputFormat* format);

// The colour an output of `height` lines is written in, from its source's
// (completed) `source` colour `sourceHeight` lines high:
// - HDR is kept where `keepsHdr` (a deep format the output can tag), else
//   mapped to bt709 SDR;
// - the matrix is the source's, except where the output cannot tell it
//   (players then take the usual matrix for its size) and where the size
//   crosses between SD and HD: the pictures then take the usual matrix of
//   their new size, so that they show right also where the tags are not
//   read, as players do with untagged files;
// - a full range is kept where the output can tell it, else made limited;
// - primaries and transfer stay the source's (after any tone mapping).
ColourTags outputColour(const ColourTags& source, int sourceHeight, int height, const ColourCarriage& carriage,
                        bool keepsHdr);

// Whether a codec can keep HDR in a deep format (HEVC, VP9 profile 2, ProRes, AV1).
bool codecKeepsHdr(AVCodecID codec);

}  // namespace media
