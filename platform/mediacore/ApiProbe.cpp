// The probe calls of the C interface.
#include "MediaCore.h"
#include "MediaFile.h"
#include "EngineSetUp.h"
#include "media/Encoders.h"
#include "OutputFile.h"
#include "media/SubtitleStep.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>

extern "C" {

// The engine is set up even for a null path; null is returned for a null path, a failed allocation
// or an input that does not open, and the open failure is logged.
MediaFileHandle MediaOpen(const char* path)
{
    mediacore::setUpEngine();
    if (!path)
        return nullptr;
    auto* file = new (std::nothrow) MediaFile;
    if (!file)
        return nullptr;
    const int ret = media::openInput(path, file->input);
    if (ret < 0) {
        av_log(nullptr, AV_LOG_INFO, "MediaOpen %s: %s\n", path, media::errorText(ret).c_str());
        delete file;
        return nullptr;
    }
    return file;
}

int32_t MediaGetInfo(MediaFileHandle m, AUDIO_STREAM_INFO* audio, VIDEO_STREAM_INFO* video)
{
    if (!m || !audio || !video)
        return MEDIACORE_FAILED;
    // Both structs are zeroed first, so a stream the file lacks is left with exist at 0.
    std::memset(audio, 0, sizeof *audio);
    std::memset(video, 0, sizeof *video);
    mediacore::fillAudioInfo(m->input, *audio);
    mediacore::fillVideoInfo(m->input, *video);
    const int32_t described = (audio->exist ? 1 : 0) + (video->exist ? 1 : 0);
    // Returns 1 or 2, the number of stream kinds found, and fails when there is neither.
    return described > 0 ? described : MEDIACORE_FAILED;
}

int64_t MediaGetDuration(MediaFileHandle m)
{
    if (!m)
        return MEDIACORE_FAILED;
    return m->input.duration();
}

int32_t MediaSnapshot(MediaFileHandle m, int64_t time, int32_t width, int32_t height, uint8_t* pixels, int32_t flags)
{
    if (!m || !pixels || width <= 0 || height <= 0 || width > MEDIACORE_MAX_FRAME_SIDE
        || height > MEDIACORE_MAX_FRAME_SIDE || flags != 0)
        return MEDIACORE_FAILED;
    // The caller's buffer must hold width times height times 4 bytes, for example 921600 for
    // 640x360; the size_t product avoids int overflow.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    const int ret = mediacore::takeSnapshot(*m, time, width, height, pixels);
    if (ret < 0) {
        // On failure the whole buffer is zeroed so no part-written picture is left.
        std::memset(pixels, 0, bytes);
        return MEDIACORE_FAILED;
    }
    return 0;
}

int32_t MediaProbeSubtitle(const char* path)
{
    mediacore::setUpEngine();
    if (!path)
        return MEDIACORE_FAILED;
    const int ret = media::probeSubtitleFile(path);
    if (ret < 0) {
        av_log(nullptr, AV_LOG_INFO, "MediaProbeSubtitle %s: %s\n", path, media::errorText(ret).c_str());
        return MEDIACORE_FAILED;
    }
    return 1;
}

int32_t MediaOutputHoldsVideo(const char* extension)
{
    if (!extension || !*extension)
        return MEDIACORE_FAILED;
    // The container a conversion's output path names.
    std::string why;
    const AVOutputFormat* format = mediacore::outputContainer(extension, why);
    if (!format)
        return MEDIACORE_FAILED;
    // Returns 1 or 0 for a known container, and fails for an empty extension or one no output
    // container matches.
    return media::containerHoldsVideo(format, extension) ? 1 : 0;
}

int32_t MediaProbeOutputExtension(const char* extension)
{
    std::string why;
    if (!extension || !mediacore::outputContainer(extension, why)) {
        av_log(nullptr, AV_LOG_INFO, "MediaProbeOutputExtension: %s\n", extension ? why.c_str() : "no extension");
        return MEDIACORE_FAILED;
    }
    return 1;
}

int32_t MediaClose(MediaFileHandle m)
{
    if (!m)
        return MEDIACORE_FAILED;
    // The handle must not be used after this call.
    delete m;
    return 1;
}

}  // extern "C"
