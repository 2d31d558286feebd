#pragma once
// How long a converted file runs: what a trim keeps of the file, in the unit
// the caller counts in.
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
