#pragma once
// The leading-number value of a text, as the platform's string conversions
// read it: leading white space is skipped, then an optional sign and as many
// digits (and, for doubles, a fraction and exponent) as follow. A text
// without a leading number reads as 0: "1280x720" is 1280, "2(Stereo)" is 2.
#include <QString>
#include <cstdint>

double leadingDouble(const QString& text);
int32_t leadingInt(const QString& text);
