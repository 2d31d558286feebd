// The conversion-job calls of the C interface: each setter checks what it can
// at once and remembers a refusal so that Start fails.
#include "ConvertJob.h"
#include "EngineSetUp.h"
#include "JobApi.h"
#include "media/Encoders.h"
#include "media/Files.h"
#include "media/RecordFields.h"
#include "media/Watermarks.h"

#include <atomic>
#include <cmath>
#include <new>

using mediacore::refuse;
using mediacore::settable;

namespace {

// Bit rates arrive in kilobits per second; with this bound the later product int64_t(kbps) * 1000
// is at most 1,000,000,000 bits per second.
constexpr int32_t kMaxKbps = 1000000;
// One callback for the whole process, not per job: it is stored here and read by each
// text-watermark add. It is atomic so that a store and a load on different threads do not race.
std::atomic<DrawTextCallback> g_drawText{nullptr};

// A watermark's span: from `start`, to `end` or (0) to the end.
bool validSpan(int64_t start, int64_t end) { return start >= 0 && (end == 0 || end > start); }

}  // namespace

extern "C" {

// nothrow new gives the caller a null handle when allocation fails, so no exception crosses the C
// boundary.
MediaConvertHandle apiMediaConvertCreate(void)
{
    mediacore::setUpEngine();
    return new (std::nothrow) MediaConvertJob;
}

int32_t apiMediaConvertSetInputMedia(MediaConvertHandle h, const char* path)
{
    // Each setter checks settable first; an unusable handle gets MEDIACORE_FAILED and its settings
    // stay as they were. Otherwise refuse records the reason, and its return value is what the
    // caller receives.
    if (!settable(h))
        return MEDIACORE_FAILED;
    if (!path)
        return refuse(h, MEDIACORE_REASON_INPUT_MISSING, "no input");
    // Any input opened by an earlier call is dropped before the new one is opened.
    h->input = {};
    const int ret = media::openInput(path, h->input, &h->control.stopRequested);
    if (ret < 0)
        return refuse(h, mediacore::inputReason(ret, path), std::string("input cannot be read: ") + media::errorText(ret));
    // The path is kept so that a later Start can open the file again from its beginning.
    h->settings.inputPath = path;
    return 1;
}

int32_t apiMediaConvertSetVcodec(MediaConvertHandle h, const char* name)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    if (!name || !media::findEncoder(name, AVMEDIA_TYPE_VIDEO))
        return refuse(h, MEDIACORE_REASON_TARGET_SETTINGS, std::string("unknown video codec ") + (name ? name : "(null)"));
    h->settings.videoCodec = name;
    return 1;
}

int32_t apiMediaConvertSetVideoFrameSize(MediaConvertHandle h, int32_t width, int32_t height)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    if (!mediacore::frameSizeFits(width, height))
        return refuse(h, MEDIACORE_REASON_TARGET_SETTINGS, "frame size out of range");
    // The size is rounded down to even values after the range check, so 641 x 481 becomes 640 x
    // 480.
    h->settings.width = width & ~1;
    h->settings.height = height & ~1;
    return 1;
}

int32_t apiMediaConvertSetVideoBitrate(MediaConvertHandle h, int32_t kbps)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    if (kbps <= 0 || kbps > kMaxKbps)
        return refuse(h, MEDIACORE_REASON_TARGET_SETTINGS, "video bit rate out of range");
    // Kilobits become bits per second: 2500 gives 2,500,000.
    h->settings.videoBitRate = int64_t(kbps) * 1000;
    return 1;
}

int32_t apiMediaConvertSetVideoFps(MediaConvertHandle h, double fps)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // isfinite is needed because NaN fails both comparisons (NaN <= 0 and NaN > 1000 are false)
    // and would otherwise be stored as a rate.
    if (!std::isfinite(fps) || fps <= 0 || fps > 1000)
        return refuse(h, MEDIACORE_REASON_TARGET_SETTINGS, "frame rate out of range");
    h->settings.frameRate = fps;
    return 1;
}

int32_t apiMediaConvertSetAcodec(MediaConvertHandle h, const char* name)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    if (!name || !media::findEncoder(name, AVMEDIA_TYPE_AUDIO))
        return refuse(h, MEDIACORE_REASON_TARGET_SETTINGS, std::string("unknown audio codec ") + (name ? name : "(null)"));
    h->settings.audioCodec = name;
    return 1;
}

int32_t apiMediaConvertSetAudioBitrate(MediaConvertHandle h, int32_t kbps)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    if (kbps <= 0 || kbps > kMaxKbps)
        return refuse(h, MEDIACORE_REASON_TARGET_SETTINGS, "audio bit rate out of range");
    h->settings.audioBitRate = int64_t(kbps) * 1000;
    return 1;
}

