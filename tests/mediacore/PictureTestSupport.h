#pragma once
// Conversions with picture edits, written losslessly (FFV1 in Matroska) so
// that the ffmpeg command's decoding of the output shows the pipeline's own
// pixels.
#include "EngineTestSupport.h"

#include <functional>

// Converts `input` to `output` (.mkv) with FFV1 after `edit` has given the
// job its picture edits; returns Start's result.
int32_t convertLossless(const QString& input, const QString& output,
                        const std::function<void(MediaConvertHandle)>& edit);

// How far two colours are apart: the largest difference of a channel.
int colourDistance(const std::array<int, 3>& a, const std::array<int, 3>& b);

// Mean absolute difference of two equally long byte strings.
double meanDifference(const QByteArray& a, const QByteArray& b);

inline constexpr std::array<int, 3> kRed{255, 0, 0};
inline constexpr std::array<int, 3> kGreen{0, 255, 0};
inline constexpr std::array<int, 3> kBlue{0, 0, 255};
inline constexpr std::array<int, 3> kWhite{255, 255, 255};
inline constexpr std::array<int, 3> kGrey{128, 128, 128};
inline constexpr std::array<int, 3> kMagenta{255, 0, 255};
