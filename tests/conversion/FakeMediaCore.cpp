/*
 * Records the engine's conversion and join entry points over one process-wide State guarded by a
 * single mutex. Each extern "C" call appends a text to the call log and answers from the test's
 * Script. Create and JoinCreate register a Job under a made-up handle, the setters store an output
 * path or part-file flag on it, and Start decides success, writes a small file and keeps the
 * outcome that the getters read later. A blocking Start parks on the shared condition variable
 * until release() or Stop marks its job, so tests can act while a job is mid-run. Close erases the
 * job, and reset() clears everything but the handle counter.
 */
#include "FakeMediaCore.h"

#include "MediaCore.h"

#include <QFile>
#include <QSet>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace fakeengine {
namespace {
// Setter calls fill the setup fields; waiting, released and stopped are the handshake between a
// blocked Start and release() or Stop, and result is what a released Start returns unless release
// overrides it.
struct Job {
    bool join = false;
    bool keepAsPartFile = false;
    QString output;
    QByteArray written;  // the file a Start that succeeded wrote
    QByteArray failureDetail;
    int32_t failure = 0;
    MEDIA_CLIP_DIFFERENCE difference{};
    bool waiting = false;
    bool released = false;
    bool stopped = false;
    int32_t result = 0;
};

// taken is the index in calls where the next takeCalls begins; waiting holds blocked jobs oldest
// first for release(), and starts counts every Start so blockingStarts can name them.
struct State {
    std::mutex mutex;
    std::condition_variable changed;
    Script script;
    QStringList calls;
    int taken = 0;
    std::map<void*, std::shared_ptr<Job>> jobs;
    std::deque<std::shared_ptr<Job>> waiting;
    QSet<QString> heldPartFiles;  // outputs of jobs that kept them as part files
    int nextHandle = 1;
    int starts = 0;
};

State& state()
{
    static State s;
    return s;
}

void log(const QString& call)
{
    std::lock_guard lock(state().mutex);
    state().calls << call;
}

// Locks by itself, so callers must not hold the mutex, which is not recursive; unknown or closed
// handles give null.
std::shared_ptr<Job> job(void* handle)
{
    std::lock_guard lock(state().mutex);
    const auto found = state().jobs.find(handle);
    return found == state().jobs.end() ? nullptr : found->second;
}

void* create(bool join)
{
    std::lock_guard lock(state().mutex);
    if (state().script.failCreate)
        return nullptr;
    // Handles count up from 16 in steps of 16, so none is null, and since reset leaves nextHandle
    // alone a later test never reuses one.
    void* handle = reinterpret_cast<void*>(intptr_t(state().nextHandle++) * 16);
    auto created = std::make_shared<Job>();
    created->join = join;
    state().jobs[handle] = created;
    return handle;
}

int32_t start(void* handle)
{
    // Looked up before locking, because job() takes the same mutex.
    const std::shared_ptr<Job> started = job(handle);
    if (!started)
        return -1;
    std::unique_lock lock(state().mutex);
    State& s = state();
    // Without queued results a conversion succeeds with 1 and a join with 0.
    int32_t result = started->join ? 0 : 1;
    if (!s.script.startResults.isEmpty())
        result = s.script.startResults.takeFirst();
    started->result = result;
    // With blockingStarts {1}, the first Start returns at once and the second waits even in
    // automatic mode; conversions and joins share the count.
    const bool blocks = !s.script.automatic || s.script.blockingStarts.contains(s.starts);
    ++s.starts;
    if (blocks) {
        started->waiting = true;
        s.waiting.push_back(started);
        s.changed.notify_all();
        // The wait drops the mutex while parked, so test threads can release, stop or read calls
        // meanwhile. A job stopped before this Start passes straight through.
        s.changed.wait(lock, [&] { return started->released || started->stopped; });
        started->waiting = false;
        if (started->stopped)
            result = started->join ? -2 : -2;
        else
            result = started->result;
    }
    // A join counts 0 as success; a conversion needs a positive result.
    const bool success = started->join ? result >= 0 : result > 0;
    // Outcomes of an earlier Start on the same handle are cleared so the getters report only this
    // run.
    started->written.clear();
    started->failure = 0;
    started->difference = {};
    if (success && !started->output.isEmpty()) {
        // writtenInstead makes the job write, and report, another file than the output path it was
        // given.
        const QString path = s.script.writtenInstead.value(started->output, started->output);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("fake output");
        started->written = path.toUtf8();
        if (started->keepAsPartFile)
            s.heldPartFiles.insert(path);
    } else if (!success && result != -2) {
        started->failure = s.script.failure;
        started->failureDetail = s.script.failureDetail.toUtf8();
        if (started->join)
            started->difference = s.script.difference;
    }
    return result;
}
}  // namespace

