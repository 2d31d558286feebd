// Conversion speed: a 1080p clip of 20 seconds converted to H.264 and AAC at
// fixed bit rates through the engine and through the ffmpeg command with the
// same settings, alternating, median time ratio engine/ffmpeg.
//
// Run by hand: build/bench/bench_convert [--runs N]   (default 3 runs each)
#include "BenchSupport.h"
#include "MediaCore.h"

int main(int argc, char** argv)
{
    namespace fs = bench::fs;
    const int runs = bench::runsFrom(argc, argv, 3);
    const fs::path work = bench::workFolder();
    const fs::path input = work / "convert-1080p-20s.mp4";
    if (!bench::makeInput(input,
                          {"-f",       "lavfi",    "-i",       "testsrc2=s=1920x1080:r=30:d=20",
                           "-f",       "lavfi",    "-i",       "sine=frequency=440:sample_rate=48000:duration=20",
                           "-ac",      "2",        "-c:v",     "libx264",
                           "-preset",  "veryfast", "-b:v",     "8000k",
                           "-pix_fmt", "yuv420p",  "-c:a",     "aac",
                           "-b:a",     "192k",     "-shortest"})) {
        std::fprintf(stderr, "could not make the input\n");
        return 1;
    }
    const fs::path ours = work / "convert-engine.mp4";
    const fs::path theirs = work / "convert-ffmpeg.mp4";
    const std::vector<std::string> peer{"ffmpeg",       "-nostdin", "-v",      "error",        "-y",    "-i",
                                        input.string(), "-c:v",     "libx264", "-b:v",         "4000k", "-c:a",
                                        "aac",          "-b:a",     "128k",    theirs.string()};
    std::vector<double> engineTimes;
    std::vector<double> peerTimes;
    for (int i = 0; i < runs; ++i) {
        fs::remove(ours);
        int32_t result = 0;
        engineTimes.push_back(bench::seconds([&] {
            MediaConvertHandle job = apiMediaConvertCreate();
            apiMediaConvertSetInputMedia(job, input.c_str());
            apiMediaConvertSetVcodec(job, "libx264");
            apiMediaConvertSetVideoBitrate(job, 4000);
            apiMediaConvertSetAcodec(job, "aac");
            apiMediaConvertSetAudioBitrate(job, 128);
            apiMediaConvertSetOutputPath(job, ours.c_str());
            result = apiMediaConvertStart(job);
            apiMediaConvertClose(job);
        }));
        if (result != 1) {
            std::fprintf(stderr, "engine conversion failed\n");
            return 1;
        }
        bool ok = false;
        peerTimes.push_back(bench::seconds([&] { ok = bench::run(peer); }));
        if (!ok) {
            std::fprintf(stderr, "ffmpeg failed\n");
            return 1;
        }
        std::printf("run %d: engine %.3f s, ffmpeg %.3f s\n", i + 1, engineTimes.back(), peerTimes.back());
        std::fflush(stdout);
    }
    bench::report("convert 1080p 20 s to H.264 4000k + AAC 128k", engineTimes, peerTimes, bench::commandText(peer),
                  1.05);
    return 0;
}
