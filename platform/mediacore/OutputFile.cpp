#include "OutputFile.h"

#include "media/Files.h"
#include "media/RecordFields.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <fcntl.h>
#include <random>
#include <string_view>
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

// A temporary name is "." + stem + kPartMark + kSuffixDigits hex digits.
constexpr std::string_view kPartMark = ".part-";
constexpr int kSuffixDigits = 8;
constexpr size_t kTemporaryExtra = 1 + kPartMark.size() + kSuffixDigits;
// The longest name of one folder entry on the file systems we write to.
constexpr size_t kNameMax = NAME_MAX;

// The output's name, shortened at a character boundary where needed so that
// the temporary name fits the file system's limit on one name.
std::string temporaryStem(const std::string& name)
{
    return name.substr(0, media::utf8Prefix(name, kNameMax - kTemporaryExtra));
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
    if (media::fileExtension(path).empty())
        return nullptr;
    return av_guess_format(nullptr, path.c_str(), nullptr);
}

OutputFile::~OutputFile() { discard(); }

int OutputFile::open(const std::string& finalPath, const AVOutputFormat* format, const std::atomic<bool>* interrupt)
{
    finalPath_ = finalPath;
    const std::string folder = folderOf(finalPath);
    const std::string name = temporaryStem(finalPath.substr(finalPath.rfind('/') + 1));
    // A hidden name in the same folder, so that the rename stays on one file
    // system; created exclusively with the user's usual permissions (umask).
    std::random_device entropy;
    for (int attempt = 0; temporaryPath_.empty(); ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%0*x", kSuffixDigits, unsigned(entropy()));
        const std::string candidate = folder + "/." + name + std::string(kPartMark) + suffix;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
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
