/*
 * Drives the engine's C API for tests: prepareConversion fills a job from a ConvertRequest,
 * convertFile runs one to the end, and convertUnlessRunningAway runs Start on its own thread while
 * this thread watches the output folder's size. The caller closes each handle from
 * prepareConversion with apiMediaConvertClose.
 */
#include "EngineTestSupport.h"

#include <QDirIterator>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Sums plain and hidden files directly in the folder, not in subfolders, so output counts while it
// is still being written.
qint64 bytesIn(const QString& folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden); it.hasNext();)
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

}  // namespace

MediaConvertHandle prepareConversion(const QString& input, const QString& output, const ConvertRequest& request)
{
    MediaConvertHandle job = apiMediaConvertCreate();
    apiMediaConvertSetInputMedia(job, utf8(input).constData());
    // Only the request's set or positive fields reach the engine; the rest leave their setter
    // uncalled.
    if (request.vcodec)
        apiMediaConvertSetVcodec(job, utf8(*request.vcodec).constData());
    if (request.width > 0 || request.height > 0)
        apiMediaConvertSetVideoFrameSize(job, request.width, request.height);
    if (request.videoKbps > 0)
        apiMediaConvertSetVideoBitrate(job, request.videoKbps);
    if (request.fps > 0)
        apiMediaConvertSetVideoFps(job, request.fps);
    if (request.acodec)
        apiMediaConvertSetAcodec(job, utf8(*request.acodec).constData());
    if (request.audioKbps > 0)
        apiMediaConvertSetAudioBitrate(job, request.audioKbps);
    if (request.channels > 0 || request.sampleRate > 0)
        apiMediaConvertSetAudioEncodeContext(job, request.channels, request.sampleRate);
    // What the app hands over for a file without edits.
    apiMediaConvertAdjustBCS(job, 0, 0, 0);
    apiMediaConvertHFlipStatus(job, 0);
    apiMediaConvertVFlipStatus(job, 0);
    // The app hands over its user rotation (none here) plus the stream's own.
    if (MediaFileHandle probe = MediaOpen(utf8(input).constData())) {
        AUDIO_STREAM_INFO audio{};
        VIDEO_STREAM_INFO video{};
        if (MediaGetInfo(probe, &audio, &video) >= 0 && video.exist)
            apiMediaConvertSetRotateAngle(job, video.angle);
        MediaClose(probe);
    }
    if (request.cut)
        apiMediaConvertSetCutTime(job, request.cut->first, request.cut->second);
    apiMediaConvertSetOutputPath(job, utf8(output).constData());
    return job;
}

int32_t convertFile(const QString& input, const QString& output, const ConvertRequest& request)
{
    MediaConvertHandle job = prepareConversion(input, output, request);
    const int32_t result = apiMediaConvertStart(job);
    apiMediaConvertClose(job);
    return result;
}

int32_t convertUnlessRunningAway(MediaConvertHandle job, const QString& folder, qint64 runaway, bool& ranAway)
{
    std::atomic<int32_t> result{0};
    std::atomic<bool> done{false};
    std::thread start([&] {
        result = apiMediaConvertStart(job);
        done = true;
    });
    ranAway = false;
    // Polls every 20 ms until Start returns, sending Stop at most once; the loop keeps waiting
    // after Stop, so Start has returned before the caller may close the job.
    while (!done) {
        if (!ranAway && bytesIn(folder) > runaway) {
            ranAway = true;
            apiMediaConvertStop(job);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    start.join();
    return result;
}

QStringList folderEntries(const QString& folder)
{
    // Lists every entry but . and .., hidden and system ones included, so an empty list means the
    // job left nothing behind.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
