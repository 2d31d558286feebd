#pragma once
// The file a job writes: a temporary file beside the output that becomes the
// output only when the job succeeded. Whatever else happens (failure, stop,
// an early return), the temporary file is removed when this goes away.
#include "media/FFmpeg.h"

#include <atomic>
#include <string>

namespace mediacore {

// Checks that an output path can be written: a non-empty path whose folder
// exists, whose extension names a container, and where no file exists yet.
// Gives the container on success.
const AVOutputFormat* checkOutputPath(const std::string& path);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Creates the temporary file and an output context writing to it. The
    // interrupt flag makes blocking writes give up once set.
    int open(const std::string& finalPath, const AVOutputFormat* format, const std::atomic<bool>* interrupt);
    AVFormatContext* context() const { return context_.get(); }
    // Finishes the file, closes it and moves it to the final path without
    // replacing anything there. Returns < 0 (and removes it) on failure.
    int commit();
    // Closes and removes the temporary file.
    void discard();

private:
    void closeIo();

    std::string finalPath_;
    std::string temporaryPath_;
    media::OutputFormatPtr context_;
};

}  // namespace mediacore
