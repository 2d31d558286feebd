#pragma once
// The user's picture edits of one file, as the engine's setters and the
// player receive them. The picture pipeline turns them into filter steps
// inside the video chain (see appendPictureSteps).
#include "MediaCore.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

struct PictureSettings {
    // The user's rotation plus the stream's own, degrees clockwise, as the
    // app hands it over; the stream's part is taken off where it is applied.
    std::optional<int32_t> rotateAngle;
    bool hFlip = false;
    bool vFlip = false;
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t saturation = 0;
    std::vector<int32_t> effects;
    std::optional<RECT> crop;  // margins cut from each edge of the rotated picture
    std::vector<IMAGE_WATERMARK_PARAM> imageWatermarks;
    std::vector<TEXT_WATERMARK_PARAM> textWatermarks;
    DrawTextCallback drawText = nullptr;
    std::optional<SUBTITLE_PARAM> subtitle;

    // True when the settings change nothing in a picture whose stream is
    // turned by `streamRotation` degrees.
    bool isNeutral(int streamRotation) const;
};

}  // namespace media