Script& script() { return state().script; }

void reset()
{
    std::lock_guard lock(state().mutex);
    state().script = Script();
    state().calls.clear();
    state().taken = 0;
    state().jobs.clear();
    state().waiting.clear();
    state().heldPartFiles.clear();
    state().starts = 0;
}

QStringList calls()
{
    std::lock_guard lock(state().mutex);
    return state().calls;
}

QStringList takeCalls()
{
    std::lock_guard lock(state().mutex);
    // With five calls logged and taken at 3, returns the last two and moves taken to 5.
    const QStringList fresh = state().calls.mid(state().taken);
    state().taken = int(state().calls.size());
    return fresh;
}

bool waitForWaitingStart(int ms)
{
    std::unique_lock lock(state().mutex);
    // Start's notify_all wakes this when it parks; only jobs neither released nor stopped count.
    return state().changed.wait_for(lock, std::chrono::milliseconds(ms), [] {
        for (const auto& waiting : state().waiting)
            if (waiting->waiting && !waiting->released && !waiting->stopped)
                return true;
        return false;
    });
}

void release(std::optional<int32_t> result)
{
    std::lock_guard lock(state().mutex);
    State& s = state();
    // Stopped jobs stay in the deque, so they are skipped here; at most one Start is released per
    // call, and with none waiting nothing happens.
    while (!s.waiting.empty()) {
        std::shared_ptr<Job> next = s.waiting.front();
        s.waiting.pop_front();
        if (next->released || next->stopped)
            continue;
        if (result)
            next->result = *result;
        next->released = true;
        s.changed.notify_all();
        return;
    }
}

int openJobs()
{
    std::lock_guard lock(state().mutex);
    return int(state().jobs.size());
}

}  // namespace fakeengine

using namespace fakeengine;

namespace {
int32_t stopJob(void* h)
{
    const auto j = job(h);
    if (!j)
        return -1;
    // A scripted negative result returns before the job is marked, so a blocked Start keeps
    // waiting.
    if (script().stopResult < 0)
        return script().stopResult;
    std::lock_guard lock(state().mutex);
    // Marking a job that has not started makes its next blocking Start return -2 at once.
    j->stopped = true;
    state().changed.notify_all();
    return 0;
}
}  // namespace

namespace {
QString text(const char* value) { return QString::fromUtf8(value); }

// The outcome getters are reads, not set-up calls: they are not logged.
const char* writtenFile(void* h)
{
    const auto j = job(h);
    // The pointer aims into the job's buffer and stays valid while the handle is open and until
    // its next Start clears it.
    return j ? j->written.constData() : nullptr;
}

int32_t failureOf(void* h, const char** detail)
{
    const auto j = job(h);
    if (!j)
        return -1;
    if (detail)
        *detail = j->failureDetail.constData();
    return j->failure;
}
}  // namespace