int32_t apiMediaConvertSetAudioEncodeContext(MediaConvertHandle h, int32_t channels, int32_t sampleRate)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // Both bounds are inclusive, and 0 passes for each value.
    if (channels < 0 || channels > 64 || sampleRate < 0 || sampleRate > 768000)
        return refuse(h, MEDIACORE_REASON_TARGET_SETTINGS, "channels or sample rate out of range");
    h->settings.channels = channels;
    h->settings.sampleRate = sampleRate;
    return 1;
}

int32_t apiMediaConvertSetSubtitle(MediaConvertHandle h, SUBTITLE_PARAM param)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // fieldsFit is checked before either path is read as text.
    if (!media::fieldsFit(param))
        return refuse(h, MEDIACORE_REASON_EDITS, "subtitle path does not fit its field");
    // An empty subtitle path removes an earlier subtitle instead of being refused.
    if (param.subtitle_path[0] == '\0') {
        h->settings.picture.subtitle.reset();
        return 1;
    }
    if (!media::readableRegularFile(param.subtitle_path))
        return refuse(h, MEDIACORE_REASON_EDITS, std::string("subtitle file cannot be read: ") + param.subtitle_path);
    // The font is optional; only a given font path has to name a readable file.
    if (param.font_path[0] != '\0' && !media::readableRegularFile(param.font_path))
        return refuse(h, MEDIACORE_REASON_EDITS, std::string("subtitle font cannot be read: ") + param.font_path);
    h->settings.picture.subtitle = param;
    return 1;
}

int32_t apiMediaConvertAddImageEffect(MediaConvertHandle h, int32_t effectId)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // The id is not checked here, and each call appends, so an id given twice is kept twice.
    h->settings.picture.effects.push_back(effectId);
    return 1;
}

int32_t apiMediaConvertAdjustBCS(MediaConvertHandle h, int32_t brightness, int32_t contrast, int32_t saturation)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // Bounds are inclusive: brightness -255..255, contrast and saturation -100..100. All three
    // values are replaced together.
    if (brightness < -255 || brightness > 255 || contrast < -100 || contrast > 100 || saturation < -100
        || saturation > 100)
        return refuse(h, MEDIACORE_REASON_EDITS, "brightness, contrast or saturation out of range");
    h->settings.picture.brightness = brightness;
    h->settings.picture.contrast = contrast;
    h->settings.picture.saturation = saturation;
    return 1;
}

int32_t apiMediaConvertSetCutTime(MediaConvertHandle h, int64_t start, int64_t stop)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // A stop equal to start is refused as empty, the same as a stop before it.
    if (start < 0 || stop <= start)
        return refuse(h, MEDIACORE_REASON_EDITS, "empty or negative cut range");
    h->settings.cut = true;
    h->settings.cutStart = start;
    h->settings.cutStop = stop;
    return 1;
}

int32_t apiMediaConvertSetCropSize(MediaConvertHandle h, RECT margins)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // Only the sign is checked here, because whether the margins leave a picture depends on the
    // source size. croppedSize judges that when the chain is built, and fails below 2 x 2 pixels.
    if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0)
        return refuse(h, MEDIACORE_REASON_EDITS, "negative crop margin");
    h->settings.crop = margins;
    return 1;
}

int32_t apiMediaConvertHFlipStatus(MediaConvertHandle h, int32_t on)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // Any nonzero value turns the flip on.
    h->settings.picture.hFlip = on != 0;
    return 1;
}

int32_t apiMediaConvertVFlipStatus(MediaConvertHandle h, int32_t on)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    h->settings.picture.vFlip = on != 0;
    return 1;
}

int32_t apiMediaConvertSetRotateAngle(MediaConvertHandle h, int32_t degrees)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // C++ % keeps the sign, so -90, 270 and 450 pass, while 45 or -45 are refused.
    if (degrees % 90 != 0)
        return refuse(h, MEDIACORE_REASON_EDITS, "rotation is not a multiple of 90 degrees");
    h->settings.picture.rotateAngle = degrees;
    return 1;
}

