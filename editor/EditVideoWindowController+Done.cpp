// Done: the range is read back from the time fields, checked, and every
// edit value is handed to the opener; then the window closes.
#include "editor/EditVideoWindowController.h"

#include "foundation/MainStrings.h"

#include <algorithm>
#include <limits>
#include <utility>

EditVideoWindowController::TrimRangeRead EditVideoWindowController::readTrimRange() const
{
    const qint64 D = durationMicroseconds();
    const qint64 upper = D > 0 ? D : std::numeric_limits<qint64>::max();
    TrimRangeRead range;
    range.start = std::clamp<qint64>(startBoxMicroseconds(), 0, upper);
    range.stop = std::clamp<qint64>(stopBoxMicroseconds(), 0, upper);
    range.cutsOut = frame.cutProgressView->isFanxuan();
    const qint64 left = range.cutsOut ? range.start + (D - range.stop) : range.stop - range.start;
    if (range.stop <= range.start)
        range.problem = TrimRangeRead::StopNotAfterStart;
    else if (range.cutsOut && D > 0 && left < frameMicroseconds())
        range.problem = TrimRangeRead::NothingLeft;
    return range;
}

void EditVideoWindowController::actionDoneBtn(WQButton* sender)
{
    const TrimRangeRead range = readTrimRange();
    const qint64 start = range.start;
    const qint64 stop = range.stop;
    const bool cutsOut = range.cutsOut;
    cutTimeRange_start = start;
    cutTimeRange_stop = stop;

    // A range that is empty, or that would cut out the whole file, loses
    // nothing: the window stays open with every edit as it is.
    if (range.problem != TrimRangeRead::Fine) {
        if (sender)
            sender->setSelected(false);
        showAlertMessage(QString(), mainText(range.problem == TrimRangeRead::StopNotAfterStart ? "Trim_Range_Invalid"
                                                                                               : "Trim_Range_Empty"));
        return;
    }
    if (!mediaConvertDoneCallbackBlock) {
        close();
        return;
    }

    completeWaterPercentClipRect();
    const PictureAdjustment shown = shownPictureAdjustment();
    EditResult result;
    result.fileIndex = fileIndex;
    result.cutTimeRange_start = start;
    result.cutTimeRange_stop = stop;
    result.isTrimFanxuan = cutsOut;
    result.clipRect = editVideoClipRect;
    result.convertCropSize = convertCropSize;
    result.rotateAngle = playerRotateAngle;
    result.keepAspectratio = keepAspectratio;
    result.brightness = shown.brightness;
    result.contrast = shown.contrast;
    result.saturation = shown.saturation;
    result.volume = volume;
    result.effectTypes = selectedEffectTypeIndexs;
    result.applyToAll = WQplay_To_AllVideos;
    result.hFlip = hFlip;
    result.vFlip = vFlip;
    result.waterParam = waterParam;
    result.subtitleParam = subtitleParam;
    // At most once: the callback is let go before it runs.
    std::exchange(mediaConvertDoneCallbackBlock, nullptr)(result);
    close();
}
