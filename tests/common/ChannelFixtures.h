#pragma once
// Sound of many channels in a WAV that names none of them (no channel mask),
// as multitrack recorders write it.
#include <QString>

namespace fixtures {

// 0.5 s of `channels` channels of 16-bit sound at 48 kHz, each a tone, in a
// WAV without a channel mask. Empty when it could not be made.
QString unplacedChannelsWav(int channels);

}  // namespace fixtures
