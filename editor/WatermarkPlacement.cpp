/*
 * Turns a text extent, a picture size or stored fractions into a box in overlay points; the text
 * rules first clip the extent to the overlay, while the picture rules keep the picture's own size.
 */
#include "editor/WatermarkPlacement.h"

#include <algorithm>

namespace watermarkplacement {

namespace {
QSizeF fitted(const QSizeF& extent, const QSizeF& overlay)
{
    return QSizeF(std::min(extent.width(), overlay.width()), std::min(extent.height(), overlay.height()));
}
}  // namespace

QRectF fitAndCentre(const QSizeF& extent, const QRectF& box, const QSizeF& overlay)
{
    const QSizeF s = fitted(extent, overlay);
    const qreal W = overlay.width(), H = overlay.height();
    // Only x can go against the right edge; y is always centred. Example: W 400, width 100, box.x
    // 350 gives 450 > 400, so x is 300.
    const qreal x = box.x() + s.width() > W ? W - s.width() : (W - s.width()) / 2;
    return QRectF(x, (H - s.height()) / 2, s.width(), s.height());
}

QRectF fitInPlace(const QSizeF& extent, const QRectF& box, const QSizeF& overlay)
{
    const QSizeF s = fitted(extent, overlay);
    const qreal W = overlay.width();
    const qreal x = box.x() + s.width() > W ? W - s.width() : box.x();
    return QRectF(x, box.y(), s.width(), s.height());
}

QRectF picturePlacement(const QSizeF& picture, const QRectF& box, const QSizeF& overlay)
{
    const qreal w = picture.width(), h = picture.height();
    const qreal W = overlay.width(), H = overlay.height();
    // A picture wider than the overlay starts at 0: W 300 and w 500 give max(0, -200) = 0, not a
    // negative x.
    const qreal x = box.x() + w > W ? std::max(0.0, W - w) : (W - w) / 2;
    const qreal y = box.y() + h > H ? std::max(0.0, H - h) : (H - h) / 2;
    return QRectF(x, y, w, h);
}

QRectF pictureInPlace(const QSizeF& picture, const QRectF& box) { return QRectF(box.topLeft(), picture); }

// This is an exact comparison, so an origin of 1.0001 counts as placed.
bool isUntouchedBox(const QRectF& box) { return box.x() == 1; }

QRectF fromFractions(const QRectF& fractions, const QSizeF& overlay)
{
    // A zero or negative width or height returns the null rectangle before any scaling.
    if (fractions.width() <= 0 || fractions.height() <= 0)
        return {};
    return QRectF(fractions.x() * overlay.width(), fractions.y() * overlay.height(),
                  fractions.width() * overlay.width(), fractions.height() * overlay.height());
}

}  // namespace watermarkplacement
