#pragma once
// The text renderer handed to the engine (and to the preview player) for
// text watermarks: draws the record's text into the caller's frame-sized
// buffer of premultiplied blue, green, red, alpha bytes, over what it holds.
#include "MediaCore.h"

#include <QColor>
#include <cstdint>

// Safe on any thread: it reads only its arguments and the font system.
void DrawTextToBitmap(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param);

// The colour a record's text is drawn in: the colour word's red, green and
// blue with the opacity of `transparence` percent (kept to 0..100).
QColor watermarkTextColour(uint32_t word, int32_t transparence);
// The colour word a record's text gets: the chosen colour's, or white's when
// none is chosen, as the overlay draws it.
uint32_t textColourWord(const QColor& colour);
