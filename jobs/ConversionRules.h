#pragma once
// The values a conversion hands the engine that follow from a list entry and
// the target settings: frame size, audio context, the frame its watermark is
// placed on and a cut-out's part ranges. Pure functions, so each rule is
// tested on its own.
#include "jobs/EngineRecords.h"
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include <QSizeF>
#include <QString>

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
// replaces the record's); else the setting's "WxH". Turned with the user's
// rotation (-90 and 450 alike). Handed over only when both are above 0.
FrameSize frameSize(const SimpleData& entry, const QString& resolutionSetting, CustomSize custom);

// Channels from "2(Stereo)" or "1": the leading number; 0 when not set.
int32_t channels(const QString& setting);
// The leading number; 0 when not set.
int32_t sampleRate(const QString& setting);

// The frame the watermark fractions refer to: `record`'s size turned by the user's rotation.
QSizeF watermarkFrame(const FileData& record, int32_t userAngle);

// The range of part 0 (before the cut) or part 1 (behind it), microseconds.
// Part 1 lasts at least half a second even when the cut reaches the end.
records::TimeSpan cutOutPartRange(int part, qint64 cutStart, qint64 cutStop, float durationSeconds);

}  // namespace conversion
