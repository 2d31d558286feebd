#pragma once
// A conversion job behind a MediaConvertHandle: its settings, the plan made
// from them at Start, and the run that decodes, filters, encodes and muxes.
#include "JobControl.h"
#include "MediaCore.h"
#include "media/MediaInput.h"
#include "media/PictureSettings.h"

#include <optional>
#include <string>

namespace mediacore {

// Everything the setters gather. Owned by the thread that sets the job up;
// read by Start's thread once Start runs.
struct ConvertSettings {
    std::string inputPath;
    std::string outputPath;
    const AVOutputFormat* outputFormat = nullptr;
    // The output, once whole, stays a part file this process holds.
    bool keepAsPartFile = false;
    std::string videoCodec;  // empty: keep the input's where the container holds it
    std::string audioCodec;
    int width = 0;  // 0: the input's picture as shown
    int height = 0;
    int64_t videoBitRate = 0;  // bit/s; 0: the input's
    double frameRate = 0;      // 0: the input's
    int64_t audioBitRate = 0;  // bit/s; 0: the input's
    int channels = 0;          // 0: the input's
    int sampleRate = 0;        // 0: the input's
    bool cut = false;
    int64_t cutStart = 0;  // microseconds from the start of the input
    int64_t cutStop = 0;
    media::PictureSettings picture;
    std::optional<RECT> crop;  // margins cut from each edge of the turned picture
    // The first setting that was refused; Start fails when it is not empty.
    std::string refusal;
    int32_t refusalReason = MEDIACORE_REASON_NONE;
};

// Runs the conversion. Returns 1 when the output was written, MEDIACORE_STOPPED
// or MEDIACORE_FAILED otherwise (leaving no file behind).
int32_t runConversion(const ConvertSettings& settings, media::MediaInput& input, JobControl& control);

}  // namespace mediacore

struct MediaConvertJob {
    static constexpr const char* kKind = "conversion";
    mediacore::ConvertSettings settings;  // owned by the setting-up thread until Start
    media::MediaInput input;              // opened by SetInputMedia; used by Start
    bool inputRead = false;               // a Start has read from `input`
    mediacore::JobControl control;
};
