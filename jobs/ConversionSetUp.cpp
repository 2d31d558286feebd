#include "jobs/ConversionSetUp.h"

#include "foundation/Geometry.h"
#include "jobs/DrawTextToBitmap.h"
#include "jobs/EditFiles.h"
#include "jobs/EngineRecords.h"
#include "jobs/JobsLogging.h"
#include "model/ProfileReader.h"

#include <QFile>

namespace conversion {
namespace {
QByteArray trimmedName(const QString& setting) { return new_startAndendnospaceString(setting).toUtf8(); }

bool setWatermark(MediaConvertHandle h, const SimpleData& entry, records::TimeSpan span)
{
    const WaterParam& water = entry.waterParam;
    if (isZeroRect(water.waterRect))
        return true;
    // The engine marks the picture as turned, before it crops and scales:
    // the source's size, for a whole file and each part of a cut-out alike.
    const QSizeF frame = watermarkFrame(entry.sourceData, entry.convertRateAngle);
    // An image mark without a file adds nothing, as the preview shows, and the conversion goes on.
    if (readsWatermarkPicture(water)) {
        const std::optional<IMAGE_WATERMARK_PARAM> image = records::imageWatermark(water, frame, span);
        if (!image)
            return false;
        apiMediaConvertAddImageWatermask(h, *image);
    } else if (water.waterType == WaterParam::Text) {
        apiMediaConvertSetDrawTextCallback(&DrawTextToBitmap);
        apiMediaConvertAddTextWatermask(h, records::textWatermark(water, frame, span));
    }
    return true;
}
}  // namespace

CutOutPlan partPlan(const SimpleData& entry)
{
    return cutOutPlan(entry.cutTimeRange_start, entry.cutTimeRange_stop, entry.sourceData.duration,
                      entry.sourceData.fps);
}

void setTargetSettings(MediaConvertHandle h, const TargetSettings& s, const SimpleData& entry)
{
    const TargetValues v = s.values();
    if (!v.videoCodec.isEmpty())
        apiMediaConvertSetVcodec(h, trimmedName(v.videoCodec).constData());
    const PlannedFrame size = targetPlan(entry, s).engineFrame;
    if (size.width > 0 && size.height > 0)
        apiMediaConvertSetVideoFrameSize(h, size.width, size.height);
    // A number of 0 counts as not given: the engine keeps the input's value.
    if (v.videoBitrate != 0)
        apiMediaConvertSetVideoBitrate(h, v.videoBitrate);
    if (v.fps != 0)
        apiMediaConvertSetVideoFps(h, v.fps);
    if (!v.audioCodec.isEmpty())
        apiMediaConvertSetAcodec(h, trimmedName(v.audioCodec).constData());
    if (v.audioBitrate != 0)
        apiMediaConvertSetAudioBitrate(h, v.audioBitrate);
    if (v.channels != 0 || v.sampleRate != 0)
        apiMediaConvertSetAudioEncodeContext(h, v.channels, v.sampleRate);
}

bool setEdits(MediaConvertHandle h, const SimpleData& entry, int part)
{
    if (!entry.subtitleParam.subtitlePath.isEmpty()) {
        const std::optional<SUBTITLE_PARAM> subtitle = records::subtitle(entry.subtitleParam);
        if (!subtitle)
            return false;
        apiMediaConvertSetSubtitle(h, *subtitle);
    }
    for (int32_t effect : std::as_const(entry.effectTypes))
        apiMediaConvertAddImageEffect(h, effect);
    apiMediaConvertAdjustBCS(h, entry.brightness, entry.contrast, entry.saturation);
    // The mark lasts as long as what this job writes: a cut-out's part
    // carries it over its own footage, not over the range it leaves out.
    records::TimeSpan span{entry.cutTimeRange_start, entry.cutTimeRange_stop};
    if (entry.cutTimeRange_stop != 0) {
        if (part != kWholeFile) {
            const std::optional<records::TimeSpan> range = partPlan(entry).part(part);
            if (!range)
                return false;  // a part without footage is never converted
            span = *range;
        }
        apiMediaConvertSetCutTime(h, span.start, span.end);
    }
    if (!isZeroRect(entry.clipRect))
        apiMediaConvertSetCropSize(h, entry.convertCropSize);
    apiMediaConvertHFlipStatus(h, entry.hFlip);
    apiMediaConvertVFlipStatus(h, entry.vFlip);
    apiMediaConvertSetRotateAngle(h, entry.convertRateAngle + entry.sourceData.angle);
    return setWatermark(h, entry, span);
}

bool setOutput(MediaConvertHandle h, const QString& path, bool keepAsPartFile)
{
    if (keepAsPartFile)
        apiMediaConvertKeepOutputAsPartFile(h, 1);
    return apiMediaConvertSetOutputPath(h, QFile::encodeName(path).constData()) > 0;
}

void removePartFile(const QString& path)
{
    if (!path.isEmpty() && MediaRemovePartFile(QFile::encodeName(path).constData()) < 0 && QFile::exists(path))
        qCDebug(lcJobs, "error:%s", qPrintable(path));
}

}  // namespace conversion
