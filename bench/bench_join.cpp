// Join speed: three 1080p clips of 30 s joined by stream copy through the
// engine and through `ffmpeg -f concat -c copy`, alternating, median time
// ratio. The copy takes little longer than ffmpeg's process start, so the
// peer is measured with a process start run beside it and the start taken
// off (see bench::runPeer).
//
// Run by hand: build/bench/bench_join [--runs N]   (default 7 runs each)
#include "BenchSupport.h"
#include "MediaCore.h"

#include <fstream>

int main(int argc, char** argv)
{
    namespace fs = bench::fs;
    const int runs = bench::runsFrom(argc, argv, 7);
    const fs::path work = bench::workFolder();
    std::vector<fs::path> clips;
    for (int i = 0; i < 3; ++i) {
        const fs::path clip = work / ("join-clip" + std::to_string(i + 1) + "-30s.mp4");
        // The same settings for each, so that they join by stream copy.
        if (!bench::makeInput(
                clip, {"-f",       "lavfi",
                       "-i",       "testsrc2=s=1920x1080:r=30:d=30,hue=h=" + std::to_string(i * 90),
                       "-f",       "lavfi",
                       "-i",       "sine=frequency=" + std::to_string(300 + 100 * i) + ":sample_rate=48000:duration=30",
                       "-ac",      "2",
                       "-c:v",     "libx264",
                       "-preset",  "ultrafast",
                       "-b:v",     "8000k",
                       "-pix_fmt", "yuv420p",
                       "-c:a",     "aac",
                       "-b:a",     "192k",
                       "-shortest"})) {
            std::fprintf(stderr, "could not make the clips\n");
            return 1;
        }
        clips.push_back(clip);
    }
    const fs::path list = work / "join-list.txt";
    {
        std::ofstream out(list);
        for (const fs::path& clip : clips)
            out << "file '" << clip.string() << "'\n";
    }
    const fs::path ours = work / "join-engine.mp4";
    const fs::path theirs = work / "join-ffmpeg.mp4";
    const std::vector<std::string> peer{"ffmpeg", "-nostdin", "-v", "error",       "-y", "-f",   "concat",
                                        "-safe",  "0",        "-i", list.string(), "-c", "copy", theirs.string()};
    bench::printLoad("before");
    std::vector<double> engineTimes;
    bench::PeerTimes peerTimes;
    for (int i = 0; i < runs; ++i) {
        fs::remove(ours);
        int32_t result = 0;
        engineTimes.push_back(bench::seconds([&] {
            MediaJoinHandle job = apiMediaJoinCreate();
            apiMediaJoinSetOutputPath(job, ours.c_str());
            for (const fs::path& clip : clips)
                apiMediaJoinAddMediaClip(job, clip.c_str(), 0, 0);
            apiMediaJoinSetAudioCodec(job, "copy");
            apiMediaJoinSetVideoCodec(job, "copy");
            result = apiMediaJoinStart(job);
            apiMediaJoinClose(job);
        }));
        if (result < 0) {
            std::fprintf(stderr, "engine join failed\n");
            return 1;
        }
        if (!bench::runPeer({peer}, peerTimes)) {
            std::fprintf(stderr, "ffmpeg failed\n");
            return 1;
        }
        std::printf("run %d: engine %.3f s, ffmpeg %.3f s (its process start %.3f s)\n", i + 1, engineTimes.back(),
                    peerTimes.wall.back(), peerTimes.starts.back());
        std::fflush(stdout);
    }
    bench::printLoad("after");
    bench::reportStartsTakenOff("join three 1080p clips of 30 s by stream copy", engineTimes, peerTimes, 1,
                                bench::commandText(peer), "ffmpeg", 1.10);
    return 0;
}
