#pragma once
// The set-up of one conversion job in the engine, in the order the engine is
// told: the input, then three named steps (the target settings, the entry's
// edits, the output), each a plain function of its inputs.
#include "jobs/ConversionRules.h"
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include "MediaCore.h"

namespace conversion {

// Which stretch of an entry one conversion job writes.
enum CutPart : int {
    kWholeFile = -1,
    kBeforeCut = 0,  // a cut-out's part before its range
    kBehindCut = 1,  // a cut-out's part behind its range
};

// The parts a cut-out of `entry` converts.
CutOutPlan partPlan(const SimpleData& entry);

// Step 1: the nine target settings; a setting that is not given is not
// told, so the engine keeps the input's value.
void setTargetSettings(MediaConvertHandle h, const TargetSettings& settings, const SimpleData& entry,
                       CustomSize custom);
// Step 2: the entry's edits (subtitle, effects, picture adjustment, cut,
// crop, flips, rotation, watermark) for `part`. False when a record cannot
// hold its path or the part holds no footage.
bool setEdits(MediaConvertHandle h, const SimpleData& entry, int part);
// Step 3: the file to write, kept as a part file when it is only a step
// towards the output (a cut-out's part that a join copies; removed with
// removePartFile). False when the engine refuses it.
bool setOutput(MediaConvertHandle h, const QString& path, bool keepAsPartFile = false);
// Removes a part file a job kept (setOutput), when it is there.
void removePartFile(const QString& path);

}  // namespace conversion
