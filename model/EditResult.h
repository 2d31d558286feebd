#pragma once
// What the edit window hands back to the main window when the user presses
// Done: the edits of the file at `fileIndex`, in the order the window
// reports them.
#include "model/SimpleData.h"
#include "model/SubtitleParam.h"
#include "model/WaterParam.h"

#include "MediaCore.h"

#include <QList>
#include <QRectF>
#include <cstdint>
#include <memory>

struct EditResult {
    // The "Apply To All Videos" value that means "on".
    static constexpr qint64 kApplyToAllVideos = 2;

    qint64 fileIndex = 0;
    qint64 cutTimeRange_start = 0;  // microseconds
    qint64 cutTimeRange_stop = 0;   // microseconds
    bool isTrimFanxuan = false;     // true cuts the range out
    // Crop in pixels of the turned picture (stream rotation, flips and user
    // rotation applied), y-up; zero = no crop. Margins of that same picture.
    QRectF clipRect;
    RECT convertCropSize{0, 0, 0, 0};
    int32_t rotateAngle = 0;
    bool keepAspectratio = false;
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t saturation = 0;
    double volume = 1.0;
    QList<int32_t> effectTypes;
    qint64 applyToAll = 0;  // kApplyToAllVideos: volume, picture and effects go to every file
    int32_t hFlip = 0;
    int32_t vFlip = 0;
    std::shared_ptr<WaterParam> waterParam;
    std::shared_ptr<SubtitleParam> subtitleParam;

    // These edits written into `entry`, which gets copies of the watermark
    // and subtitle settings (an entry always has both). `fileIndex` and
    // `applyToAll` are the receiver's to act on.
    void applyTo(SimpleData& entry) const;
};
