#pragma once
// libMediaCore: the converter's media engine, reached by the app only through
// this C interface. The records below are fixed layouts shared with the movie
// player.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MEDIACORE_API __attribute__((visibility("default")))

// A rectangle of four signed 32-bit integers: crop margins (pixels cut from
// each edge) or a rectangle in video pixels inside the watermark records.
typedef struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} RECT;

#ifdef __cplusplus
}  // extern "C"
static_assert(sizeof(RECT) == 16, "RECT is 16 bytes");
#endif
