#pragma once
// The file a job writes: a hidden part file beside the output (PartFiles.h)
// that becomes the output only when the job succeeded. Whatever else happens
// (failure, stop, an early return), the part file is removed when this goes
// away.
#include "JobControl.h"
#include "media/FFmpeg.h"

#include <string>

namespace mediacore {

// The folder of `path` ("." for a bare name).
std::string folderOf(const std::string& path);

// The n-th name of `path`'s numbering (OutputNameRule.h), in its folder:
// "a.mp4" gives "a(2).mp4" for n = 2, and "a(7).mp4" gives "a(7)(2).mp4".
std::string numberedPath(const std::string& path, long long n);

// Whether `format` writes the whole output into the one file a job opens
// for it. A muxer flagged AVFMT_NOFILE opens files of its own instead, named
// after the output (a playlist's segments, DASH's init and chunk files, an
// image sequence, tee's outputs): they would land beside the output, outside
// its part file, under fixed names that overwrite whatever is there. Every
// other muxer writes only through the one AVIOContext the job opens.
bool writesOneFile(const AVOutputFormat* format);

// The container of an output whose name ends in "." + `extension`, when a
// job can write it (see writesOneFile); null with why in `why` otherwise.
const AVOutputFormat* outputContainer(const std::string& extension, std::string& why);

// Checks that an output path can be written: a non-empty path whose folder
// exists, where nothing exists yet (file, folder or link, dangling or not),
// and whose extension names a container
// that a job can write. Gives the container on success, null with why in
// `why` otherwise.
const AVOutputFormat* checkOutputPath(const std::string& path, std::string& why);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Creates the part file and an output context writing to it. The job's
    // stop flag makes blocking writes give up once set. A file kept as a
    // part file stays one when whole (see commit).
    int open(const std::string& finalPath, const AVOutputFormat* format, JobControl& control,
             bool keepAsPartFile = false);
    AVFormatContext* context() const { return context_.get(); }
    // Finishes the file, closes it and moves it to the final path without
    // replacing anything there: when another writer took that name
    // meanwhile, to the first free one of its numbering (numberedPath). A file kept as a
    // part file is not moved: it stays held by this process (holdPartFile).
    // Tells the job's control which file it is. Returns < 0 (and removes
    // it) on failure.
    int commit();
    // Closes and removes the part file.
    void discard();

private:
    void closeIo();
    void unlock();

    std::string finalPath_;
    std::string temporaryPath_;
    int lockFd_ = -1;  // holds the part file's lock while it is written
    bool keepAsPartFile_ = false;
    JobControl* control_ = nullptr;
    media::OutputFormatPtr context_;
};

}  // namespace mediacore
