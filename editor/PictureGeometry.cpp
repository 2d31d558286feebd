#include "editor/PictureGeometry.h"

#include "foundation/Geometry.h"
#include "model/PictureShape.h"

namespace editgeometry {

QSizeF displayShape(const FileData& source, int32_t angle)
{
    // The probe's aspect already holds the sample aspect and the stream's
    // own turn; without one the pixels are square.
    QSizeF shape(source.width, source.height);
    if (source.aspect > 0 && source.height > 0)
        shape = QSizeF(source.aspect * source.height, source.height);
    return pictureshape::turnedSize(shape, angle);
}

QRectF pictureRect(const FileData& source, int32_t angle, const QRectF& bounds)
{
    return fittedRect(displayShape(source, angle), bounds);
}

}  // namespace editgeometry
