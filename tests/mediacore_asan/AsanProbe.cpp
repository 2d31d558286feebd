// The engine's probe and conversion over damaged files, built with
// AddressSanitizer: any out-of-bounds access or use after free aborts the run.
// Plain C++ with no test framework, so that this executable stays cheap to
// build; it makes its own files with the ffmpeg command.
//
// Usage: asan_probe <work folder>
#include "MediaCore.h"
#include "media/FontNames.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file into memory. A file that cannot be opened gives an empty vector.
std::vector<char> readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so the written file holds exactly `bytes`.
void writeAll(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Makes a 1 s clip: a 160x120 test picture at 25 fps with a 500 Hz tone, cut to the shorter of the
// two streams. The path is single-quoted for the shell. It returns true only when ffmpeg exits
// with status 0.
bool makeClip(const fs::path& path, const std::string& codecs)
{
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=s=160x120:r=25:d=1 "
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
        // A fixed seed gives the same damage on every run, so a crash can be reproduced.
        std::mt19937 random(seed);
        std::vector<char> bytes = whole;
        // Every region in turn: the header, the middle, the tail.
        const size_t from = seed == 1 ? 0 : seed == 2 ? bytes.size() / 3 : bytes.size() * 2 / 3;
        const size_t to = std::min(bytes.size(), from + bytes.size() / 3);
        // Steps of 1 to 61 bytes, each landing byte replaced by a random one.
        for (size_t i = from; i < to; i += 1 + random() % 61)
            bytes[i] = char(random());
        add("flipped" + std::to_string(seed), bytes);
    }
    return made;
}

