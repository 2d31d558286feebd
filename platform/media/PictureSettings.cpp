#include "media/PictureSettings.h"

#include <algorithm>

namespace media {

namespace {
int normalisedDegrees(int64_t degrees)
{
    int64_t d = degrees % 360;
    return int(d < 0 ? d + 360 : d);
}
}  // namespace

bool PictureSettings::isNeutral(int streamRotation) const
{
    const bool turned = rotateAngle && normalisedDegrees(int64_t(*rotateAngle) - streamRotation) != 0;
    const bool cropped = crop && (crop->left != 0 || crop->top != 0 || crop->right != 0 || crop->bottom != 0);
    const bool effectful = std::any_of(effects.begin(), effects.end(), [](int32_t id) { return id != 0; });
    return !turned && !hFlip && !vFlip && brightness == 0 && contrast == 0 && saturation == 0 && !effectful
        && !cropped && imageWatermarks.empty() && textWatermarks.empty() && !subtitle;
}

}  // namespace media
