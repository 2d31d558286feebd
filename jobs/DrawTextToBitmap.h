#pragma once
// The text renderer handed to the engine (and to the preview player) for
// text watermarks: draws the record's text into the caller's frame-sized
// buffer of premultiplied blue, green, red, alpha bytes, over what it holds.
#include "MediaCore.h"

#include <cstdint>

// Safe on any thread: it reads only its arguments and the font system.
void DrawTextToBitmap(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param);
