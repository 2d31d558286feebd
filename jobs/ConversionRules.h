#pragma once
// The values a conversion hands the engine that follow from a list entry
// beside its target (model/TargetPlan.h): the frame its watermark is placed
// on and a cut-out's part ranges. Pure functions, so each rule is tested on
// its own.
#include "jobs/EngineRecords.h"
#include "model/SimpleData.h"

#include <QSizeF>
#include <optional>

namespace conversion {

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
