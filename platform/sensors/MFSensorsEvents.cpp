/*
 * Turns each event object into the JSON properties the tracker logs, and names each event's type.
 * The helper put adds a key only when its optional holds a value, so an unset field is absent from
 * the object rather than written as null. Text fields go in as strings and every numeric field as
 * a double.
 */
#include "MfSensorsAnalytics.h"

namespace {
template <typename T>
void put(QJsonObject& object, const char* key, const std::optional<T>& value)
{
    if (!value)
        return;
    // One numeric insert serves int32_t, float and uint64_t alike by casting to double; a uint64_t
    // above 2^53 is rounded in that cast.
    if constexpr (std::is_same_v<T, QString>)
        object.insert(QLatin1String(key), *value);
    else
        object.insert(QLatin1String(key), static_cast<double>(*value));
}
}  // namespace

MFSensorsEvent::~MFSensorsEvent() = default;

// These names match the strings trackClick, trackTask, trackShare and trackView pass to record,
// but record takes the type from its caller, not from eventType.
QString MFSensorsEventClick::eventType() const { return QStringLiteral("click"); }
QJsonObject MFSensorsEventClick::properties() const
{
    QJsonObject o;
    put(o, "mf_aname", mf_aname);
    put(o, "mf_title", mf_title);
    put(o, "mf_tab_index", mf_tab_index);
    put(o, "mf_tab_name", mf_tab_name);
    put(o, "mf_module", mf_module);
    put(o, "mf_click_type", mf_click_type);
    put(o, "mf_position", mf_position);
    put(o, "mf_name", mf_name);
    return o;
}

QString MFSensorsEventTask::eventType() const { return QStringLiteral("task"); }
QJsonObject MFSensorsEventTask::properties() const
{
    QJsonObject o;
    put(o, "mf_aname", mf_aname);
    put(o, "mf_task_name", mf_task_name);
    put(o, "mf_task_elapsed", mf_task_elapsed);
    put(o, "mf_task_result", mf_task_result);
    return o;
}

QString MFSensorsEventShare::eventType() const { return QStringLiteral("share"); }
QJsonObject MFSensorsEventShare::properties() const
{
    QJsonObject o;
    put(o, "mf_aname", mf_aname);
    put(o, "mf_channel", mf_channel);
    put(o, "mf_result", mf_result);
    return o;
}

QString MFSensorsEventView::eventType() const { return QStringLiteral("view"); }
QJsonObject MFSensorsEventView::properties() const
{
    QJsonObject o;
    put(o, "mf_name", mf_name);
    return o;
}
