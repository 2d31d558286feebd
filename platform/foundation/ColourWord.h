#pragma once
// The engine's colour word: red in bits 24-31, green 16-23, blue 8-15, bits
// 0-7 zero. Its one home, below both the controls (HelpClass) and the record
// builders (jobs/), which may not include each other.
#include <QColor>
#include <cstdint>

// A colour without components (an invalid QColor) gives 0.
uint32_t colourWord(const QColor& color);
