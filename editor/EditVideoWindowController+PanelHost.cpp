// What the tool panels ask of the window: the picture's size as shown, one
// frame's length, the six areas under the tabs, and the events that reach
// beyond one panel.
#include "editor/EditVideoWindowController.h"

#include "foundation/MediaTime.h"

QList<QWidget*> EditVideoWindowController::toolViews() const
{
    return {panels.rotate->view(), frame.cropView,        panels.subtitle->view(),
            frame.trimView,        panels.effect->view(), frame.waterView};
}

qint64 EditVideoWindowController::frameMicroseconds() const
{
    const SimpleData* entry = shownEntry();
    return ::frameMicroseconds(entry ? entry->sourceData.fps : 0);
}

QSizeF EditVideoWindowController::takeVideoSize()
{
    frame.videoSize = getVideoSizeForTrack();
    return frame.videoSize;
}

void EditVideoWindowController::pictureShapeChanged()
{
    takeVideoSize();
    const QRectF F = pictureRect();

    // The watermark returns to none; its image and other settings are kept.
    resetWatermarkForNewShape(F);

    // The crop returns to the whole picture as now shown, dragged freely;
    // the switch shows the drag mode it stands for.
    resetCropToWholePicture(F);
    if (crop.cliper)
        crop.cliper->setCropType(WQUICliper::FreeCrop);
    if (crop.keepAspectBtn)
        crop.keepAspectBtn->setSelected(false);
    writeCropFields(CropFieldStyle::Moved);
}

void EditVideoWindowController::updatePreviewWatermark() { playerUpdateWater(); }
