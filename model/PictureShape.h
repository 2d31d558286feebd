#pragma once
// The picture's turn and its size, for every layer that measures on the
// picture as the user's rotation shows it: the edit window's tools and
// overlays, the records the preview and the engine take, the frame size the
// conversion writes. Rectangles on the picture are y-up (y is the distance
// from the bottom edge); the engine's rectangles run top-down.
#include "model/FileData.h"

#include "MediaRecords.h"

#include <QRectF>
#include <QSizeF>
#include <cstdint>

namespace pictureshape {

// Any whole-turn multiple brought into 0..359: -90 gives 270, 450 gives 90.
int32_t normalisedAngle(int32_t degrees);
// True for a turn that stands the picture on its side (90, 270, -90, 450, ...).
bool isOnItsSide(int32_t degrees);
// `size` as it stands after turning it by `degrees`: swapped on its side.
QSizeF turnedSize(const QSizeF& size, int32_t degrees);
// The picture of `source` (as probed, the stream's own turn applied) turned
// by the user's `degrees`: what crops and watermarks are measured on.
QSizeF turnedSize(const FileData& source, int32_t degrees);

// The y-up flip: the top and bottom edges of the y-up rectangle `up`,
// counted from the top of a picture `height` high.
struct Rows {
    double top = 0;
    double bottom = 0;
};
Rows rowsFromTop(const QRectF& up, double height);
// The other way: the y of a rectangle `high` rows tall whose top edge is
// `top` rows below the top of a picture `height` high.
double upFromTop(double top, double high, double height);

// `crop` kept on a picture of `picture`: no side longer than the picture's
// and no part off it, so that no margin is negative.
QRectF keptOnPicture(const QRectF& crop, const QSizeF& picture);
// The margins the engine cuts for `crop` (y-up) from a picture of
// `picture`: left, top, right, bottom, each rounded to single precision and
// made even toward zero (5.7 gives 4, 3 gives 2), never below 0.
RECT cropMargins(const QRectF& crop, const QSizeF& picture);

}  // namespace pictureshape
