#pragma once
// A join job behind a MediaJoinHandle: clips concatenated by stream copy.
#include "JobControl.h"
#include "MediaCore.h"
#include "media/MediaInput.h"

#include <memory>
#include <string>
#include <vector>

namespace mediacore {

struct JoinSettings {
    std::string outputPath;
    const AVOutputFormat* outputFormat = nullptr;
    // Opened when added, in call order; read by Start.
    std::vector<std::unique_ptr<media::MediaInput>> clips;
    int width = 0;  // the size the caller expects; stream copy keeps the clips' own
    int height = 0;
    std::string refusal;  // the first refused setting; Start fails when set
    int32_t refusalReason = MEDIACORE_REASON_NONE;
};

// Checks that the clips can be joined by stream copy and writes the output.
// Returns 0 when done, MEDIACORE_STOPPED or MEDIACORE_FAILED; `differences`
// tells all that keeps the later clips from following the first (none else).
int32_t runJoin(JoinSettings& settings, JobControl& control, std::vector<MEDIA_CLIP_DIFFERENCE>& differences);

}  // namespace mediacore

struct MediaJoinJob {
    static constexpr const char* kKind = "join";
    mediacore::JoinSettings settings;  // owned by the setting-up thread until Start
    mediacore::JobControl control;
    std::vector<MEDIA_CLIP_DIFFERENCE> differences;  // written by Start, read once it returned
};
