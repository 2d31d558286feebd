#pragma once
// Sound of many channels in a WAV that names none of them (no channel mask),
// as multitrack recorders write it; and sound whose channels have places
// (5.1, 7.1), each a tone of its own.
#include <QList>
#include <QString>
#include <QStringList>

namespace fixtures {

// 0.5 s of `channels` channels of 16-bit sound at 48 kHz, each a tone, in a
// WAV without a channel mask. Empty when it could not be made.
QString unplacedChannelsWav(int channels);

// How a WAV of many channels tells their places.
enum class ChannelMask {
    none,        // no mask at all
    lowestBits,  // the mask's lowest bits, one a channel, as writers that know
                 // no places fill it (FFmpeg's amerge): FL+FR+FC+...+BC+SL for
                 // ten, a side without its pair. Past 18 channels the bits name
                 // no places and readers take the file as having no mask.
};
// 0.2 s of `channels` channels of 16-bit sound at 8 kHz, a tone, in a WAV
// with `mask`: small enough to make and convert at every count up to 64.
QString shortChannelsWav(int channels, ChannelMask mask);

// 1 s of `channels` channels of 16-bit sound at 8 kHz in a WAV without a
// mask, all silent but `channel` (from 0), which sounds kCentreTone at
// -15.1 dB.
QString oneChannelSounding(int channels, int channel);

// One channel of placedTones: a tone of `frequency` Hz and peak `amplitude`
// (of full scale), or silence (frequency 0).
struct ChannelTone {
    int frequency = 0;
    double amplitude = 0;
};
// 1 s of sound of `layout` ("7.1", "5.1(side)") at 48 kHz, its channels in
// that layout's order given by `tones` (as many as the layout has), coded by
// the ffmpeg command's `codec` options into a file of `extension`. Empty
// when it could not be made.
QString placedTones(const QString& layout, const QList<ChannelTone>& tones, const QString& extension,
                    const QStringList& codec);

// Sound of `layout` (of `channels` channels, the first three FL, FR, FC) as
// a film's: the fronts and the centre each a tone of its own, quiet enough
// that no mix reaches full scale, the other channels silent.
inline constexpr int kLeftTone = 1000;   // FL, -21.1 dB
inline constexpr int kRightTone = 2500;  // FR, -21.1 dB
inline constexpr int kCentreTone = 400;  // FC, -15.1 dB
QString frontsAndCentre(const QString& layout, int channels, const QString& extension, const QStringList& codec);

}  // namespace fixtures
