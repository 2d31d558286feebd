#pragma once
// The one place that talks to the usage-report tracker.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

class MFSensorsEventTask;

class KTSensorsHandler {
public:
    KTSensorsHandler() = delete;

    static void registerSensors(bool debug);
    static void trackActivity();
    static void trackLaunch();
    static void trackClickWithAname(const QString& aname, const QString& title, const QString& module,
                                    const QString& name);
    // A null QString or an invalid QVariant means "not given".
    static void base_trackClickWithAname(const QString& aname, const QString& title, const QVariant& tab_index,
                                         const QString& tab_name, const QString& module, uint64_t click_type,
                                         const QString& position, const QString& name);
    static void trackTaskWithAname(const QString& aname, const QString& taskName, const QVariant& taskElapsed);
    static void base_trackTaskWithAname(const QString& aname, const QString& taskName, const QVariant& taskElapsed,
                                        uint64_t taskResult);
    static std::unique_ptr<MFSensorsEventTask> mainFunStartTaskName(const QString& taskName);
    static void mainFunEndWithEventTask(MFSensorsEventTask* eventTask, uint64_t taskElapsed);
    static void trackShareWithAname(const QString& aname, const QString& channel, bool isSuccess);
    static void trackEventViewWithName(const QString& name);
    static void trackOcpcActivity();

    // True on the application's first start on this machine: a marker in the
    // settings that this call sets, so only the first call answers true.
    static bool consumeFirstStartMarker();
};

// Plain-function forms for callers that are not classes.
void sensorsRegister(bool debug);
void sensorsTrackActivity();
void sensorsTrackLaunch();