// Returns 1 when the file opened and 0 otherwise. The results of the info, duration and snapshot
// calls are ignored, since only memory errors matter here.
int probe(const fs::path& path)
{
    MediaFileHandle file = MediaOpen(path.c_str());
    if (!file)
        return 0;
    AUDIO_STREAM_INFO audio{};
    VIDEO_STREAM_INFO video{};
    const int32_t info = MediaGetInfo(file, &audio, &video);
    MediaGetDuration(file);
    // Sized for one 64x48 picture at 4 bytes a pixel, the size both snapshots ask for.
    std::vector<uint8_t> pixels(64 * 48 * 4);
    if (info >= 0 && video.exist) {
        // Two snapshots, at 0 and at 0.5 s, taken only when the info call succeeded and reported a
        // video stream.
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

// A text watermark drawn as a box that runs past every edge of the buffer, so
// that the engine's reading of the buffer is checked at its borders.
void drawBox(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param)
{
    for (int y = std::max(0, param.rect.top); y < std::min(height, param.rect.bottom); ++y) {
        for (int x = std::max(0, param.rect.left); x < std::min(width, param.rect.right); ++x) {
            uint8_t* p = pixels + (size_t(height - 1 - y) * width + x) * 4;
            p[0] = 40;
            p[1] = 80;
            p[2] = 120;
            p[3] = 160;
        }
    }
}

// N comes from the array's declared size, so the text is cut to fit the field and always
// null-terminated.
template <size_t N>
void setText(char (&field)[N], const std::string& text)
{
    std::snprintf(field, N, "%s", text.c_str());
}

// Every picture edit at once, with the given watermark image and subtitle
// font (damaged ones included). Returns false when a failed job left a file.
bool convertWithEdits(const fs::path& input, const fs::path& image, const fs::path& font, const fs::path& subtitle,
                      const fs::path& outputs)
{
    fs::remove_all(outputs);
    fs::create_directories(outputs);
    MediaConvertHandle job = apiMediaConvertCreate();
    apiMediaConvertSetInputMedia(job, input.c_str());
    apiMediaConvertSetVideoFrameSize(job, 96, 128);
    SUBTITLE_PARAM sub{};
    setText(sub.subtitle_path, subtitle.string());
    setText(sub.font_path, font.string());
    sub.position = 20;
    sub.font_size = 18;
    sub.shadow = 1;
    sub.color = sub.shadow_color = 0xFFFF0000u;
    apiMediaConvertSetSubtitle(job, sub);
    // Passes every effect value from -1 through 12.
    for (int32_t effect = -1; effect <= 12; ++effect)
        apiMediaConvertAddImageEffect(job, effect);
    apiMediaConvertAdjustBCS(job, 40, -20, 30);
    // Keeps 0.2 to 0.9 s of the 1 s clip.
    apiMediaConvertSetCutTime(job, 200000, 900000);
    apiMediaConvertSetCropSize(job, RECT{4, 6, 8, 10});
    apiMediaConvertHFlipStatus(job, 1);
    apiMediaConvertVFlipStatus(job, 1);
    apiMediaConvertSetRotateAngle(job, -270);
    IMAGE_WATERMARK_PARAM mark{};
    setText(mark.path, image.string());
    mark.rect = RECT{-10, 100, 50, 170};  // partly outside the picture
    mark.transparence = 30;
    // end_time is left at 0, which the span tests in WatermarkTest treat as "to the end".
    mark.start_time = 300000;
    apiMediaConvertAddImageWatermask(job, mark);
    apiMediaConvertSetDrawTextCallback(drawBox);
    TEXT_WATERMARK_PARAM text{};
    setText(text.text, "mark");
    // Much larger than the 96x128 target on every side, so drawBox writes to every edge of the
    // buffer.
    text.rect = RECT{-5, -5, 500, 500};
    text.transparence = 10;
    apiMediaConvertAddTextWatermask(job, text);
    apiMediaConvertSetOutputPath(job, (outputs / "out.mkv").c_str());
    const int32_t result = apiMediaConvertStart(job);
    apiMediaConvertClose(job);
    const auto entries = std::distance(fs::directory_iterator(outputs), fs::directory_iterator());
    return result == 1 ? entries == 1 : entries == 0;
}

// Damaged copies of a font read for their family name, whole and by every
// prefix length of its first kilobytes.
size_t readDamagedFontNames(const fs::path& font)
{
    const std::vector<char> whole = readAll(font);
    size_t named = 0;
    auto read = [&](const std::vector<char>& bytes) {
        std::vector<unsigned char> copy(bytes.begin(), bytes.end());  // exactly sized, so overreads show
        named += !media::fontFamilyNameFromBytes(copy.data(), copy.size()).empty();
    };
    for (size_t length = 0; length < std::min<size_t>(whole.size(), 4096); length += 7)
        read({whole.begin(), whole.begin() + long(length)});
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::vector<char> bytes = whole;
        for (int i = 0; i < 64; ++i)
            bytes[random() % std::min<size_t>(bytes.size(), 2048)] = char(random());
        read(bytes);
    }
    read(whole);
    return named;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <work folder>\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    // The work folder is wiped, so every run starts from freshly made clips.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path mp4 = folder / "clip.mp4";
    const fs::path mkv = folder / "clip.mkv";
    const fs::path avi = folder / "clip.avi";
    // Three containers with three codec pairs, so each demuxer and decoder meets damaged data.
    if (!makeClip(mp4, "-c:v libx264 -preset ultrafast -c:a aac")
        || !makeClip(mkv, "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -c:a libopus")
        || !makeClip(avi, "-c:v mpeg4 -c:a libmp3lame")) {
        std::fprintf(stderr, "could not make the clips with ffmpeg\n");
        return 2;
    }
    std::vector<fs::path> inputs;
    // Eight damaged copies of each of three clips, plus the empty file below: 25 inputs in all.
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
    // Picture edits over a whole clip, with whole and damaged pictures and fonts.
    const fs::path png = folder / "mark.png";
    const fs::path srt = folder / "cue.srt";
    // A fixed system font. copy_file below throws if the font is missing, which ends the run.
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string cue = "1\n00:00:00,100 --> 00:00:00,800\nsubtitle line\n\n";
    writeAll(srt, {cue.begin(), cue.end()});
    if (std::system(
            ("ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=s=40x30 -frames:v 1 '" + png.string() + "'").c_str())
        != 0) {
        std::fprintf(stderr, "could not make the picture with ffmpeg\n");
        return 2;
    }
    // One run with the whole picture and font, eight with damaged pictures and eight with damaged
    // fonts: 17 runs in all.
    std::vector<std::pair<fs::path, fs::path>> edits{{png, font}};
    for (const fs::path& damagedPng : damage(png, folder))
        edits.emplace_back(damagedPng, font);
    const fs::path fontCopy = folder / "font.ttf";
    // The copy is named font.ttf, so its damaged versions come out as font-cut5.ttf and so on,
    // next to the clips' damaged files.
    fs::copy_file(font, fontCopy, fs::copy_options::overwrite_existing);
    for (const fs::path& damagedFont : damage(fontCopy, folder))
        edits.emplace_back(png, damagedFont);
    for (const auto& [image, fontFile] : edits) {
        if (convertWithEdits(mp4, image, fontFile, srt, folder / "outputs")) {
            ++passed;
        } else {
            ++failed;
            std::fprintf(stderr, "FAILED: converting with %s and %s left a file behind\n", image.c_str(),
                         fontFile.c_str());
        }
    }
    // Reads from the system path directly; only the conversions use the copy.
    const size_t named = readDamagedFontNames(font);
    std::printf("converted with edits %zu times; %zu damaged fonts still named\n", edits.size(), named);
    std::printf("probed %zu damaged files (%d opened)\n", inputs.size(), opened);
    std::printf("%d passed, %d failed\n", passed, failed);
    // A nonzero status marks the run as failed. Memory errors are caught by AddressSanitizer
    // aborting the process, not by this count.
    return failed == 0 ? 0 : 1;
}
