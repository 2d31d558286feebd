#pragma once
// How long a converted file runs and how big it is estimated to be: what a
// trim keeps of the file, in the unit the caller counts in, and the target
// size that follows from it. Every estimate of a listed file comes from here,
// so the row shows the same size whichever setting or edit changed last.
#include "model/SimpleData.h"

// What a trim keeps of a file `duration` long: the range itself, or, cut
// out, what lies around it.
template <typename Time>
constexpr Time keptLength(Time duration, Time rangeLength, bool cutsOut)
{
    return cutsOut ? duration - rangeLength : rangeLength;
}

// Seconds the conversion of `entry` writes; a stop of 0 keeps the whole file.
double keptSeconds(const SimpleData& entry);

// Whether the conversion of `entry` writes a picture: the source has one and
// the target's format holds it (an mp3 holds sound only).
bool outputHoldsPicture(const SimpleData& entry);

// Kilobytes of the kept length at the target's video and audio rates
// (kbit/s), each counted only for a stream the output holds: the video rate
// where it holds a picture, the audio rate where the source has sound.
double estimatedSize(const SimpleData& entry);
