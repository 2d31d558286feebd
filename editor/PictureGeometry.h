#pragma once
// The picture's sizes as the edit window works with them. The storage size
// (pixels of the picture as the probe shows it, turned by the user's
// rotation) is what the tools convert overlay points into; the display size
// (the same with the sample aspect applied) is what the player draws, so
// the overlays are laid on a rectangle of that shape.
#include "model/FileData.h"

#include <QRectF>
#include <QSizeF>

namespace editgeometry {

// True for a user rotation of 90 or 270 degrees, either sign.
bool turnsSideways(int32_t angle);
// Any whole-turn multiple brought into 0..359: -90 gives 270, 450 gives 90,
// so that a stored angle from elsewhere still steps through the rotate table.
int32_t normalisedAngle(int32_t angle);
// Width and height of the shown picture in pixels, swapped when sideways.
QSizeF storageSize(const FileData& source, int32_t angle);
// The shape the player draws: the display aspect, swapped when sideways.
QSizeF displayShape(const FileData& source, int32_t angle);
// The display shape fitted and centred in `bounds`; null without a picture.
QRectF pictureRect(const FileData& source, int32_t angle, const QRectF& bounds);

}  // namespace editgeometry
