#pragma once
// Shared by the benchmarks: running the peer command, timing, medians, and a
// work folder beside the executables (<build>/bench/work) where inputs are
// made once with the ffmpeg command and kept for later runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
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
// `cpuSeconds`, when given, receives the processor time it took (user and
// system, all its threads), which the machine's load hardly changes.
inline bool run(const std::vector<std::string>& argv, double* cpuSeconds = nullptr)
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
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (cpuSeconds)
        *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The cores this process may run on (fewer than the machine's under taskset).
inline int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : int(sysconf(_SC_NPROCESSORS_ONLN));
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
    // The process id keeps two benches making one clip at once from writing
    // into the same partial file, one renaming it while the other still writes.
    hidden += ".part" + std::to_string(getpid());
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

// The whole number after `name` ("--runs 5"), at least 1; `fallback` without it.
inline int countFrom(int argc, char** argv, const std::string& name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

inline int runsFrom(int argc, char** argv, int fallback) { return countFrom(argc, argv, "--runs", fallback); }

inline void report(const char* what, const std::vector<double>& ours, const std::vector<double>& peer,
                   const std::string& peerCommand, double target)
{
    const double ratio = median(ours) / median(peer);
    std::printf("%s: engine median %.3f s, peer median %.3f s over %zu alternating runs each\n", what, median(ours),
                median(peer), ours.size());
    std::printf("  peer: %s\n", peerCommand.c_str());
    std::printf("  ratio engine/peer = %.3f (target <= %.2f) %s\n", ratio, target, ratio <= target ? "MET" : "MISSED");
}

// Prints the machine's load (1, 5 and 15 minute averages, as uptime gives
// them) and its core count, so that every figure says how quiet it was.
inline void printLoad(const char* when)
{
    double load[3] = {0, 0, 0};
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = -1;
        std::fclose(file);
    }
    std::printf("load %s: %.2f %.2f %.2f on %ld cores (%d usable by this process)\n", when, load[0], load[1], load[2],
                sysconf(_SC_NPROCESSORS_ONLN), usableCores());
    std::fflush(stdout);
}

// A peer program's process start: `<program> -hide_banner -version` loads
// every library the program links and exits, which any run of it pays before
// its work (about 0.13 s for ffmpeg on a quiet machine). Peers that do little
// work are measured with as many of these run beside them, alternating, so
// that both see the same load, and the starts are taken off.
inline std::vector<std::string> processStartCommand(const std::string& program)
{
    return {program, "-hide_banner", "-version"};
}

inline double processStart(const std::string& program)
{
    return seconds([&] { run(processStartCommand(program)); });
}

// The peer's times in each run, and the process starts measured beside them.
struct PeerTimes {
    std::vector<double> wall;    // the peer's wall time, one per run
    std::vector<double> starts;  // the summed starts measured in that run, one per process the peer started
    // The same in processor time.
    std::vector<double> cpu;
    std::vector<double> startsCpu;

    std::vector<double> cpuWork() const
    {
        std::vector<double> result;
        for (size_t i = 0; i < cpu.size() && i < startsCpu.size(); ++i)
            result.push_back(cpu[i] - startsCpu[i]);
        return result;
    }

    std::vector<double> work() const
    {
        std::vector<double> result;
        for (size_t i = 0; i < wall.size() && i < starts.size(); ++i)
            result.push_back(wall[i] - starts[i]);
        return result;
    }
};

// One run of the peer: each command in turn, each with a process start of
// its own program measured just before it. False when a command failed.
inline bool runPeer(const std::vector<std::vector<std::string>>& commands, PeerTimes& times)
{
    double wall = 0;
    double starts = 0;
    double cpu = 0;
    double startsCpu = 0;
    bool ok = true;
    for (const std::vector<std::string>& command : commands) {
        double startCpu = 0;
        starts += seconds([&] { run(processStartCommand(command.front()), &startCpu); });
        startsCpu += startCpu;
        double commandCpu = 0;
        wall += seconds([&] { ok = run(command, &commandCpu) && ok; });
        cpu += commandCpu;
    }
    times.wall.push_back(wall);
    times.starts.push_back(starts);
    times.cpu.push_back(cpu);
    times.startsCpu.push_back(startsCpu);
    return ok;
}

// Like report, with the peer's process starts taken off; says so, and gives
// the ratio with them left in for comparison with older figures.
inline void reportStartsTakenOff(const char* what, const std::vector<double>& ours, const PeerTimes& peer,
                                 int processesPerRun, const std::string& peerCommand, const std::string& program,
                                 double target)
{
    const double work = median(peer.work());
    const double ratio = median(ours) / work;
    std::printf("%s: engine median %.3f s, peer median %.3f s of work (%.3f s wall) over %zu alternating runs each\n",
                what, median(ours), work, median(peer.wall), ours.size());
    std::printf("  peer: %s\n", peerCommand.c_str());
    std::printf("  peer's work = its wall time minus %d measured process start(s) run beside it (%s), median %.3f s "
                "per start\n",
                processesPerRun, commandText(processStartCommand(program)).c_str(),
                median(peer.starts) / std::max(1, processesPerRun));
    std::printf("  ratio engine/peer = %.3f (target <= %.2f) %s; with the peer's starts left in: %.3f\n", ratio, target,
                ratio <= target ? "MET" : "MISSED", median(ours) / median(peer.wall));
}

}  // namespace bench
