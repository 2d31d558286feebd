#pragma once
// Paused seeks timed from outside the player, as a caller that knows only
// WQMoviePlayer's interface meets them: a player in a shown window on a
// 20-second 1080p H.264 clip at 25 fps with a key picture every 250, B
// pictures and no sound; each of 12 seeks to a random picture is timed from
// seekTime until Snapshot gives the picture at the asked time (read from its
// band, FrameBand.h), the view's paint of it noted on the way. Against
// `ffmpeg -ss T -i clip -frames:v 1 -f null -`, run after each seek once the
// player is idle again, its process start (`ffmpeg -hide_banner -version`,
// run beside it) taken off.
#include "BenchSupport.h"
#include "ShownPictureWatch.h"

#include <random>

namespace bench {

struct SnapshotSeekRun {
    double snapshot = 0;  // median seconds until Snapshot gave the picture
    double painted = 0;   // ... until the view painted it
    double peer = 0;      // the peer's median work
    double cpu = 0;       // median processor time of the player's process until Snapshot gave it
    double peerCpu = 0;   // ... of the peer's work
    int wrong = 0;        // pictures given that were not the one asked for, or never came
};

inline SnapshotSeekRun snapshotSeekRun(const fs::path& clip, QSize viewSize, unsigned seed)
{
    constexpr int kFps = 25;
    constexpr int kSeconds = 20;
    constexpr int kSeeks = 12;
    constexpr int kPollMs = 10;
    SnapshotSeekRun run;
    ShownPictureWatch watch(clip.string(), viewSize);
    for (int i = 0; i < 200 && !watch.showsPicture(); ++i)
        watch.settle(100);
    watch.settle(500);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pictures(kFps / 2, kSeconds * kFps - kFps / 2 - 1);
    std::vector<double> snapshots;
    std::vector<double> paints;
    std::vector<double> cpu;
    PeerTimes peer;
    for (int i = 0; i < kSeeks; ++i) {
        const int target = pictures(random);
        const double at = (target + 0.5) / kFps;
        const int before = watch.snapshotNumber();
        const ShownPictureWatch::SnapshotSeek seek = watch.seekBySnapshot(at, target, before, kPollMs);
        run.wrong += seek.wrong;
        if (!seek.seconds) {
            ++run.wrong;
            std::printf("  picture %d at %.3f s never came\n", target, at);
            continue;
        }
        snapshots.push_back(*seek.seconds);
        cpu.push_back(seek.cpuSeconds);
        if (seek.painted)
            paints.push_back(*seek.painted);
        watch.settle(300);
        runPeer({{"ffmpeg", "-nostdin", "-v", "error", "-ss", std::to_string(at), "-i", clip.string(), "-frames:v", "1",
                  "-f", "null", "-"}},
                peer);
    }
    run.snapshot = median(snapshots);
    run.painted = median(paints);
    run.peer = median(peer.work());
    run.cpu = median(cpu);
    run.peerCpu = median(peer.cpuWork());
    return run;
}

struct SnapshotSeekFigures {
    double ratio = 0;       // median of the runs' ratios, Snapshot against the peer
    double paintRatio = 0;  // ... the paint against the peer
    int wrong = 0;
};

// Makes the clip and runs `runs` runs of 12 seeks; prints each run and the
// medians of the runs' ratios.
inline SnapshotSeekFigures measureSnapshotSeeks(int runs, QSize viewSize)
{
    const fs::path clip = workFolder() / "seek-1080p-25fps-20s-gop250-silent.mp4";
    if (!makeInput(clip, bandedClipArguments(25, 20, 250, false))) {
        std::fprintf(stderr, "could not make %s\n", clip.filename().c_str());
        return {0, 0, 1};
    }
    printLoad("before the outside measure");
    std::vector<double> snapshotRatios;
    std::vector<double> paintRatios;
    std::vector<double> cpuRatios;
    int wrong = 0;
    for (int r = 0; r < runs; ++r) {
        const SnapshotSeekRun run = snapshotSeekRun(clip, viewSize, 11 + unsigned(r));
        wrong += run.wrong;
        snapshotRatios.push_back(run.snapshot / run.peer);
        paintRatios.push_back(run.painted / run.peer);
        cpuRatios.push_back(run.cpu / run.peerCpu);
        std::printf("outside run %d: Snapshot median %.0f ms, paint median %.0f ms, peer's work median %.0f ms: "
                    "ratios %.3f (Snapshot), %.3f (paint); processor time %.0f ms against %.0f ms, ratio %.3f; "
                    "wrong %d\n",
                    r + 1, 1000 * run.snapshot, 1000 * run.painted, 1000 * run.peer, snapshotRatios.back(),
                    paintRatios.back(), 1000 * run.cpu, 1000 * run.peerCpu, cpuRatios.back(), run.wrong);
        std::fflush(stdout);
    }
    const double ratio = median(snapshotRatios);
    std::printf("paused seek as a caller of Snapshot waits for it, 1080p H.264 25 fps GOP 250, 20 s, no sound, 12 "
                "seeks a run: median of %d runs' ratios player/peer = %.3f (target <= 0.50) %s; by the paint "
                "%.3f\n",
                runs, ratio, ratio <= 0.5 ? "MET" : "MISSED", median(paintRatios));
    // Processor time hardly depends on the load of a shared machine.
    std::printf("  processor time from seekTime until Snapshot gave the picture (every thread of the process) "
                "against the peer's work (its own less that of its start): median of the runs' ratios %.3f\n",
                median(cpuRatios));
    std::printf("  peer: ffmpeg -nostdin -v error -ss T -i clip -frames:v 1 -f null -, less %s run beside it\n",
                commandText(processStartCommand("ffmpeg")).c_str());
    std::printf("  pictures Snapshot gave that were not the one asked for, or never came: %d\n", wrong);
    printLoad("after the outside measure");
    return {ratio, median(paintRatios), wrong};
}

}  // namespace bench
