#include "PartFiles.h"

#include "OutputNameRule.h"
#include "media/FFmpeg.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mediacore {

namespace {

constexpr std::string_view kPartMark = ".part-";

// Field 22 of /proc/<pid>/stat: when the process started, in clock ticks
// after boot. 0 when there is no such process or it has ended (a zombie).
uint64_t processStartTime(const std::string& pid)
{
    std::ifstream file("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return 0;
    // The name (field 2) is in parentheses and may hold anything: count the
    // fields after its last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    fields >> state;  // field 3
    if (state == "Z" || state == "X")
        return 0;
    std::string field;
    for (int i = 4; i <= 22 && fields >> field; ++i) {
    }
    uint64_t start = 0;
    std::from_chars(field.data(), field.data() + field.size(), start);
    return start;
}

uint64_t ownStartTime()
{
    static const uint64_t start = processStartTime("self");
    return start;
}

bool allDigits(std::string_view text, size_t maxLength)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool allLowerHex(std::string_view text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The process named by a part file's name: its pid and start time, as texts.
struct Writer {
    std::string pid;
    std::string start;
};

std::optional<Writer> writerOf(std::string_view name)
{
    const size_t mark = name.rfind(kPartMark);
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2)
        return std::nullopt;
    const std::string_view tail = name.substr(mark + kPartMark.size());
    const size_t first = tail.find('-');
    const size_t second = first == std::string_view::npos ? first : tail.find('-', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view pid = tail.substr(0, first);
    const std::string_view start = tail.substr(first + 1, second - first - 1);
    const std::string_view random = tail.substr(second + 1);
    if (!allDigits(pid, 10) || !allDigits(start, 20) || random.size() != 8 || !allLowerHex(random))
        return std::nullopt;
    return Writer{std::string(pid), std::string(start)};
}

bool isRunning(const Writer& writer)
{
    return std::to_string(processStartTime(writer.pid)) == writer.start;
}

// Removes the part file `name` of the open folder when nobody holds its
// lock. True when it was removed.
bool removeUnlocked(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool removed = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlinkat(folder, name, 0) == 0;
    ::close(fd);
    return removed;
}

// The part files this process keeps whole between its jobs, with their locks.
struct HeldPartFiles {
    std::mutex mutex;
    std::map<std::string, int> locks;  // guarded by mutex
};

HeldPartFiles& heldPartFiles()
{
    static HeldPartFiles held;
    return held;
}

}  // namespace

std::string partFileName(const std::string& outputName, uint32_t random)
{
    char tail[64];
    std::snprintf(tail, sizeof tail, "%.*s%ld-%llu-%08x", int(kPartMark.size()), kPartMark.data(), long(::getpid()),
                  static_cast<unsigned long long>(ownStartTime()), random);
    // Hidden by a leading dot, and as long as any name may be.
    return outputname::fitted("." + outputName, tail);
}

int removeStalePartFiles(const std::string& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return AVERROR(errno);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<Writer> writer = writerOf(entry->d_name);
        if (!writer || isRunning(*writer))
            continue;
        if (removeUnlocked(::dirfd(listing), entry->d_name)) {
            av_log(nullptr, AV_LOG_INFO, "removed part file %s/%s of a process no longer running\n", folder.c_str(),
                   entry->d_name);
            ++removed;
        }
    }
    ::closedir(listing);
    return removed;
}

void holdPartFile(const std::string& path, int lockFd)
{
    HeldPartFiles& held = heldPartFiles();
    std::lock_guard lock(held.mutex);
    const auto [at, added] = held.locks.emplace(path, lockFd);
    if (!added) {
        ::close(at->second);
        at->second = lockFd;
    }
}

bool removeHeldPartFile(const std::string& path)
{
    HeldPartFiles& held = heldPartFiles();
    std::lock_guard lock(held.mutex);
    const auto at = held.locks.find(path);
    if (at == held.locks.end())
        return false;
    // Removed while still locked: no other process can take it for stale meanwhile.
    const bool removed = ::unlink(path.c_str()) == 0 || errno == ENOENT;
    ::close(at->second);
    held.locks.erase(at);
    return removed;
}

}  // namespace mediacore
