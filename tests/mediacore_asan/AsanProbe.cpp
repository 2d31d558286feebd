// The engine's probe and conversion over damaged files, built with
// AddressSanitizer: any out-of-bounds access or use after free aborts the run.
// Plain C++ with no test framework, so that this executable stays cheap to
// build; it makes its own files with the ffmpeg command.
//
// Usage: asan_probe <work folder>
#include "MediaCore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<char> readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool makeClip(const fs::path& path, const std::string& codecs)
{
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=s=160x120:r=25:d=1 "
                                "-f lavfi -i sine=frequency=500:duration=1 "
                                + codecs + " -shortest '" + path.string() + "'";
    return std::system(command.c_str()) == 0;
}

// Damaged copies of `source`: cut short, bytes overwritten, header only.
std::vector<fs::path> damage(const fs::path& source, const fs::path& folder)
{
    const std::vector<char> whole = readAll(source);
    std::vector<fs::path> made;
    const std::string stem = source.stem().string();
    const std::string ext = source.extension().string();
    auto add = [&](const std::string& name, const std::vector<char>& bytes) {
        made.push_back(folder / (stem + "-" + name + ext));
        writeAll(made.back(), bytes);
    };
    for (int percent : {5, 50, 90, 99})
        add("cut" + std::to_string(percent), {whole.begin(), whole.begin() + long(whole.size() * percent / 100)});
    add("header", {whole.begin(), whole.begin() + std::min<long>(64, long(whole.size()))});
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        std::vector<char> bytes = whole;
        // Every region in turn: the header, the middle, the tail.
        const size_t from = seed == 1 ? 0 : seed == 2 ? bytes.size() / 3 : bytes.size() * 2 / 3;
        const size_t to = std::min(bytes.size(), from + bytes.size() / 3);
        for (size_t i = from; i < to; i += 1 + random() % 61)
            bytes[i] = char(random());
        add("flipped" + std::to_string(seed), bytes);
    }
    return made;
}

int probe(const fs::path& path)
{
    MediaFileHandle file = MediaOpen(path.c_str());
    if (!file)
        return 0;
    AUDIO_STREAM_INFO audio{};
    VIDEO_STREAM_INFO video{};
    const int32_t info = MediaGetInfo(file, &audio, &video);
    MediaGetDuration(file);
    std::vector<uint8_t> pixels(64 * 48 * 4);
    if (info >= 0 && video.exist) {
        MediaSnapshot(file, 0, 64, 48, pixels.data(), 0);
        MediaSnapshot(file, 500000, 64, 48, pixels.data(), 0);
    }
    MediaClose(file);
    return 1;
}

// Converts `path`; returns false when a failed job left a file behind.
bool convertLeavesNothingOnFailure(const fs::path& path, const fs::path& outputs)
{
    fs::remove_all(outputs);
    fs::create_directories(outputs);
    MediaConvertHandle job = apiMediaConvertCreate();
    apiMediaConvertSetInputMedia(job, path.c_str());
    apiMediaConvertSetVideoFrameSize(job, 80, 60);
    apiMediaConvertSetOutputPath(job, (outputs / "out.mkv").c_str());
    const int32_t result = apiMediaConvertStart(job);
    apiMediaConvertClose(job);
    const auto entries = std::distance(fs::directory_iterator(outputs), fs::directory_iterator());
    return result == 1 ? entries == 1 : entries == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <work folder>\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path mp4 = folder / "clip.mp4";
    const fs::path mkv = folder / "clip.mkv";
    const fs::path avi = folder / "clip.avi";
    if (!makeClip(mp4, "-c:v libx264 -preset ultrafast -c:a aac")
        || !makeClip(mkv, "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -c:a libopus")
        || !makeClip(avi, "-c:v mpeg4 -c:a libmp3lame")) {
        std::fprintf(stderr, "could not make the clips with ffmpeg\n");
        return 2;
    }
    std::vector<fs::path> inputs;
    for (const fs::path& clip : {mp4, mkv, avi}) {
        for (const fs::path& damaged : damage(clip, folder))
            inputs.push_back(damaged);
    }
    writeAll(folder / "empty.mp4", {});
    inputs.push_back(folder / "empty.mp4");

    int passed = 0;
    int failed = 0;
    int opened = 0;
    for (const fs::path& input : inputs) {
        opened += probe(input);
        if (convertLeavesNothingOnFailure(input, folder / "outputs")) {
            ++passed;
        } else {
            ++failed;
            std::fprintf(stderr, "FAILED: converting %s left a file behind\n", input.c_str());
        }
    }
    std::printf("probed %zu damaged files (%d opened)\n", inputs.size(), opened);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
