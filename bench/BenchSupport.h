#pragma once
// Shared by the benchmarks: running the peer command, timing, medians, and a
// work folder beside the executables (<build>/bench/work) where inputs are
// made once with the ffmpeg command and kept for later runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

inline fs::path workFolder()
{
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "work";
    fs::create_directories(folder);
    return folder;
}

// Runs a program without a shell, its output discarded; true on exit status 0.
inline bool run(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string commandText(const std::vector<std::string>& argv)
{
    std::string text;
    for (const std::string& a : argv)
        text += (text.empty() ? "" : " ") + a;
    return text;
}

// Makes `path` with ffmpeg unless it is already there.
inline bool makeInput(const fs::path& path, std::vector<std::string> arguments)
{
    if (fs::exists(path))
        return true;
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about the
    // inlined copy of `"." + std::string` although nothing overlaps.
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".part";
    hidden += path.extension().string();
    const fs::path partial = path.parent_path() / hidden;
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-v", "error", "-y"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back(partial.string());
    std::printf("making %s ...\n", path.filename().c_str());
    std::fflush(stdout);
    if (!run(argv))
        return false;
    fs::rename(partial, path);
    return true;
}

template <typename F>
double seconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline int runsFrom(int argc, char** argv, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--runs")
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

inline void report(const char* what, const std::vector<double>& ours, const std::vector<double>& peer,
                   const std::string& peerCommand, double target)
{
    const double ratio = median(ours) / median(peer);
    std::printf("%s: engine median %.3f s, peer median %.3f s over %zu alternating runs each\n", what, median(ours),
                median(peer), ours.size());
    std::printf("  peer: %s\n", peerCommand.c_str());
    std::printf("  ratio engine/peer = %.3f (target <= %.2f) %s\n", ratio, target, ratio <= target ? "MET" : "MISSED");
}

}  // namespace bench
