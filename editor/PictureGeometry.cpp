#include "editor/PictureGeometry.h"

#include "foundation/Geometry.h"

namespace editgeometry {

bool turnsSideways(int32_t angle) { return angle == 90 || angle == 270 || angle == -90 || angle == -270; }

int32_t normalisedAngle(int32_t angle)
{
    const int32_t turned = angle % 360;
    return turned < 0 ? turned + 360 : turned;
}

QSizeF storageSize(const FileData& source, int32_t angle)
{
    const QSizeF size(source.width, source.height);
    return turnsSideways(angle) ? size.transposed() : size;
}

QSizeF displayShape(const FileData& source, int32_t angle)
{
    // The probe's aspect already holds the sample aspect and the stream's
    // own turn; without one the pixels are square.
    QSizeF shape(source.width, source.height);
    if (source.aspect > 0 && source.height > 0)
        shape = QSizeF(source.aspect * source.height, source.height);
    return turnsSideways(angle) ? shape.transposed() : shape;
}

QRectF pictureRect(const FileData& source, int32_t angle, const QRectF& bounds)
{
    return fittedRect(displayShape(source, angle), bounds);
}

}  // namespace editgeometry
