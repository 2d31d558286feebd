// Conversion speed: the "mp4(H.264)" preset's job (H.264 at 4000 kbit/s, AAC
// stereo 44.1 kHz at 192 kbit/s, size and rate kept) on a 1080p HEVC clip of
// 20 s, through the engine and through the ffmpeg command with the same
// settings, alternating which goes first, median time ratio engine/ffmpeg.
// Each run's work (several seconds) dwarfs ffmpeg's process start, which is
// left in. Afterwards the two outputs' packets are compared: the ratio means
// something only when both wrote the same streams.
//
// Run by hand: build/bench/bench_convert [--runs N]   (default 9 runs each)
// On two cores: taskset -c 0,1 build/bench/bench_convert
#include "BenchSupport.h"
#include "MediaCore.h"

#include <array>
#include <memory>

namespace {

namespace fs = bench::fs;

// The md5 of every packet of a file's streams, with their times, as the
// ffmpeg command's framemd5 muxer lists them; empty when it failed.
std::string packetDigests(const fs::path& file)
{
    const std::string command = "ffmpeg -nostdin -v error -i '" + file.string() + "' -map 0 -c copy -f framemd5 -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string text;
    std::array<char, 4096> chunk{};
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        text.append(chunk.data(), n);
    // Drop the comment lines, which name the file's own time bases only.
    std::string packets;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text[at] != '#')
            packets.append(text, at, end - at);
        at = end;
    }
    return packets;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = bench::runsFrom(argc, argv, 9);
    const fs::path work = bench::workFolder();
    const fs::path input = work / "convert-1080p-hevc-20s.mp4";
    if (!bench::makeInput(input, {"-f",           "lavfi",
                                  "-i",           "testsrc2=s=1920x1080:r=30:d=20",
                                  "-f",           "lavfi",
                                  "-i",           "sine=frequency=440:sample_rate=48000:duration=20",
                                  "-ac",          "2",
                                  "-c:v",         "libx265",
                                  "-preset",      "fast",
                                  "-b:v",         "8000k",
                                  "-x265-params", "log-level=error",
                                  "-pix_fmt",     "yuv420p",
                                  "-tag:v",       "hvc1",
                                  "-c:a",         "aac",
                                  "-b:a",         "192k",
                                  "-shortest"})) {
        std::fprintf(stderr, "could not make the input\n");
        return 1;
    }
    const fs::path ours = work / "convert-engine.mp4";
    const fs::path theirs = work / "convert-ffmpeg.mp4";
    const std::vector<std::string> peer{"ffmpeg", "-nostdin", "-v",   "error", "-y",    "-i",           input.string(),
                                        "-c:v",   "libx264",  "-b:v", "4000k", "-c:a",  "aac",          "-b:a",
                                        "192k",   "-ac",      "2",    "-ar",   "44100", theirs.string()};
    auto engine = [&] {
        fs::remove(ours);
        int32_t result = 0;
        const double time = bench::seconds([&] {
            MediaConvertHandle job = apiMediaConvertCreate();
            apiMediaConvertSetInputMedia(job, input.c_str());
            apiMediaConvertSetVcodec(job, "h264");
            apiMediaConvertSetVideoBitrate(job, 4000);
            apiMediaConvertSetAcodec(job, "aac");
            apiMediaConvertSetAudioBitrate(job, 192);
            apiMediaConvertSetAudioEncodeContext(job, 2, 44100);
            apiMediaConvertSetOutputPath(job, ours.c_str());
            result = apiMediaConvertStart(job);
            apiMediaConvertClose(job);
        });
        return result == 1 ? time : -1;
    };
    auto ffmpeg = [&] {
        bool ok = false;
        const double time = bench::seconds([&] { ok = bench::run(peer); });
        return ok ? time : -1;
    };
    bench::printLoad("before");
    std::vector<double> engineTimes;
    std::vector<double> peerTimes;
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so that neither always meets a warmer cache or a busier machine.
        const bool engineFirst = i % 2 == 0;
        const double first = engineFirst ? engine() : ffmpeg();
        const double second = engineFirst ? ffmpeg() : engine();
        engineTimes.push_back(engineFirst ? first : second);
        peerTimes.push_back(engineFirst ? second : first);
        if (engineTimes.back() < 0 || peerTimes.back() < 0) {
            std::fprintf(stderr, "%s failed\n", engineTimes.back() < 0 ? "the engine's conversion" : "ffmpeg");
            return 1;
        }
        std::printf("run %d: engine %.3f s, ffmpeg %.3f s\n", i + 1, engineTimes.back(), peerTimes.back());
        std::fflush(stdout);
    }
    bench::printLoad("after");
    const std::string engineDigests = packetDigests(ours);
    const bool same = !engineDigests.empty() && engineDigests == packetDigests(theirs);
    std::printf("outputs: every packet and its times %s (ffmpeg -i <file> -map 0 -c copy -f framemd5 -)\n",
                same ? "identical" : "DIFFERENT: the ratio compares different work");
    bench::report("convert 1080p HEVC 20 s with the mp4(H.264) preset", engineTimes, peerTimes,
                  bench::commandText(peer), 0.92);
    const double start = bench::processStart("ffmpeg");
    std::printf("  the peer's process start is left in: %.3f s measured (%s), %.1f%% of its median\n", start,
                bench::commandText(bench::processStartCommand("ffmpeg")).c_str(),
                100 * start / bench::median(peerTimes));
    return same ? 0 : 1;
}