int32_t apiMediaConvertAddImageWatermask(MediaConvertHandle h, IMAGE_WATERMARK_PARAM param)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    // Unlike the subtitle, an empty image path is a refusal and does not clear anything.
    if (!media::fieldsFit(param) || param.path[0] == '\0')
        return refuse(h, MEDIACORE_REASON_EDITS, "watermark image path missing or too long for its field");
    if (!media::readableRegularFile(param.path))
        return refuse(h, MEDIACORE_REASON_EDITS, std::string("watermark image cannot be read: ") + param.path);
    // Only emptiness is checked here; the upper size bound is checked again by
    // appendImageWatermark when the chain is built.
    if (param.rect.right <= param.rect.left || param.rect.bottom <= param.rect.top)
        return refuse(h, MEDIACORE_REASON_EDITS, "empty watermark rectangle");
    // transparence becomes opacity (100 - t) / 100 in appendImageWatermark: 30 gives 0.7, so
    // loadImage scales alpha by 179/255.
    if (param.transparence < 0 || param.transparence > 100 || !validSpan(param.start_time, param.end_time))
        return refuse(h, MEDIACORE_REASON_EDITS, "watermark transparency or time span out of range");
    // Decoded now, so that a picture Start would not draw (too large, not an
    // image) is refused as the watermark it is, not as a damaged input.
    if (const int ret = media::checkWatermarkImage(param.path); ret < 0) {
        return refuse(h, MEDIACORE_REASON_EDITS,
                      std::string("watermark image cannot be drawn: ") + param.path + ": " + media::errorText(ret));
    }
    // Each accepted call adds one more watermark; none replaces an earlier one.
    h->settings.picture.imageWatermarks.push_back(param);
    return 1;
}

int32_t apiMediaConvertSetDrawTextCallback(DrawTextCallback callback)
{
    // The callback takes no handle and is used by later adds on any job; storing null makes every
    // later text-watermark add refuse.
    g_drawText.store(callback);
    return 1;
}

int32_t apiMediaConvertAddTextWatermask(MediaConvertHandle h, TEXT_WATERMARK_PARAM param)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    if (!media::fieldsFit(param))
        return refuse(h, MEDIACORE_REASON_EDITS, "watermark text does not fit its field");
    if (param.transparence < 0 || param.transparence > 100 || !validSpan(param.start_time, param.end_time))
        return refuse(h, MEDIACORE_REASON_EDITS, "watermark transparency or time span out of range");
    // The current callback is copied into the job on each add, so a later SetDrawTextCallback
    // leaves this job's watermarks unchanged. If the callback changes between adds, the callback
    // from the last add is the one stored for all of them.
    const DrawTextCallback callback = g_drawText.load();
    if (!callback)
        return refuse(h, MEDIACORE_REASON_EDITS, "text watermark without a drawing callback");
    h->settings.picture.drawText = callback;
    h->settings.picture.textWatermarks.push_back(param);
    return 1;
}

int32_t apiMediaConvertSetOutputPath(MediaConvertHandle h, const char* path)
{
    return mediacore::setOutputPath(h, path);
}

int32_t apiMediaConvertKeepOutputAsPartFile(MediaConvertHandle h, int32_t keep)
{
    if (!settable(h))
        return MEDIACORE_FAILED;
    h->settings.keepAsPartFile = keep != 0;
    return 1;
}

int32_t apiMediaConvertStart(MediaConvertHandle h)
{
    return mediacore::startJob(h, [h]() -> int32_t {
        // The first Start uses the input SetInputMedia opened; later Starts open it again, because
        // the earlier run has already read it.
        if (h->inputRead && !h->settings.inputPath.empty()) {
            // A second Start reads the file afresh from its beginning.
            h->input = {};
            const int ret = media::openInput(h->settings.inputPath, h->input, &h->control.stopRequested);
            if (ret < 0) {
                av_log(nullptr, AV_LOG_ERROR, "conversion refused: input cannot be read: %s\n",
                       media::errorText(ret).c_str());
                h->control.fail(mediacore::inputReason(ret, h->settings.inputPath),
                                "input cannot be read: " + media::errorText(ret));
                // A reopen that failed while a stop was asked for is reported as stopped, not as
                // failed.
                return h->control.stopRequested ? MEDIACORE_STOPPED : MEDIACORE_FAILED;
            }
        }
        // The flag is set before the run, so even a failed or stopped conversion makes the next
        // Start reopen the file.
        h->inputRead = true;
        return mediacore::runConversion(h->settings, h->input, h->control);
    });
}

int32_t apiMediaConvertGetProgress(MediaConvertHandle h)
{
    // A relaxed load is enough because only the number is read and no other job data depends on
    // it. A null handle gives MEDIACORE_FAILED.
    return h ? int32_t(h->control.percent.load(std::memory_order_relaxed)) : MEDIACORE_FAILED;
}

int32_t apiMediaConvertStop(MediaConvertHandle h) { return mediacore::stopJob(h); }

int32_t apiMediaConvertClose(MediaConvertHandle h) { return mediacore::closeJob(h); }

const char* apiMediaConvertGetOutputFile(MediaConvertHandle h) { return mediacore::outputFile(h); }

int32_t apiMediaConvertGetFailure(MediaConvertHandle h, const char** detail) { return mediacore::failureOf(h, detail); }

}  // extern "C"