extern "C" {

MediaConvertHandle apiMediaConvertCreate(void)
{
    void* h = create(false);
    // Logged even when the script makes creation fail and a null handle is returned.
    log(QStringLiteral("Create"));
    return static_cast<MediaConvertHandle>(h);
}

int32_t apiMediaConvertSetInputMedia(MediaConvertHandle h, const char* path)
{
    log(QStringLiteral("SetInputMedia(%1)").arg(text(path)));
    // A refused input answers 0 whatever inputResult is.
    return script().refusedInputs.contains(text(path)) ? 0 : script().inputResult;
}

int32_t apiMediaConvertSetVcodec(MediaConvertHandle, const char* name)
{
    log(QStringLiteral("SetVcodec(%1)").arg(text(name)));
    return 1;
}

int32_t apiMediaConvertSetVideoFrameSize(MediaConvertHandle, int32_t width, int32_t height)
{
    log(QStringLiteral("SetVideoFrameSize(%1,%2)").arg(width).arg(height));
    return 1;
}

int32_t apiMediaConvertSetVideoBitrate(MediaConvertHandle, int32_t kbps)
{
    log(QStringLiteral("SetVideoBitrate(%1)").arg(kbps));
    return 1;
}

int32_t apiMediaConvertSetVideoFps(MediaConvertHandle, double fps)
{
    log(QStringLiteral("SetVideoFps(%1)").arg(fps));
    return 1;
}

int32_t apiMediaConvertSetAcodec(MediaConvertHandle, const char* name)
{
    log(QStringLiteral("SetAcodec(%1)").arg(text(name)));
    return 1;
}

int32_t apiMediaConvertSetAudioBitrate(MediaConvertHandle, int32_t kbps)
{
    log(QStringLiteral("SetAudioBitrate(%1)").arg(kbps));
    return 1;
}

int32_t apiMediaConvertSetAudioEncodeContext(MediaConvertHandle, int32_t channels, int32_t sampleRate)
{
    log(QStringLiteral("SetAudioEncodeContext(%1,%2)").arg(channels).arg(sampleRate));
    return 1;
}

int32_t apiMediaConvertSetSubtitle(MediaConvertHandle, SUBTITLE_PARAM p)
{
    // Colours are logged as eight zero-padded hex digits so tests can match them exactly.
    log(QStringLiteral("SetSubtitle(") + text(p.subtitle_path)
        + QStringLiteral(",%1,%2,%3,%4,%5)")
              .arg(p.position)
              .arg(p.font_size)
              .arg(p.shadow)
              .arg(p.color, 8, 16, QLatin1Char('0'))
              .arg(p.shadow_color, 8, 16, QLatin1Char('0')));
    return 1;
}

int32_t apiMediaConvertAddImageEffect(MediaConvertHandle, int32_t effectId)
{
    log(QStringLiteral("AddImageEffect(%1)").arg(effectId));
    return 1;
}

int32_t apiMediaConvertAdjustBCS(MediaConvertHandle, int32_t b, int32_t c, int32_t s)
{
    log(QStringLiteral("AdjustBCS(%1,%2,%3)").arg(b).arg(c).arg(s));
    return 1;
}

int32_t apiMediaConvertSetCutTime(MediaConvertHandle, int64_t start, int64_t stop)
{
    log(QStringLiteral("SetCutTime(%1,%2)").arg(start).arg(stop));
    return 1;
}

int32_t apiMediaConvertSetCropSize(MediaConvertHandle, RECT r)
{
    log(QStringLiteral("SetCropSize(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
    return 1;
}

int32_t apiMediaConvertHFlipStatus(MediaConvertHandle, int32_t on)
{
    log(QStringLiteral("HFlip(%1)").arg(on));
    return 1;
}

int32_t apiMediaConvertVFlipStatus(MediaConvertHandle, int32_t on)
{
    log(QStringLiteral("VFlip(%1)").arg(on));
    return 1;
}

int32_t apiMediaConvertSetRotateAngle(MediaConvertHandle, int32_t degrees)
{
    log(QStringLiteral("SetRotateAngle(%1)").arg(degrees));
    return 1;
}

int32_t apiMediaConvertAddImageWatermask(MediaConvertHandle, IMAGE_WATERMARK_PARAM p)
{
    log(QStringLiteral("AddImageWatermask(") + text(p.path)
        + QStringLiteral(",%1,%2,%3,%4,%5,%6,%7)")
              .arg(p.rect.left)
              .arg(p.rect.top)
              .arg(p.rect.right)
              .arg(p.rect.bottom)
              .arg(p.transparence)
              .arg(p.start_time)
              .arg(p.end_time));
    return 1;
}

int32_t apiMediaConvertSetDrawTextCallback(DrawTextCallback callback)
{
    log(QStringLiteral("SetDrawTextCallback(%1)").arg(callback ? "set" : "none"));
    return 1;
}

int32_t apiMediaConvertAddTextWatermask(MediaConvertHandle, TEXT_WATERMARK_PARAM p)
{
    log(QStringLiteral("AddTextWatermask(") + text(p.text) + QLatin1Char(',') + text(p.szFontName)
        + QStringLiteral(",%1,%2,%3,%4,%5,%6,%7)")
              .arg(p.fontsize)
              .arg(p.fontclr, 8, 16, QLatin1Char('0'))
              .arg(p.transparence)
              .arg(p.rect.left)
              .arg(p.rect.top)
              .arg(p.rect.right)
              .arg(p.rect.bottom));
    return 1;
}

int32_t apiMediaConvertSetOutputPath(MediaConvertHandle h, const char* path)
{
    log(QStringLiteral("SetOutputPath(%1)").arg(text(path)));
    // The path is kept only for a positive scripted result; a refused output leaves the job with
    // no output, so no file is written.
    if (const auto j = job(h); j && script().outputResult > 0)
        j->output = text(path);
    return script().outputResult;
}

int32_t apiMediaConvertKeepOutputAsPartFile(MediaConvertHandle h, int32_t keep)
{
    log(QStringLiteral("KeepOutputAsPartFile(%1)").arg(keep));
    if (const auto j = job(h))
        j->keepAsPartFile = keep != 0;
    return 1;
}

// Not a job's call: it stands in beside them, for the files their jobs kept.
int32_t MediaRemovePartFile(const char* path)
{
    std::lock_guard lock(state().mutex);
    // Only files kept by part-file jobs can be removed, each once; a repeated or unknown path gets
    // -1.
    if (!path || !state().heldPartFiles.remove(text(path)))
        return -1;
    QFile::remove(text(path));
    return 1;
}

int32_t apiMediaConvertStart(MediaConvertHandle h)
{
    log(QStringLiteral("Start"));
    return start(h);
}

int32_t apiMediaConvertGetProgress(MediaConvertHandle h)
{
    // A known handle gets the scripted progress truncated, 42.5 becoming 42; unknown handles read
    // 0.
    return job(h) ? static_cast<int32_t>(script().progress) : 0;
}

int32_t apiMediaConvertStop(MediaConvertHandle h)
{
    log(QStringLiteral("Stop"));
    return stopJob(h);
}

const char* apiMediaConvertGetOutputFile(MediaConvertHandle h) { return writtenFile(h); }

int32_t apiMediaConvertGetFailure(MediaConvertHandle h, const char** detail) { return failureOf(h, detail); }

const char* apiMediaJoinGetOutputFile(MediaJoinHandle j) { return writtenFile(j); }

int32_t apiMediaJoinGetFailure(MediaJoinHandle j, const char** detail) { return failureOf(j, detail); }

int32_t apiMediaJoinGetDifference(MediaJoinHandle j, MEDIA_CLIP_DIFFERENCE* difference)
{
    const auto started = job(j);
    if (!started || !difference)
        return -1;
    *difference = started->difference;
    return difference->what != MEDIACORE_DIFFER_NONE ? 1 : 0;
}

int32_t apiMediaJoinGetDifferences(MediaJoinHandle j, MEDIA_CLIP_DIFFERENCE* differences, int32_t count)
{
    const auto started = job(j);
    // A count of 0 with a null array is accepted. At most one difference is copied, and 1 is
    // returned whenever one is stored, even for count 0.
    if (!started || count < 0 || (count > 0 && !differences))
        return -1;
    if (started->difference.what == MEDIACORE_DIFFER_NONE)
        return 0;
    if (count > 0)
        differences[0] = started->difference;
    return 1;
}

int32_t apiMediaConvertClose(MediaConvertHandle h)
{
    log(QStringLiteral("Close"));
    std::lock_guard lock(state().mutex);
    // Returns 1 if the handle was open, else 0; afterwards the getters treat the handle as
    // unknown.
    return state().jobs.erase(h) ? 1 : 0;
}

MediaJoinHandle apiMediaJoinCreate(void)
{
    void* h = create(true);
    log(QStringLiteral("JoinCreate"));
    return static_cast<MediaJoinHandle>(h);
}

int32_t apiMediaJoinSetOutputPath(MediaJoinHandle j, const char* path)
{
    log(QStringLiteral("JoinSetOutputPath(%1)").arg(text(path)));
    if (const auto found = job(j))
        found->output = text(path);
    return 1;
}

intptr_t apiMediaJoinAddMediaClip(MediaJoinHandle, const char* path, int64_t start, int64_t end)
{
    // Paths are pasted, never used as formats: they may hold "%1".
    log(QStringLiteral("JoinAddMediaClip(") + text(path) + QStringLiteral(",%1,%2)").arg(start).arg(end));
    // A clip is accepted only when its path exists on disk.
    return QFile::exists(text(path)) ? 1 : 0;
}

int32_t apiMediaJoinSetVideoFrameSize(MediaJoinHandle, int32_t width, int32_t height)
{
    log(QStringLiteral("JoinSetVideoFrameSize(%1,%2)").arg(width).arg(height));
    // Unlike the conversion setters, the join setters answer 0.
    return 0;
}

int32_t apiMediaJoinSetAudioCodec(MediaJoinHandle, const char* name)
{
    log(QStringLiteral("JoinSetAudioCodec(%1)").arg(text(name)));
    return 0;
}

int32_t apiMediaJoinSetVideoCodec(MediaJoinHandle, const char* name)
{
    log(QStringLiteral("JoinSetVideoCodec(%1)").arg(text(name)));
    return 0;
}

int32_t apiMediaJoinStart(MediaJoinHandle j)
{
    log(QStringLiteral("JoinStart"));
    return start(j);
}

// Unknown handles read -1.
double apiMediaJoinGetProgress(MediaJoinHandle j) { return job(j) ? script().progress : -1; }

int32_t apiMediaJoinStop(MediaJoinHandle j)
{
    log(QStringLiteral("JoinStop"));
    return stopJob(j);
}

int32_t apiMediaJoinClose(MediaJoinHandle j)
{
    log(QStringLiteral("JoinClose"));
    std::lock_guard lock(state().mutex);
    return state().jobs.erase(j) ? 1 : 0;
}

}  // extern "C"
