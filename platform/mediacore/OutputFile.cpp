/*
 * Checks an output path before a job and manages the file that job writes. open creates a uniquely
 * named, locked part file beside the final path and an output context writing into it. commit
 * flushes and closes that context, then either hands the part file and its lock to holdPartFile or
 * moves it onto the final path without replacing anything. discard, which the destructor also
 * runs, closes and unlinks whatever part file remains. commit clears temporaryPath_ on success and
 * calls discard on failure, so the destructor never touches a file that was moved or held.
 */
#include "OutputFile.h"

#include "OutputNameRule.h"
#include "PartFiles.h"
#include "media/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mediacore {

namespace {

// FFmpeg calls this with the job's stop flag as opaque; a non-zero return makes blocking I/O give
// up, so setting the flag ends a stuck write.
int interruptCallback(void* opaque)
{
    return static_cast<const std::atomic<bool>*>(opaque)->load(std::memory_order_relaxed) ? 1 : 0;
}

// How many taken names a finished output moves past before it gives up.
constexpr int kMaxNumbered = 10000;

// Moves `from` to `to` unless something exists at `to`.
int moveWithoutReplacing(const std::string& from, const std::string& to)
{
    // RENAME_NOREPLACE makes the kernel fail with EEXIST when `to` exists, so a file that appeared
    // meanwhile is never overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the flag is not supported; any other error goes back as an AVERROR,
    // and EEXIST lets commit try the next number.
    if (errno != EINVAL && errno != ENOSYS)
        return AVERROR(errno);
    // File systems without RENAME_NOREPLACE: a hard link fails when `to` exists.
    if (::link(from.c_str(), to.c_str()) != 0)
        return AVERROR(errno);
    ::unlink(from.c_str());
    return 0;
}

// What already has the name of an output, as lstat found it.
const char* whatIsThere(const struct stat& info)
{
    if (S_ISLNK(info.st_mode))
        return "a link is there";
    return S_ISDIR(info.st_mode) ? "a folder is there" : "a file is there";
}

}  // namespace

std::string folderOf(const std::string& path)
{
    // The last slash splits folder from name: "a.mp4" gives ".", "/a.mp4" gives "/", and
    // "x/y/a.mp4" gives "x/y".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string numberedPath(const std::string& path, long long n)
{
    const size_t slash = path.rfind('/');
    // Only the name after the last slash is split and numbered, so dots in folder names never
    // count as an extension.
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const outputname::NameParts name = outputname::splitName(std::string_view(path).substr(nameStart));
    return path.substr(0, nameStart) + outputname::numbered(name.base, name.dotExtension, n);
}

bool writesOneFile(const AVOutputFormat* format) { return format && !(format->flags & AVFMT_NOFILE); }

const AVOutputFormat* outputContainer(const std::string& extension, std::string& why)
{
    // The muxer is guessed from a made-up file name ending in the extension; an empty extension
    // skips the lookup and is reported as naming no container.
    const AVOutputFormat* format =
        extension.empty() ? nullptr : av_guess_format(nullptr, ("output." + extension).c_str(), nullptr);
    if (!format) {
        why = "the extension \"" + extension + "\" names no container";
        return nullptr;
    }
    if (!writesOneFile(format)) {
        why = std::string("the container ") + format->name + " writes files of its own beside the output";
        return nullptr;
    }
    return format;
}

const AVOutputFormat* checkOutputPath(const std::string& path, std::string& why)
{
    // A trailing slash names a folder, not a file.
    if (path.empty() || path.back() == '/') {
        why = "no file name";
        return nullptr;
    }
    struct stat info {};
    // stat follows links, so a folder reached through a symbolic link counts as existing.
    if (::stat(folderOf(path).c_str(), &info) != 0) {
        why =
            errno == ENAMETOOLONG ? "the folder's path is longer than the system allows" : "the folder does not exist";
        return nullptr;
    }
    if (!S_ISDIR(info.st_mode)) {
        why = "the folder does not exist";
        return nullptr;
    }
    // lstat does not follow links, so even a dangling link at the path counts as taken; success
    // means something is there.
    if (::lstat(path.c_str(), &info) == 0) {
        why = whatIsThere(info);
        return nullptr;
    }
    // Only ENOENT means the name is free; any other failure is reported with its system text.
    if (errno != ENOENT) {
        why = errno == ENAMETOOLONG ? "the path or its name is longer than the system allows" : std::strerror(errno);
        return nullptr;
    }
    return outputContainer(media::fileExtension(path), why);
}

OutputFile::~OutputFile() { discard(); }

int OutputFile::open(const std::string& finalPath, const AVOutputFormat* format, JobControl& control,
                     bool keepAsPartFile)
{
    finalPath_ = finalPath;
    control_ = &control;
    keepAsPartFile_ = keepAsPartFile;
    const std::string folder = folderOf(finalPath);
    // With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string name = finalPath.substr(finalPath.rfind('/') + 1);
    // A hidden name in the same folder, so that the rename stays on one file
    // system; created exclusively with the user's usual permissions (umask)
    // and locked at once, so that no later start takes it for stale.
    std::random_device entropy;
    // Loops until a candidate is created; each name clash (EEXIST) draws a new random number, and
    // any other error or the 102nd clash ends open with an error.
    for (int attempt = 0; temporaryPath_.empty(); ++attempt) {
        const std::string candidate = folder + "/" + partFileName(name, uint32_t(entropy()));
        // O_EXCL makes creation fail when the name exists, so no existing file is reused or
        // truncated; 0666 is narrowed by the umask.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            // The descriptor stays open only to hold the lock; the muxer writes through its own
            // handle opened below.
            lockFd_ = fd;
            temporaryPath_ = candidate;
        } else if (errno != EEXIST || attempt > 100) {
            return media::logError(AVERROR(errno), "create temporary output");
        }
    }

    AVFormatContext* raw = nullptr;
    int ret = avformat_alloc_output_context2(&raw, format, nullptr, temporaryPath_.c_str());
    if (ret < 0 || !raw)
        return media::logError(ret < 0 ? ret : AVERROR(ENOMEM), "create output context");
    context_.reset(raw);
    // The callback is set before any I/O is opened, so avio_open2 and every later write can be cut
    // short by a stop.
    raw->interrupt_callback.callback = interruptCallback;
    raw->interrupt_callback.opaque = &control.stopRequested;
    // Muxers flagged AVFMT_NOFILE do their own I/O, so only the others get an AVIOContext on the
    // part file.
    if (!(format->flags & AVFMT_NOFILE)) {
        ret = avio_open2(&raw->pb, temporaryPath_.c_str(), AVIO_FLAG_WRITE, &raw->interrupt_callback, nullptr);
        if (ret < 0)
            return media::logError(ret, "open temporary output");
    }
    return 0;
}

