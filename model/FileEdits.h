#pragma once
// A file's edits: what the edit window changes, the list entry keeps and the
// conversion reads, in one value. The watermark and subtitle settings are
// plain values too, so a copy of the edits is a copy of everything: the edit
// window works on a copy of its own and hands a copy back.
#include "model/SubtitleParam.h"
#include "model/WaterParam.h"

#include "MediaRecords.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <cstdint>

struct FileEdits {
    // Trim
    qint64 cutTimeRange_start = 0;  // microseconds
    qint64 cutTimeRange_stop = 0;   // microseconds; 0 = no trim, the whole file
    bool isTrimFanxuan = false;     // false keeps the range, true cuts it out
    // The picture's shape. The crop is in pixels of the turned picture (all
    // turns and flips), y-up; zero = no crop. Its margins, even, are cut
    // from that picture when the crop is set; they are made from the crop
    // by setCrop, and a file keeps the two as they came.
    QRectF clipRect;
    RECT convertCropSize{0, 0, 0, 0};
    int32_t convertRateAngle = 0;  // the user's rotation, degrees
    int32_t hFlip = 0;
    int32_t vFlip = 0;
    bool keepAspectratio = false;
    // The picture's values, the effects and the previews' volume
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t saturation = 0;
    double volume = 1.0;  // previews only
    QList<int32_t> effectTypes;
    WaterParam waterParam;
    SubtitleParam subtitleParam;

    // The crop `crop`, kept on a picture of `picture` pixels (as turned),
    // with the margins made from it.
    void setCrop(const QRectF& crop, const QSizeF& picture);
    // "Apply To All Videos": the effect ids, the volume and the picture's
    // values of `from`.
    void takeEffectSettings(const FileEdits& from);
};
