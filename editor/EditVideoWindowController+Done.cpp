// Done: the range is read back from the time fields, checked, and every
// edit value is handed to the opener; then the window closes.
#include "editor/EditVideoWindowController.h"

#include "foundation/MainStrings.h"

#include <algorithm>
#include <limits>
#include <utility>

void EditVideoWindowController::actionDoneBtn(WQButton* sender)
{
    const qint64 D = durationMicroseconds();
    const qint64 upper = D > 0 ? D : std::numeric_limits<qint64>::max();
    const qint64 start = std::clamp<qint64>(startBoxMicroseconds(), 0, upper);
    const qint64 stop = std::clamp<qint64>(stopBoxMicroseconds(), 0, upper);
    cutTimeRange_start = start;
    cutTimeRange_stop = stop;

    // A range that is empty, or that would cut out the whole file, loses
    // nothing: the window stays open with every edit as it is.
    const bool cutsOut = frame.cutProgressView->isFanxuan();
    const qint64 left = cutsOut ? start + (D - stop) : stop - start;
    if (stop <= start || (cutsOut && D > 0 && left < frameMicroseconds())) {
        if (sender)
            sender->setSelected(false);
        showAlertMessage(QString(), mainText(stop <= start ? "Trim_Range_Invalid" : "Trim_Range_Empty"));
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
