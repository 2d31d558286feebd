#include "OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mediacore {

namespace {

int interruptCallback(void* opaque)
{
    return static_cast<const std::atomic<bool>*>(opaque)->load(std::memory_order_relaxed) ? 1 : 0;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string extensionOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

// Moves `from` to `to` unless something exists at `to`.
int moveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return AVERROR(errno);
    // File systems without RENAME_NOREPLACE: a hard link fails when `to` exists.
    if (::link(from.c_str(), to.c_str()) != 0)
        return AVERROR(errno);
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

const AVOutputFormat* checkOutputPath(const std::string& path)
{
    if (path.empty() || path.back() == '/')
        return nullptr;
    struct stat info {};
    if (::stat(folderOf(path).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT)
        return nullptr;
    const std::string extension = extensionOf(path);
    if (extension.empty())
        return nullptr;
    return av_guess_format(nullptr, path.c_str(), nullptr);
}

OutputFile::~OutputFile() { discard(); }

int OutputFile::open(const std::string& finalPath, const AVOutputFormat* format, const std::atomic<bool>* interrupt)
{
    finalPath_ = finalPath;
    const std::string folder = folderOf(finalPath);
    const std::string name = finalPath.substr(finalPath.rfind('/') + 1);
    // A hidden name in the same folder, so that the rename stays on one file system.
    std::string pattern = folder + "/." + name + ".partXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return media::logError(AVERROR(errno), "create temporary output");
    ::close(fd);
    temporaryPath_ = pattern;

    AVFormatContext* raw = nullptr;
    int ret = avformat_alloc_output_context2(&raw, format, nullptr, temporaryPath_.c_str());
    if (ret < 0 || !raw)
        return media::logError(ret < 0 ? ret : AVERROR(ENOMEM), "create output context");
    context_.reset(raw);
    if (interrupt) {
        raw->interrupt_callback.callback = interruptCallback;
        raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(interrupt);
    }
    if (!(format->flags & AVFMT_NOFILE)) {
        ret = avio_open2(&raw->pb, temporaryPath_.c_str(), AVIO_FLAG_WRITE, &raw->interrupt_callback, nullptr);
        if (ret < 0)
            return media::logError(ret, "open temporary output");
    }
    return 0;
}

void OutputFile::closeIo()
{
    if (context_ && context_->pb && !(context_->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context_->pb);
}

int OutputFile::commit()
{
    if (!context_)
        return AVERROR(EINVAL);
    int ret = 0;
    if (context_->pb) {
        avio_flush(context_->pb);
        ret = context_->pb->error;
    }
    closeIo();
    context_.reset();
    if (ret >= 0)
        ret = moveWithoutReplacing(temporaryPath_, finalPath_);
    if (ret < 0) {
        media::logError(ret, "finish output");
        discard();
        return ret;
    }
    temporaryPath_.clear();
    return 0;
}

void OutputFile::discard()
{
    closeIo();
    context_.reset();
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

}  // namespace mediacore
