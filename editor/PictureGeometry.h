#pragma once
// The picture's shape as the player draws it. The tools convert overlay
// points into pixels of the turned picture (pictureshape::turnedSize); the
// display shape (the same with the sample aspect applied) is what the player
// draws, so the overlays are laid on a rectangle of that shape.
#include "model/FileData.h"

#include <QRectF>
#include <QSizeF>

namespace editgeometry {

// The shape the player draws: the display aspect, swapped when sideways.
QSizeF displayShape(const FileData& source, int32_t angle);
// The display shape fitted and centred in `bounds`; null without a picture.
QRectF pictureRect(const FileData& source, int32_t angle, const QRectF& bounds);

}  // namespace editgeometry
