#pragma once
// The user's picture edits of one file, as the engine's setters and the
// player receive them. The picture steps (PictureSteps.h) turn them into
// filters; the engine's crop is not among them, since the player shows the
// whole picture and the edit window draws the crop over it.
#include "MediaRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

struct PictureSettings {
    // The user's rotation plus the stream's own, degrees clockwise, as the
    // app hands it over (any multiple of 90, not brought into 0-359); the
    // stream's part is taken off where it is applied. Unset: the stream's own.
    std::optional<int32_t> rotateAngle;
    bool hFlip = false;
    bool vFlip = false;
    int32_t brightness = 0;        // -255..255
    int32_t contrast = 0;          // -100..100
    int32_t saturation = 0;        // -100..100
    std::vector<int32_t> effects;  // ids of the effect table, in order; unknown ids do nothing
    std::vector<IMAGE_WATERMARK_PARAM> imageWatermarks;
    std::vector<TEXT_WATERMARK_PARAM> textWatermarks;
    DrawTextCallback drawText = nullptr;  // draws every text watermark
    std::optional<SUBTITLE_PARAM> subtitle;

    // The user's part of the rotation, clockwise degrees in {0, 90, 180, 270}.
    int userRotation(int streamRotation) const;
};

// Degrees brought into 0-359.
int normalisedDegrees(int64_t degrees);

}  // namespace media
