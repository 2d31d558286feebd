/*
 * Pure helpers on the picture's turn and on y-up rectangles. When a crop is set, keptOnPicture
 * clamps it first, and cropMargins then turns the kept rectangle into even top-down margins.
 */
#include "model/PictureShape.h"

#include <algorithm>
#include <cmath>

namespace pictureshape {

int32_t normalisedAngle(int32_t degrees)
{
    // C++ % keeps the sign of the dividend, so -90 % 360 is -90, and adding 360 gives 270.
    const int32_t turned = degrees % 360;
    return turned < 0 ? turned + 360 : turned;
}

bool isOnItsSide(int32_t degrees) { return normalisedAngle(degrees) % 180 == 90; }

QSizeF turnedSize(const QSizeF& size, int32_t degrees) { return isOnItsSide(degrees) ? size.transposed() : size; }

QSizeF turnedSize(const FileData& source, int32_t degrees)
{
    return turnedSize(QSizeF(source.width, source.height), degrees);
}

Rows rowsFromTop(const QRectF& up, double height)
{
    return {height - (up.y() + up.height()), height - up.y()};
}

double upFromTop(double top, double high, double height) { return (height - high) - top; }

QRectF keptOnPicture(const QRectF& crop, const QSizeF& picture)
{
    // The sizes are clamped first, so the origin's upper bound, picture minus size, is never
    // negative for std::clamp.
    const qreal w = std::clamp(crop.width(), 0.0, picture.width());
    const qreal h = std::clamp(crop.height(), 0.0, picture.height());
    return QRectF(std::clamp(crop.x(), 0.0, picture.width() - w), std::clamp(crop.y(), 0.0, picture.height() - h), w,
                  h);
}

namespace {
int32_t evenMargin(double m)
{
    const float f = float(m);
    // fmod keeps the sign: 5.7 leaves 1.7 and gives 4, while -3 gives -2, which max then lifts to
    // 0.
    const int32_t even = int32_t(f - std::fmod(f, 2.0f));
    return std::max(even, 0);
}
}  // namespace

RECT cropMargins(const QRectF& crop, const QSizeF& picture)
{
    const double W = picture.width();
    // The top margin is the crop's upper edge counted from the top; the bottom margin is the
    // crop's y itself, since y-up counts from the bottom.
    return RECT{evenMargin(crop.x()), evenMargin(rowsFromTop(crop, picture.height()).top),
                evenMargin(W - crop.x() - crop.width()), evenMargin(crop.y())};
}

}  // namespace pictureshape
