/*
 * Folds angles into 0-359 and finds the user's part of a rotation.
 */
#include "media/PictureSettings.h"

namespace media {

int normalisedDegrees(int64_t degrees)
{
    const int64_t d = degrees % 360;
    // C++ % keeps the dividend's sign, so -90 becomes 270.
    return int(d < 0 ? d + 360 : d);
}

int PictureSettings::userRotation(int streamRotation) const
{
    return rotateAngle ? normalisedDegrees(int64_t(*rotateAngle) - streamRotation) : 0;
}

}  // namespace media
