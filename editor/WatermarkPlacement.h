#pragma once
// Where the watermark tool puts the overlay's box (overlay points, y-up;
// `overlay` is its frame's size W x H). Each rule's result is handed to the
// overlay's setClipRect, which keeps it to its limits.
#include <QRectF>
#include <QSizeF>

namespace watermarkplacement {

// A new text: the extent fitted into the overlay, centred; against the
// right edge when the box's origin would push it out.
QRectF fitAndCentre(const QSizeF& extent, const QRectF& box, const QSizeF& overlay);
// A changed text or font: the extent fitted, the origin kept, moved left
// only when the right edge would leave the overlay.
QRectF fitInPlace(const QSizeF& extent, const QRectF& box, const QSizeF& overlay);
// A new picture: its own size, centred, or against the right or top edge
// when the box's origin would push it out there.
QRectF picturePlacement(const QSizeF& picture, const QRectF& box, const QSizeF& overlay);
// The picture type chosen again: its own size at the box's origin.
QRectF pictureInPlace(const QSizeF& picture, const QRectF& box);
// The box an untouched overlay starts with lies 1 point in from its left
// edge: a picture chosen then is placed anew (picturePlacement), one chosen
// over a box the user or another type placed stays in place.
bool isUntouchedBox(const QRectF& box);
// The stored fractions on an overlay of this size; null when they are empty.
QRectF fromFractions(const QRectF& fractions, const QSizeF& overlay);

}  // namespace watermarkplacement
