/*
 * Puts the analytics tracker's shared instance behind static calls. Each track method fills one
 * event record and hands it to the tracker, and skips the send when the shared instance is null.
 * registerSensors must run first: it points the tracker at the debug or release server and turns
 * on its logger. Optional fields are set only when the caller gave them, using given for strings
 * and QVariant::isValid for numbers. A task can also be reported in two steps:
 * mainFunStartTaskName builds the event, and mainFunEndWithEventTask fills it in and sends it.
 */
#include "app/KTSensorsHandler.h"

#include "foundation/UserDefaults.h"

#include <MfSensorsAnalytics.h>

namespace {
// Settings key for the first-start flag; if it is renamed, every existing install answers true
// once more.
const QString kFirstStartMarker = QStringLiteral("KTSensorsHasLaunched");

MFSensorsTracker* tracker() { return MFSensorsTracker::sharedInstance(); }

// Only a null QString leaves the field unset. QString() gives nullopt, while an empty but non-null
// QString("") gives a set, empty value.
std::optional<QString> given(const QString& text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}
}  // namespace

void KTSensorsHandler::registerSensors(bool debug)
{
    // The same logger setting applies in both modes; only the server URL depends on debug.
    MFSensorsTracker::initSensorWithServerURL(QString::fromUtf8(debug ? SA_SERVER_URL_DEBUG : SA_SERVER_URL_RELEASE));
    MFSensorsTracker::enableLogger(true);
}

void KTSensorsHandler::trackActivity()
{
    if (MFSensorsTracker* t = tracker())
        t->trackActivity(nullptr, nullptr);
}

void KTSensorsHandler::trackLaunch()
{
    if (MFSensorsTracker* t = tracker())
        t->trackLaunch(nullptr, nullptr);
}

void KTSensorsHandler::trackClickWithAname(const QString& aname, const QString& title, const QString& module,
                                           const QString& name)
{
    // The short form fixes click_type at 1 and leaves tab index, tab name and position unset.
    base_trackClickWithAname(aname, title, QVariant(), QString(), module, 1, QString(), name);
}

void KTSensorsHandler::base_trackClickWithAname(const QString& aname, const QString& title, const QVariant& tab_index,
                                                const QString& tab_name, const QString& module, uint64_t click_type,
                                                const QString& position, const QString& name)
{
    MFSensorsEventClick event;
    event.mf_aname = given(aname);
    event.mf_title = given(title);
    if (tab_index.isValid())
        event.mf_tab_index = tab_index.toInt();
    event.mf_tab_name = given(tab_name);
    event.mf_module = given(module);
    event.mf_position = given(position);
    event.mf_click_type = click_type;
    // mf_name gets name as it stands, without the null check that the fields above go through.
    event.mf_name = name;
    if (MFSensorsTracker* t = tracker())
        t->trackClick(&event, nullptr);
}

void KTSensorsHandler::trackTaskWithAname(const QString& aname, const QString& taskName, const QVariant& taskElapsed)
{
    // taskResult is fixed at 0 in this form.
    base_trackTaskWithAname(aname, taskName, taskElapsed, 0);
}

void KTSensorsHandler::base_trackTaskWithAname(const QString& aname, const QString& taskName,
                                               const QVariant& taskElapsed, uint64_t taskResult)
{
    MFSensorsEventTask event;
    event.mf_aname = given(aname);
    if (taskElapsed.isValid())
        event.mf_task_elapsed = taskElapsed.toFloat();
    event.mf_task_name = taskName;
    event.mf_task_result = taskResult;
    if (MFSensorsTracker* t = tracker())
        t->trackTask(&event, nullptr);
}

// Returns an event holding only its name. The caller owns it and passes its raw pointer to
// mainFunEndWithEventTask when the work ends.
std::unique_ptr<MFSensorsEventTask> KTSensorsHandler::mainFunStartTaskName(const QString& taskName)
{
    auto event = std::make_unique<MFSensorsEventTask>();
    event->mf_task_name = taskName;
    return event;
}

void KTSensorsHandler::mainFunEndWithEventTask(MFSensorsEventTask* eventTask, uint64_t taskElapsed)
{
    if (!eventTask)
        return;
    // The value passed in is stored as mf_task_result; mf_task_elapsed is left unset.
    eventTask->mf_task_result = taskElapsed;
    if (MFSensorsTracker* t = tracker())
        t->trackTask(eventTask, nullptr);
}

void KTSensorsHandler::trackShareWithAname(const QString& aname, const QString& channel, bool isSuccess)
{
    MFSensorsEventShare event;
    event.mf_aname = aname;
    event.mf_channel = channel;
    // Success is reported as 0 and failure as 1.
    event.mf_result = isSuccess ? 0 : 1;
    if (MFSensorsTracker* t = tracker())
        t->trackShare(&event, nullptr);
}

void KTSensorsHandler::trackEventViewWithName(const QString& name)
{
    MFSensorsEventView event;
    event.mf_name = name;
    if (MFSensorsTracker* t = tracker())
        t->trackView(&event, nullptr);
}

void KTSensorsHandler::trackOcpcActivity() { MFOcpcTracker::trackOcpcEvent(1); }

bool KTSensorsHandler::consumeFirstStartMarker()
{
    // Setting the flag before returning true is what makes every later call return false; the
    // write is synchronized at once.
    if (UserDefaults::boolean(kFirstStartMarker))
        return false;
    UserDefaults::setBoolean(kFirstStartMarker, true);
    UserDefaults::synchronize();
    return true;
}

// These plain functions forward to the static members unchanged.
void sensorsRegister(bool debug) { KTSensorsHandler::registerSensors(debug); }
void sensorsTrackActivity() { KTSensorsHandler::trackActivity(); }
void sensorsTrackLaunch() { KTSensorsHandler::trackLaunch(); }
