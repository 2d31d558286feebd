// Probe speed: 50 files probed and thumbnailed (180 pixels high, as the file
// list does) through the engine, against one ffmpeg call per file that does
// the same work: it probes the file's streams as ffprobe would and decodes
// its first picture into a BGRA thumbnail of the same size. Alternating,
// median time ratio. Each call's work is a small part of ffmpeg's process
// start, so a process start is measured beside each call and taken off
// (see bench::runPeer).
//
// Run by hand: build/bench/bench_probe [--runs N]   (default 5 runs each)
#include "BenchSupport.h"
#include "MediaCore.h"

namespace {
// The clips' size, and the thumbnail the file list makes of them.
constexpr int kClipWidth = 1280;
constexpr int kClipHeight = 720;
constexpr int kThumbnailHeight = 180;
constexpr int kThumbnailWidth = kClipWidth * kThumbnailHeight / kClipHeight;
}  // namespace

int main(int argc, char** argv)
{
    namespace fs = bench::fs;
    const int runs = bench::runsFrom(argc, argv, 5);
    const fs::path work = bench::workFolder() / "probe";
    fs::create_directories(work);
    const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}},
        {"mkv", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "libopus"}},
        {"webm", {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-c:a", "libopus"}},
        {"avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
        {"mov", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}},
    };
    std::vector<fs::path> files;
    for (int i = 0; i < 50; ++i) {
        const auto& [extension, codecs] = kinds[size_t(i) % kinds.size()];
        const fs::path file = work / ("probe" + std::to_string(i) + "." + extension);
        std::vector<std::string> arguments{
            "-f", "lavfi",
            "-i", "testsrc2=s=" + std::to_string(kClipWidth) + "x" + std::to_string(kClipHeight) + ":r=30:d=3",
            "-f", "lavfi",
            "-i", "sine=frequency=" + std::to_string(200 + 10 * i) + ":duration=3"};
        arguments.insert(arguments.end(), codecs.begin(), codecs.end());
        arguments.push_back("-shortest");
        if (!bench::makeInput(file, arguments)) {
            std::fprintf(stderr, "could not make the files\n");
            return 1;
        }
        files.push_back(file);
    }
    std::vector<std::vector<std::string>> peer;
    for (const fs::path& file : files) {
        peer.push_back({"ffmpeg", "-nostdin", "-v", "error", "-i", file.string(), "-map", "0:v:0", "-frames:v", "1",
                        "-vf", "scale=" + std::to_string(kThumbnailWidth) + ":" + std::to_string(kThumbnailHeight),
                        "-pix_fmt", "bgra", "-f", "rawvideo", "-y", "/dev/null"});
    }
    bench::printLoad("before");
    std::vector<double> engineTimes;
    bench::PeerTimes peerTimes;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < runs; ++i) {
        int described = 0;
        engineTimes.push_back(bench::seconds([&] {
            for (const fs::path& file : files) {
                MediaFileHandle m = MediaOpen(file.c_str());
                AUDIO_STREAM_INFO audio{};
                VIDEO_STREAM_INFO video{};
                if (m && MediaGetInfo(m, &audio, &video) >= 0) {
                    ++described;
                    MediaGetDuration(m);
                    if (video.exist) {
                        const int width = int(video.width / (video.height / float(kThumbnailHeight)));
                        pixels.resize(size_t(width) * kThumbnailHeight * 4);
                        MediaSnapshot(m, 0, width, kThumbnailHeight, pixels.data(), 0);
                    }
                }
                MediaClose(m);
            }
        }));
        if (described != int(files.size())) {
            std::fprintf(stderr, "engine probed %d of %zu files\n", described, files.size());
            return 1;
        }
        if (!bench::runPeer(peer, peerTimes)) {
            std::fprintf(stderr, "ffmpeg failed\n");
            return 1;
        }
        std::printf("run %d: engine %.3f s, ffmpeg %.3f s (its %zu process starts %.3f s)\n", i + 1, engineTimes.back(),
                    peerTimes.wall.back(), files.size(), peerTimes.starts.back());
        std::fflush(stdout);
    }
    bench::printLoad("after");
    bench::reportStartsTakenOff("probe and thumbnail 50 files", engineTimes, peerTimes, int(files.size()),
                                bench::commandText(peer.front()) + " (once per file)", "ffmpeg", 1.0);
    return 0;
}
