#pragma once
// Why a file failed, in words its user understands: the status "Fail" keeps
// its text, and this goes beside it (the row's tooltip, the log line).
#include "jobs/EngineJob.h"
#include "jobs/ShortOutput.h"

#include <QString>
#include <QStringList>

namespace conversion {

// Failures the batch meets itself, beside the engine's MEDIACORE_REASON_*.
inline constexpr int32_t kFailureCancelled = 100;    // the user cancelled the job
inline constexpr int32_t kFailureNothingLeft = 101;  // a cut-out keeps no footage
inline constexpr int32_t kFailureShortOutput = 102;  // the output holds markedly less than asked (ShortOutput.h)

// The localised sentence for `reason`; any unknown reason reads as a failed
// conversion. A short output's tells `length`, in seconds.
QString failureText(int32_t reason, const WrittenLength& length = {});

// What the merge's alert says beside "Merge_Failed". Where the engine names
// what keeps clips from following the first, it says each difference on a
// line of its own, with both values, the two files' names (`clipNames`, in
// the join's order) and what to do, so that one more conversion mends them
// all; else that outputs must match to be joined by copying (also for a
// reason the engine does not tell); a reason of its own (a full disk)
// names that.
QString mergeFailureText(const JobReport& report, const QStringList& clipNames);

}  // namespace conversion
