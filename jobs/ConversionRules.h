#pragma once
// The values a conversion hands the engine, worked out from a list entry and
// the target settings: frame size, audio context, watermark and subtitle
// records, output names and the cut-out's part ranges. Pure functions, so
// each rule is tested on its own.
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include "MediaCore.h"

#include <QSizeF>
#include <QString>
#include <optional>

namespace conversion {

struct FrameSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The frame size for the engine: the target record's when the aspect is
// kept or no size is set; the custom size for "Custom" (each part above 0
// replaces the record's); else the setting's "WxH". Swapped for a user
// rotation of 90, 270, -90 or -270. Handed over only when both are above 0.
// A crop (margins set) without a size given keeps the cropped size: 0 x 0.
FrameSize frameSize(const SimpleData& entry, const QString& resolutionSetting, qint64 customWidth, qint64 customHeight);

// Channels from "2(Stereo)" or "1": the leading number; 0 when not set.
int32_t channels(const QString& setting);
// The leading number; 0 when not set.
int32_t sampleRate(const QString& setting);

// The frame the watermark fractions refer to: `record`'s size, swapped when
// the user rotation is exactly 90 or 270.
QSizeF watermarkFrame(const FileData& record, int32_t userAngle);
// The engine's text size for a watermark chosen at `fontSize` points on a
// preview `viewWidth` points wide.
int32_t watermarkTextSize(float viewWidth, float fontSize, const QSizeF& frame, int32_t targetWidth);

// A text copied into a record's 260-byte field, NUL included, cut at a
// character boundary when it is longer.
void copyText(char* field, size_t size, const QString& text);
// A path copied into a record's field; false (and the field left empty)
// when it does not fit, since a cut path would name another file.
bool copyPath(char* field, size_t size, const QString& path);

// The records, or nothing when a path does not fit its field.
std::optional<IMAGE_WATERMARK_PARAM> imageWatermark(const SimpleData& entry, const QSizeF& frame);
TEXT_WATERMARK_PARAM textWatermark(const SimpleData& entry, const QSizeF& frame);
std::optional<SUBTITLE_PARAM> subtitle(const SubtitleParam& settings);

// "<folder>/<base>.<ext>", else "<folder>/<base>(n).<ext>" for n = 2, 3, ...
// while a file of that name exists.
QString uniqueOutputPath(const QString& folder, const QString& base, const QString& extension);
// The entry's name without its extension.
QString baseName(const SimpleData& entry);

struct CutRange {
    qint64 start = 0;
    qint64 end = 0;
};
// The range of part 0 (before the cut) or part 1 (behind it), microseconds.
// Part 1 lasts at least half a second even when the cut reaches the end.
CutRange cutOutPartRange(int part, qint64 cutStart, qint64 cutStop, float durationSeconds);

}  // namespace conversion
