// What the tool panels ask of the window: the picture's size as shown, one
// frame's length, and the events that reach beyond one panel.
#include "editor/EditVideoWindowController.h"

#include "foundation/MediaTime.h"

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
    panels.watermark->pictureShapeChanged(F);

    panels.crop->pictureShapeChanged(F);
}

void EditVideoWindowController::updatePreviewWatermark() { panels.watermark->playerUpdateWater(); }
