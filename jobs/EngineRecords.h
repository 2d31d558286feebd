#pragma once
// The fixed-size records the engine and the preview player take for a
// watermark or a subtitle, built from an entry's settings in one place for
// every caller: the conversion, the player window and the edit window. Also
// the turned frame these records' rectangles are measured in.
#include "model/SubtitleParam.h"
#include "model/WaterParam.h"

#include "MediaCore.h"

#include <QSizeF>
#include <QString>
#include <optional>

namespace records {

// A stretch of a file in microseconds; an end of 0 reaches the file's end.
struct TimeSpan {
    qint64 start = 0;
    qint64 end = 0;
};

// Any whole-turn multiple brought into 0..359: -90 gives 270, 450 gives 90.
int32_t normalisedAngle(int32_t degrees);
// `size` as it stands after turning it by `degrees`: swapped for a quarter or three-quarter turn.
QSizeF turnedSize(const QSizeF& size, int32_t degrees);

// The engine's text size for a watermark chosen at `fontSize` points on a
// preview `viewWidth` points wide, on a frame of `frame`; `targetWidth`
// scales the size when no preview width was stored.
int32_t watermarkTextSize(float viewWidth, float fontSize, const QSizeF& frame, int32_t targetWidth);

// A text copied into a record's field of `size` bytes, NUL included, cut at
// a character boundary when it is longer.
void copyText(char* field, size_t size, const QString& text);
// A path copied into a record's field; false (and the field left empty)
// when it does not fit, since a cut path would name another file.
bool copyPath(char* field, size_t size, const QString& path);

// The watermark records for a picture of `frame` pixels (as turned), shown
// over `span`. The image record is nothing when its path does not fit.
std::optional<IMAGE_WATERMARK_PARAM> imageWatermark(const WaterParam& water, const QSizeF& frame, TimeSpan span);
TEXT_WATERMARK_PARAM textWatermark(const WaterParam& water, const QSizeF& frame, TimeSpan span, int32_t targetWidth);

// The subtitle record; nothing when a path does not fit. A colour that is
// not set draws white.
std::optional<SUBTITLE_PARAM> subtitle(const SubtitleParam& settings);

}  // namespace records
