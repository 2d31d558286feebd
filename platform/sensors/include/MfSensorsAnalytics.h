#pragma once
// Usage-report tracker. Every event is appended to a local log under the
// application's data folder ("Sensors/events.jsonl"). Nothing leaves the
// machine unless a server address is set in the settings under
// "SensorsServerURL"; the address constants below are empty in this build.
#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>

#define MFSENSORS_API __attribute__((visibility("default")))

MFSENSORS_API extern const char* const SA_SERVER_URL_DEBUG;
MFSENSORS_API extern const char* const SA_SERVER_URL_RELEASE;

// Base of the event objects; a property left unset is not reported.
class MFSENSORS_API MFSensorsEvent {
public:
    virtual ~MFSensorsEvent();
    virtual QString eventType() const = 0;
    virtual QJsonObject properties() const = 0;
};

class MFSENSORS_API MFSensorsEventClick : public MFSensorsEvent {
public:
    std::optional<QString> mf_aname, mf_title;
    std::optional<int32_t> mf_tab_index;
    std::optional<QString> mf_tab_name, mf_module;
    std::optional<uint64_t> mf_click_type;
    std::optional<QString> mf_position, mf_name;
    QString eventType() const override;
    QJsonObject properties() const override;
};

class MFSENSORS_API MFSensorsEventTask : public MFSensorsEvent {
public:
    std::optional<QString> mf_aname, mf_task_name;
    std::optional<float> mf_task_elapsed;
    std::optional<uint64_t> mf_task_result;
    QString eventType() const override;
    QJsonObject properties() const override;
};

class MFSENSORS_API MFSensorsEventShare : public MFSensorsEvent {
public:
    std::optional<QString> mf_aname, mf_channel;
    std::optional<int> mf_result;  // 0 success, 1 failure
    QString eventType() const override;
    QJsonObject properties() const override;
};

class MFSENSORS_API MFSensorsEventView : public MFSensorsEvent {
public:
    std::optional<QString> mf_name;
    QString eventType() const override;
    QJsonObject properties() const override;
};

class MFSENSORS_API MFSensorsTracker {
public:
    // Sets up the shared tracker; `serverURL` is overridden by the
    // "SensorsServerURL" setting when that is not empty.
    static void initSensorWithServerURL(const QString& serverURL);
    static void enableLogger(bool enabled);
    // The tracker set up by initSensorWithServerURL, or null before that.
    static MFSensorsTracker* sharedInstance();

    void trackActivity(const MFSensorsEvent* event, const QVariantMap* contextProperties);
    void trackLaunch(const MFSensorsEvent* event, const QVariantMap* contextProperties);
    void trackClick(const MFSensorsEventClick* event, const QVariantMap* contextProperties);
    void trackTask(const MFSensorsEventTask* event, const QVariantMap* contextProperties);
    void trackShare(const MFSensorsEventShare* event, const QVariantMap* contextProperties);
    void trackView(const MFSensorsEventView* event, const QVariantMap* contextProperties);

    // The address events are sent to; empty means they stay on this machine.
    QString serverURL() const;
    // The local log every event is appended to.
    static QString logFilePath();
    // Requests handed to the network since start (for tests and diagnostics).
    static int networkRequestCount();

    // Forgets the shared tracker (tests start each case afresh).
    static void resetForTesting();

private:
    explicit MFSensorsTracker(const QString& serverURL);
    void record(const QString& type, const MFSensorsEvent* event, const QVariantMap* contextProperties);

    QString serverURL_;
};

class MFSENSORS_API MFOcpcTracker {
public:
    static void trackOcpcEvent(int eventCode);
};
