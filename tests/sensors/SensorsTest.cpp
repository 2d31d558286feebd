/*
 * Tests for MFSensorsTracker, whose events are read back from its local log file, one JSON object
 * per line. The fixture resets the shared tracker before each test and sets it up with the release
 * server address. The tests check that events reach the log without network requests when the
 * tracker has no address, that unset event properties are left out, and that a stored setting
 * supplies the address when none is passed.
 */
#include <MfSensorsAnalytics.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <gtest/gtest.h>

namespace {
QList<QJsonObject> loggedEvents()
{
    QList<QJsonObject> events;
    QFile file(MFSensorsTracker::logFilePath());
    // A log that cannot be opened, for example because nothing was tracked yet, yields an empty
    // list.
    if (!file.open(QIODevice::ReadOnly))
        return events;
    // Blank lines are skipped, among them the empty piece after the final newline.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            events << QJsonDocument::fromJson(line).object();
    return events;
}

struct Sensors : ::testing::Test {
    void SetUp() override
    {
        // The reset comes first so that each test counts only its own events, which is why exactly
        // two are expected below.
        MFSensorsTracker::resetForTesting();
        MFSensorsTracker::initSensorWithServerURL(QString::fromUtf8(SA_SERVER_URL_RELEASE));
    }
    MFSensorsTracker* tracker() { return MFSensorsTracker::sharedInstance(); }
};
}  // namespace

TEST_F(Sensors, EventsStayInTheLocalLogWithoutAnAddress)
{
    tracker()->trackActivity(nullptr, nullptr);
    tracker()->trackLaunch(nullptr, nullptr);
    const QList<QJsonObject> events = loggedEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0]["type"].toString(), "activity");
    EXPECT_EQ(events[1]["type"].toString(), "launch");
    EXPECT_TRUE(tracker()->serverURL().isEmpty());
    EXPECT_EQ(MFSensorsTracker::networkRequestCount(), 0);
}

TEST_F(Sensors, UnsetPropertiesAreNotReported)
{
    MFSensorsEventClick click;
    click.mf_click_type = 1;
    click.mf_name = "convert";
    tracker()->trackClick(&click, nullptr);
    const QJsonObject properties = loggedEvents().last()["properties"].toObject();
    // Only the two fields that were set appear among the properties; the event's other members are
    // left out.
    EXPECT_EQ(properties.keys(), QStringList({"mf_click_type", "mf_name"}));
    EXPECT_EQ(properties["mf_click_type"].toInt(), 1);
}

TEST_F(Sensors, TheSettingSuppliesTheServerAddress)
{
    // When initialisation is given a null address, the tracker is expected to take it from this
    // stored setting.
    QSettings().setValue("SensorsServerURL", "http://127.0.0.1:9/collect");
    MFSensorsTracker::initSensorWithServerURL(QString());
    EXPECT_EQ(tracker()->serverURL(), "http://127.0.0.1:9/collect");
}
