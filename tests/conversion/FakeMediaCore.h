#pragma once
// A recording stand-in for the engine's conversion and join calls and the
// removal of the part files its jobs keep, linked into the conversion tests
// in place of the real ones (the probe calls stay the real engine's). Every call is logged as a text; results come from a
// script; Start blocks until the test releases it, or returns at once in
// automatic mode. A job that succeeds writes a small output file, so that
// the code under test finds what a real job leaves.
#include "MediaCore.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace fakeengine {

struct Script {
    bool failCreate = false;
    int32_t inputResult = 1;
    int32_t outputResult = 1;
    int32_t stopResult = 0;
    // Start results in call order; when empty a conversion answers 1 and a join 0.
    QList<int32_t> startResults;
    // Start returns at once (true) or waits for release() or Stop (false).
    bool automatic = true;
    // Start calls (counted from 0 over conversions and joins) that wait even in automatic mode.
    QList<int> blockingStarts;
    // Inputs whose SetInputMedia is refused.
    QStringList refusedInputs;
    double progress = 42.5;
    // What a failed job tells as its reason and detail.
    int32_t failure = 9;  // MEDIACORE_REASON_OTHER
    QString failureDetail = QStringLiteral("scripted failure");
    // What a failed join tells differs between its clips (nothing by default).
    MEDIA_CLIP_DIFFERENCE difference{};
    // Files that jobs which succeed write instead of the ones they were
    // given (as when another writer took that name meanwhile).
    QMap<QString, QString> writtenInstead;
};

Script& script();
void reset();
QStringList calls();
// Calls since the last call of takeCalls.
QStringList takeCalls();
// Blocks until a Start is waiting (true) or `ms` pass (false).
bool waitForWaitingStart(int ms = 5000);
// Lets the oldest waiting Start return `result` (its script result when none is given).
void release(std::optional<int32_t> result = std::nullopt);
// Handles created and not closed yet.
int openJobs();

}  // namespace fakeengine
