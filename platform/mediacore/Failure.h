#pragma once
// Why a job failed, as a MEDIACORE_REASON_*: what the app can tell its user
// (a full disk, a folder that is gone, a damaged input) rather than the
// error code of the step that met it.
#include <cstdint>
#include <string>

namespace mediacore {

// An FFmpeg error met while a job read `input` and wrote `output` (either
// may be empty). Where the code alone does not tell the side (a file not
// found, a permission), the files as they are now do.
int32_t failureReason(int error, const std::string& input, const std::string& output);

// An input that could not be opened as media.
int32_t inputReason(int error, const std::string& input);

// An output path that was refused.
int32_t outputPathReason(const std::string& output);

}  // namespace mediacore
