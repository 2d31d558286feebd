#pragma once
// The fixed-size records the engine and the preview player take for a
// watermark or a subtitle, built from an entry's settings in one place for
// every caller: the conversion, the player window and the edit window. The
// frame their rectangles are measured in is the turned picture
// (model/PictureShape.h).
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

// A text watermark's size in pixels of a frame `frameWidth` pixels wide: the
// size chosen, `fontSize` points on an overlay picture `viewWidth` points
// wide, scaled to the frame and truncated. The one rule for the preview and
// the output; without a stored width (0) the size is taken as pixels.
int32_t watermarkTextSize(double frameWidth, float fontSize, float viewWidth);

// A watermark's transparency as the records hold it: truncated, kept to
// 0..100 as the panel's slider shows it.
int32_t transparencePercent(double waterAlph);

// A text copied into a record's field of `size` bytes, NUL included, cut at
// a character boundary when it is longer.
void copyText(char* field, size_t size, const QString& text);
// A path copied into a record's field; false (and the field left empty)
// when it does not fit, since a cut path would name another file.
bool copyPath(char* field, size_t size, const QString& path);

// The watermark records for a picture of `frame` pixels (as turned), shown
// over `span`; the preview and the conversion both build them here. The
// image record is nothing when its path does not fit its field.
std::optional<IMAGE_WATERMARK_PARAM> imageWatermark(const WaterParam& water, const QSizeF& frame, TimeSpan span);
TEXT_WATERMARK_PARAM textWatermark(const WaterParam& water, const QSizeF& frame, TimeSpan span);

// The subtitle record; nothing when a path does not fit. A colour that is
// not set draws white; a font that is gone is replaced (usableSubtitleFont).
std::optional<SUBTITLE_PARAM> subtitle(const SubtitleParam& settings);
// The font file the subtitle record names: the stored one while it can be
// read, else the first font of the font folder (none when it has none), so
// that a font removed since it was chosen fails neither the preview nor the
// conversion, and both draw with the same font.
QString usableSubtitleFont(const QString& stored);

}  // namespace records
