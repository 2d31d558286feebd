#include "jobs/ConversionRules.h"

#include "foundation/Geometry.h"
#include "foundation/MediaTime.h"
#include "model/PictureShape.h"

#include <algorithm>
#include <limits>

namespace conversion {

namespace {

// The source's picture as the conversion writes it before any scaling: as
// shown, turned by the user's rotation, less the crop margins when a crop is
// set.
QSizeF writtenPicture(const SimpleData& entry)
{
    QSizeF size = pictureshape::turnedSize(entry.sourceData, entry.convertRateAngle);
    if (!isZeroRect(entry.clipRect)) {
        const RECT& m = entry.convertCropSize;
        size -= QSizeF(m.left + m.right, m.top + m.bottom);
    }
    return size;
}

}  // namespace

FrameSize frameSize(const SimpleData& entry, const QString& resolution, CustomSize custom)
{
    FrameSize size{entry.targetData.width, entry.targetData.height};
    // A crop with no size chosen by the user keeps the cropped picture's own
    // size (the engine's: the turned picture less the margins, made even),
    // never the source's size stretched over it.
    const RECT& m = entry.convertCropSize;
    if (!TargetSettings::isGiven(resolution) && entry.clipRect != QRectF() && (m.left || m.top || m.right || m.bottom))
        return {};
    if (!entry.keepAspectratio && TargetSettings::isGiven(resolution)) {
        const TargetFrameSize given = TargetSettings::frameSizeOf(resolution);
        if (given.custom) {
            if (custom.width > 0)
                size.width = static_cast<int32_t>(custom.width);
            if (custom.height > 0)
                size.height = static_cast<int32_t>(custom.height);
        } else {
            size.width = given.width;
            size.height = given.height;
        }
    }
    // A quarter turn changes the way the picture stands; the size turns with
    // it unless it already stands that way: a phone clip (shown portrait)
    // laid down by the turn keeps a landscape size as chosen.
    const QSizeF written = writtenPicture(entry);
    const bool sameWay = (written.width() > written.height() && size.width > size.height)
                         || (written.width() < written.height() && size.width < size.height);
    if (pictureshape::isOnItsSide(entry.convertRateAngle) && !sameWay)
        std::swap(size.width, size.height);
    return size;
}

FrameSize writtenFrameSize(const SimpleData& entry, const QString& resolution, CustomSize custom)
{
    if (entry.sourceData.exist <= 0)
        return {};
    FrameSize size = frameSize(entry, resolution, custom);
    if (size.width <= 0 || size.height <= 0) {
        const QSizeF written = writtenPicture(entry);
        size = {static_cast<int32_t>(written.width()), static_cast<int32_t>(written.height())};
    }
    const auto even = [](int32_t side) { return std::max<int32_t>(2, side & ~1); };
    return {even(size.width), even(size.height)};
}

QSizeF watermarkFrame(const FileData& record, int32_t userAngle)
{
    return pictureshape::turnedSize(record, userAngle);
}

CutOutPlan cutOutPlan(qint64 cutStart, qint64 cutStop, float durationSeconds, double fps)
{
    if (cutStop == 0)
        return {records::TimeSpan{0, 0}, std::nullopt};
    const qint64 frame = frameMicroseconds(fps);
    // An unknown length: the part behind runs to wherever the file ends.
    const qint64 end =
        durationSeconds > 0 ? static_cast<qint64>(durationSeconds * 1000000.0f) : std::numeric_limits<qint64>::max();
    CutOutPlan plan;
    const qint64 start = std::clamp<qint64>(cutStart, 0, end);
    const qint64 stop = std::clamp<qint64>(cutStop, start, end);
    if (start >= frame)
        plan.before = records::TimeSpan{0, start};
    if (end - stop >= frame)
        plan.behind = records::TimeSpan{stop, end};
    return plan;
}

}  // namespace conversion
