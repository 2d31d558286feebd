#pragma once
// Turning a job's settings and its input into concrete output streams: which
// encoder, size, rate, layout and bit rate each gets. A setting never given
// keeps the input's value where the output can hold it; a setting given that
// cannot be honoured makes the plan fail.
#include "ConvertJob.h"
#include "media/ChannelLayout.h"
#include "media/PictureColour.h"

#include <optional>

namespace mediacore {

struct VideoPlan {
    bool present = false;
    const AVCodec* encoder = nullptr;
    int width = 0;  // even
    int height = 0;
    bool sized = false;  // another size than the picture's own was asked for: square pixels
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVRational frameRate{25, 1};
    AVRational sampleAspect{1, 1};
    int64_t bitRate = 0;
    int streamRotation = 0;
    // What the written pictures' numbers mean (media::outputColour), told to
    // the encoder and the container.
    media::ColourTags colour;
    AVChromaLocation chromaLocation = AVCHROMA_LOC_UNSPECIFIED;
    // HDR kept: the light levels it was mastered for.
    std::optional<media::HdrLevels> hdrLevels;
};

struct AudioPlan {
    bool present = false;
    const AVCodec* encoder = nullptr;
    int sampleRate = 0;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    media::ChannelLayout channelLayout;
    int64_t bitRate = 0;
};

struct ConvertPlan {
    VideoPlan video;
    AudioPlan audio;
    int64_t rangeStart = 0;  // microseconds from the start of the input
    // Sound before the first picture, when that starts less than a picture
    // after the range (a container's start offset, a sound encoder's
    // priming): left out, so that picture and sound start together rather
    // than the picture being moved onto the output's frame grid. The output
    // begins at rangeStart + leadIn.
    int64_t leadIn = 0;
    // Microseconds from rangeStart + leadIn; 0 when unknown. Without a kept
    // range it is what the header says, a hint for progress only: a file may
    // hold more than its header tells.
    int64_t rangeDuration = 0;
    // Microseconds from the range's start beyond which nothing is written:
    // the kept range's length; 0 without one, when everything that decodes
    // is converted.
    int64_t lengthBound = 0;
};

// Fills `plan`; returns false with what was refused in `why` and why in
// `reason` (a MEDIACORE_REASON_*).
bool planConversion(const ConvertSettings& settings, const media::MediaInput& input, ConvertPlan& plan,
                    std::string& why, int32_t& reason);

}  // namespace mediacore
