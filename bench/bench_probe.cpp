// Probe speed: 50 files probed and thumbnailed (180 pixels high, as the file
// list does) through the engine, against one ffprobe call per file,
// alternating, median time ratio.
//
// Run by hand: build/bench/bench_probe [--runs N]   (default 5 runs each)
#include "BenchSupport.h"
#include "MediaCore.h"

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
            "-f", "lavfi", "-i", "testsrc2=s=1280x720:r=30:d=3",
            "-f", "lavfi", "-i", "sine=frequency=" + std::to_string(200 + 10 * i) + ":duration=3"};
        arguments.insert(arguments.end(), codecs.begin(), codecs.end());
        arguments.push_back("-shortest");
        if (!bench::makeInput(file, arguments)) {
            std::fprintf(stderr, "could not make the files\n");
            return 1;
        }
        files.push_back(file);
    }
    std::vector<double> engineTimes;
    std::vector<double> peerTimes;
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
                        const int width = int(video.width / (video.height / 180.0f));
                        pixels.resize(size_t(width) * 180 * 4);
                        MediaSnapshot(m, 0, width, 180, pixels.data(), 0);
                    }
                }
                MediaClose(m);
            }
        }));
        if (described != int(files.size())) {
            std::fprintf(stderr, "engine probed %d of %zu files\n", described, files.size());
            return 1;
        }
        bool ok = true;
        peerTimes.push_back(bench::seconds([&] {
            for (const fs::path& file : files)
                ok = bench::run(
                         {"ffprobe", "-v", "error", "-show_format", "-show_streams", "-of", "json", file.string()})
                     && ok;
        }));
        if (!ok) {
            std::fprintf(stderr, "ffprobe failed\n");
            return 1;
        }
        std::printf("run %d: engine %.3f s, ffprobe %.3f s\n", i + 1, engineTimes.back(), peerTimes.back());
    }
    bench::report("probe and thumbnail 50 files", engineTimes, peerTimes,
                  "ffprobe -v error -show_format -show_streams -of json <file>, once per file (no thumbnail)", 1.0);
    return 0;
}
