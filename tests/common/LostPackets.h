#pragma once
// Broadcast recordings as an aerial leaves them: a small MPEG-TS with MPEG-2
// video and MP2 sound made by the ffmpeg command, of which a share of the
// 188-byte packets is lost, chosen by a seeded generator; and recordings
// joined end to end whose sound changes its rate and layout at the join.
// The same bytes every time; each file is made once per build, beside the
// other fixtures.
#include <QString>

namespace fixtures {

// A recording of `seconds` (160x120 25 fps MPEG-2, a stereo 48 kHz MP2 tone)
// that lost each packet with a chance of `lossPerMille` / 1000, drawn by
// std::mt19937 seeded with `seed`. Empty when it could not be made.
QString lostPacketsTs(int seconds, int lossPerMille, unsigned seed);

// Two recordings of 2 s joined byte for byte, the second timed on from the
// first: 160x120 25 fps MPEG-2 with MP2 sound, stereo at 48 kHz, then mono
// at 32 kHz.
QString soundChangesTs();

}  // namespace fixtures
