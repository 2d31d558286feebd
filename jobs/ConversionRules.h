#pragma once
// The values a conversion hands the engine that follow from a list entry and
// the target settings: frame size, the frame its watermark is placed on and
// a cut-out's part ranges. Pure functions, so each rule is tested on its own.
#include "jobs/EngineRecords.h"
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include <QSizeF>
#include <QString>
#include <optional>

namespace conversion {

struct FrameSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The custom frame size the user typed ("resolutionSelectCustom-Width" and -Height).
struct CustomSize {
    qint64 width = 0;
    qint64 height = 0;
};

// The frame size for the engine: the target record's when the aspect is
// kept or no size is set; the custom size for "Custom" (each part above 0
// replaces the record's); else the setting's "WxH". Turned with a quarter
// turn of the user's (-90 and 450 alike), unless it already stands the way
// the turned picture (less its crop) stands: a portrait source turned
// landscape keeps a landscape size as chosen. Handed over only when both
// are above 0.
// A crop (margins set) without a size given keeps the cropped size: 0 x 0.
FrameSize frameSize(const SimpleData& entry, const QString& resolutionSetting, CustomSize custom);

// The size of the pictures the conversion writes: the frame size handed to
// the engine (frameSize) when there is one, else the source's picture as
// turned by the user's rotation, less the crop margins when a crop is set;
// each side made even, at least 2, as the engine makes it. 0 x 0 for a file
// without pictures.
FrameSize writtenFrameSize(const SimpleData& entry, const QString& resolutionSetting, CustomSize custom);

// The frame the watermark fractions refer to: `record`'s size turned by the user's rotation.
QSizeF watermarkFrame(const FileData& record, int32_t userAngle);

// What a cut-out keeps, in microseconds: the stretch before the range and
// the one behind it. A stretch shorter than one frame (at `fps`; 25 when
// unknown) is left out on purpose, so a range at either end leaves one part
// that alone is the output. Behind runs from the range's stop to the file's
// end and never reaches back into the range. No range (a stop of 0) keeps
// the whole file as one part without a cut time.
struct CutOutPlan {
    std::optional<records::TimeSpan> before;
    std::optional<records::TimeSpan> behind;
    int parts() const { return int(before.has_value()) + int(behind.has_value()); }
    // The part's stretch: 0 before the range, 1 behind it.
    std::optional<records::TimeSpan> part(int index) const { return index == 0 ? before : behind; }
};
CutOutPlan cutOutPlan(qint64 cutStart, qint64 cutStop, float durationSeconds, double fps);

}  // namespace conversion