void OutputFile::closeIo()
{
    // Closes only what open opened; avio_closep also nulls pb, so a second call does nothing.
    if (context_ && context_->pb && !(context_->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context_->pb);
}

void OutputFile::unlock()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}

int OutputFile::commit()
{
    if (!context_)
        return AVERROR(EINVAL);
    int ret = 0;
    // Flushing first means a write error that surfaces only now shows in pb->error before the file
    // is moved into place.
    if (context_->pb) {
        avio_flush(context_->pb);
        ret = context_->pb->error;
    }
    closeIo();
    context_.reset();
    // A kept part file is not renamed: its lock descriptor passes to holdPartFile and both members
    // are emptied, so neither discard nor the destructor removes or unlocks it.
    if (ret >= 0 && keepAsPartFile_) {
        holdPartFile(temporaryPath_, std::exchange(lockFd_, -1));
        control_->writtenPath = std::exchange(temporaryPath_, std::string());
        return 0;
    }
    // Nothing finished is thrown away for a name taken meanwhile: the next
    // free name of its numbering takes it.
    std::string target = finalPath_;
    // Tries the final path, then numbered names from 2: when a.mp4 and a(2).mp4 exist, the third
    // try writes a(3).mp4. The loop stops at the first success, at any error other than EEXIST, or
    // once n passes kMaxNumbered.
    for (long long n = 2; ret >= 0; ++n) {
        ret = moveWithoutReplacing(temporaryPath_, target);
        if (ret != AVERROR(EEXIST) || n > kMaxNumbered)
            break;
        target = numberedPath(finalPath_, n);
        ret = 0;
    }
    // ret is either the flush error or the last move's error, including EEXIST when every number
    // was taken; the part file is removed then.
    if (ret < 0) {
        media::logError(ret, "finish output");
        discard();
        return ret;
    }
    // A different target means the final name was taken between the path check and now.
    if (target != finalPath_)
        av_log(nullptr, AV_LOG_WARNING, "%s was taken meanwhile: written as %s\n", finalPath_.c_str(), target.c_str());
    control_->writtenPath = target;
    temporaryPath_.clear();
    unlock();
    return 0;
}

void OutputFile::discard()
{
    // Each step checks its own state first, so calling this again, or after commit, does nothing
    // more.
    closeIo();
    context_.reset();
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
    unlock();
}

}  // namespace mediacore
