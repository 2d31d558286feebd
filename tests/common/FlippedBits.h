#pragma once
// Files damaged as a failing disk or a bad transfer leaves them: bits
// flipped at random past the first bytes, the same ones for the same seed.
#include <QString>

namespace fixtures {

// `from` (a fixture) with `count` bits flipped after its first 64 bytes,
// drawn by std::mt19937 seeded with `seed`; written once beside it. Empty
// when it could not be made.
QString flippedBits(const QString& from, int count, unsigned seed);

// A fragmented MP4 as a live recorder writes it: 320x240 25 fps H.264 and
// AAC, 6 s (150 pictures), a fragment at each key picture, its moov empty.
QString fragmentedMp4();
inline constexpr int kFragmentedMp4Pictures = 150;
inline constexpr double kFragmentedMp4Seconds = 6.0;

}  // namespace fixtures
