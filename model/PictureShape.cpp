#include "model/PictureShape.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace pictureshape {

int32_t normalisedAngle(int32_t degrees)
{
    const int32_t turned = degrees % 360;
    return turned < 0 ? turned + 360 : turned;
}

bool isOnItsSide(int32_t degrees) { return normalisedAngle(degrees) % 180 == 90; }

QSizeF turnedSize(const QSizeF& size, int32_t degrees) { return isOnItsSide(degrees) ? size.transposed() : size; }

QSizeF turnedSize(const FileData& source, int32_t degrees)
{
    return turnedSize(QSizeF(source.width, source.height), degrees);
}

Ratio reduced(int64_t num, int64_t den)
{
    if (num <= 0 || den <= 0)
        return {};
    const int64_t common = std::gcd(num, den);
    return {num / common, den / common};
}

Ratio sampleAspect(const FileData& source, int32_t degrees)
{
    // The probe writes the display aspect as "num:den" in lowest terms.
    const QStringList parts = source.metadata_apsect.split(QLatin1Char(':'));
    const qint64 num = parts.size() == 2 ? parts[0].toLongLong() : 0;
    const qint64 den = parts.size() == 2 ? parts[1].toLongLong() : 0;
    if (num <= 0 || den <= 0 || source.width <= 0 || source.height <= 0)
        return {};
    const Ratio pixel = reduced(num * source.height, den * source.width);
    return isOnItsSide(degrees) ? Ratio{pixel.den, pixel.num} : pixel;
}

Rows rowsFromTop(const QRectF& up, double height)
{
    return {height - (up.y() + up.height()), height - up.y()};
}

double upFromTop(double top, double high, double height) { return (height - high) - top; }

QRectF keptOnPicture(const QRectF& crop, const QSizeF& picture)
{
    const qreal w = std::clamp(crop.width(), 0.0, picture.width());
    const qreal h = std::clamp(crop.height(), 0.0, picture.height());
    return QRectF(std::clamp(crop.x(), 0.0, picture.width() - w), std::clamp(crop.y(), 0.0, picture.height() - h), w,
                  h);
}

namespace {
int32_t evenMargin(double m)
{
    const float f = float(m);
    const int32_t even = int32_t(f - std::fmod(f, 2.0f));
    return std::max(even, 0);
}
}  // namespace

RECT cropMargins(const QRectF& crop, const QSizeF& picture)
{
    const double W = picture.width();
    return RECT{evenMargin(crop.x()), evenMargin(rowsFromTop(crop, picture.height()).top),
                evenMargin(W - crop.x() - crop.width()), evenMargin(crop.y())};
}

}  // namespace pictureshape
