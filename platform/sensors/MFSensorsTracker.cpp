/*
 * Builds one JSON entry per event (type, UTC time with milliseconds, the event's properties and
 * optional context), appends it as a line to a local log file, echoes it when the logger is on,
 * and posts it only when the tracker's address is non-empty. The shared tracker, the logger flag,
 * the request count and the network manager live together in one function-local static.
 * initSensorWithServerURL must run before sharedInstance returns non-null. MFOcpcTracker delivers
 * through the same path with the shared tracker's address, or with none before setup.
 */
#include "MfSensorsAnalytics.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

const char* const SA_SERVER_URL_DEBUG = "";
const char* const SA_SERVER_URL_RELEASE = "";

namespace {
const QString kServerSetting = QStringLiteral("SensorsServerURL");
// The echo of the tracker's logger (see the README for switching it off).
Q_LOGGING_CATEGORY(lcSensors, "brisvale.sensors")

struct TrackerState {
    std::unique_ptr<MFSensorsTracker> shared;
    bool loggerEnabled = false;
    int networkRequests = 0;
    QNetworkAccessManager* network = nullptr;  // made only when an address is set
};

// A function-local static is built on first use, so no other static's construction order matters.
TrackerState& state()
{
    static TrackerState s;
    return s;
}

// The manager is made on the first post and kept for the process; each reply deletes itself when
// finished, and its result is not read, so the count is of posts started, not posts that
// succeeded.
void send(const QString& url, const QByteArray& body)
{
    TrackerState& s = state();
    if (!s.network)
        s.network = new QNetworkAccessManager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = s.network->post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    ++s.networkRequests;
}
// Appends the event to the local log, echoes it when the logger is on, and
// sends it only when an address is known.
void deliver(const QJsonObject& entry, const QString& serverURL)
{
    // Compact JSON has no newline inside, so each event is exactly one line of the log. If the
    // file cannot be opened the line is lost from the log but is still echoed and sent.
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact);
    const QString path = MFSensorsTracker::logFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::WriteOnly))
        file.write(line + '\n');
    if (state().loggerEnabled)
        qCInfo(lcSensors, "MFSensors: %s", line.constData());
    if (!serverURL.isEmpty())
        send(serverURL, line);
}
}  // namespace

MFSensorsTracker::MFSensorsTracker(const QString& serverURL) : serverURL_(serverURL) {}

void MFSensorsTracker::initSensorWithServerURL(const QString& serverURL)
{
    // The setting is trimmed first: a value of only spaces counts as unset, and the argument is
    // used. Calling again replaces the tracker, so pointers from an earlier sharedInstance are
    // left dangling.
    const QString configured = QSettings().value(kServerSetting).toString().trimmed();
    state().shared.reset(new MFSensorsTracker(configured.isEmpty() ? serverURL : configured));
}

void MFSensorsTracker::enableLogger(bool enabled) { state().loggerEnabled = enabled; }

MFSensorsTracker* MFSensorsTracker::sharedInstance() { return state().shared.get(); }

QString MFSensorsTracker::serverURL() const { return serverURL_; }

QString MFSensorsTracker::logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Sensors/events.jsonl");
}

int MFSensorsTracker::networkRequestCount() { return state().networkRequests; }

// The request count and the network manager are kept, so the count runs on across test cases.
void MFSensorsTracker::resetForTesting()
{
    state().shared.reset();
    state().loggerEnabled = false;
}

// A null event leaves out "properties" and a null map leaves out "context"; the entry is delivered
// either way.
void MFSensorsTracker::record(const QString& type, const MFSensorsEvent* event, const QVariantMap* contextProperties)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("type"), type);
    entry.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    if (event)
        entry.insert(QStringLiteral("properties"), event->properties());
    if (contextProperties)
        entry.insert(QStringLiteral("context"), QJsonObject::fromVariantMap(*contextProperties));
    deliver(entry, serverURL_);
}

void MFSensorsTracker::trackActivity(const MFSensorsEvent* event, const QVariantMap* context)
{
    record(QStringLiteral("activity"), event, context);
}
void MFSensorsTracker::trackLaunch(const MFSensorsEvent* event, const QVariantMap* context)
{
    record(QStringLiteral("launch"), event, context);
}
void MFSensorsTracker::trackClick(const MFSensorsEventClick* event, const QVariantMap* context)
{
    record(QStringLiteral("click"), event, context);
}
void MFSensorsTracker::trackTask(const MFSensorsEventTask* event, const QVariantMap* context)
{
    record(QStringLiteral("task"), event, context);
}
void MFSensorsTracker::trackShare(const MFSensorsEventShare* event, const QVariantMap* context)
{
    record(QStringLiteral("share"), event, context);
}
void MFSensorsTracker::trackView(const MFSensorsEventView* event, const QVariantMap* context)
{
    record(QStringLiteral("view"), event, context);
}

// The entry carries no context; before initSensorWithServerURL the address is empty, so the event
// is only logged locally.
void MFOcpcTracker::trackOcpcEvent(int eventCode)
{
    QJsonObject properties;
    properties.insert(QStringLiteral("event_code"), eventCode);
    QJsonObject entry;
    entry.insert(QStringLiteral("type"), QStringLiteral("ocpc"));
    entry.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    entry.insert(QStringLiteral("properties"), properties);
    const MFSensorsTracker* tracker = MFSensorsTracker::sharedInstance();
    deliver(entry, tracker ? tracker->serverURL() : QString());
}
