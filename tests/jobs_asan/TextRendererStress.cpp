// The text renderer under AddressSanitizer, as the app uses it: threads that
// draw text watermarks into frame buffers the way the preview's player does,
// while the engine converts files whose text watermark it draws with the
// same renderer on its own thread. Any out-of-bounds access, use after free
// or data race on the renderer's objects aborts the run; each drawing is
// also checked to stay inside its buffer and to draw something.
//
// Usage: asan_watermark_text <work folder>
#include "MediaCore.h"
#include "jobs/DrawTextToBitmap.h"

#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kConversions = 6;  // per converting thread
constexpr int kGuard = 256;      // bytes checked on both sides of each frame

TEXT_WATERMARK_PARAM record(const char* text, const char* font, int size, int left, int top, uint32_t colour,
                            int transparence)
{
    TEXT_WATERMARK_PARAM param;
    std::memset(&param, 0, sizeof param);
    std::snprintf(param.text, sizeof param.text, "%s", text);
    std::snprintf(param.szFontName, sizeof param.szFontName, "%s", font);
    param.fontsize = size;
    param.rect.left = left;
    param.rect.top = top;
    param.fontclr = colour;
    param.transparence = transparence;
    return param;
}

// Texts the preview draws: Latin, Chinese in a Latin font (drawn by a
// fallback), a character of two UTF-16 units, the longest text a record
// holds, marks reaching past every edge, and a face named with its style.
std::vector<TEXT_WATERMARK_PARAM> previewRecords()
{
    std::string longest(259, 'W');
    return {
        record("IIII", "DejaVu Sans", 40, 20, 30, 0xFF000000u, 0),
        record("\xE6\xB0\xB4\xE5\x8D\xB0 mark", "DejaVu Sans", 36, 10, 10, 0x00FF0000u, 30),
        record("\xF0\x9F\x98\x80 smile", "STSong", 28, 5, 60, 0x0000FF00u, 50),
        record(longest.c_str(), "Tahoma", 24, -40, -10, 0xFFFFFF00u, 0),
        record("edge", "DejaVu Serif", 90, 300, 200, 0xFF00FF00u, 10),
        record("face", "DejaVu Sans Bold Oblique", 32, 40, 120, 0x00FFFF00u, 0),
    };
}

// One drawing into a frame with guard bytes around it; false when a guard
// byte changed or a visible text drew nothing.
bool drawOnce(int width, int height, const TEXT_WATERMARK_PARAM& param, bool mustDraw)
{
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::vector<uint8_t> buffer(bytes + 2 * kGuard, 0x5A);
    std::memset(buffer.data() + kGuard, 0, bytes);
    DrawTextToBitmap(width, height, buffer.data() + kGuard, param);
    for (int i = 0; i < kGuard; ++i)
        if (buffer[size_t(i)] != 0x5A || buffer[bytes + kGuard + size_t(i)] != 0x5A)
            return false;
    if (!mustDraw)
        return true;
    for (size_t i = 0; i < bytes; ++i)
        if (buffer[kGuard + i] != 0)
            return true;
    return false;
}

bool makeClip(const fs::path& path)
{
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i color=c=0x808080:s=320x240:r=25:d=0.4 "
        "-pix_fmt yuv420p -c:v ffv1 '"
        + path.string() + "'";
    return std::system(command.c_str()) == 0;
}

bool convertWithText(const fs::path& input, const fs::path& output, const TEXT_WATERMARK_PARAM& mark)
{
    MediaConvertHandle job = apiMediaConvertCreate();
    bool ok = apiMediaConvertSetInputMedia(job, input.c_str()) > 0;
    ok = ok && apiMediaConvertSetVcodec(job, "ffv1") > 0;
    ok = ok && apiMediaConvertAddTextWatermask(job, mark) > 0;
    ok = ok && apiMediaConvertSetOutputPath(job, output.c_str()) > 0;
    ok = ok && apiMediaConvertStart(job) > 0;
    apiMediaConvertClose(job);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <work folder>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const fs::path work = argv[1];
    fs::create_directories(work);
    const fs::path clip = work / "grey.mkv";
    if (!makeClip(clip)) {
        std::fprintf(stderr, "could not make the clip\n");
        return 1;
    }
    apiMediaConvertSetDrawTextCallback(DrawTextToBitmap);

    std::atomic<bool> converting{true};
    std::atomic<int> failures{0};
    std::atomic<int> drawings{0};
    const std::vector<TEXT_WATERMARK_PARAM> records = previewRecords();

    // The preview: frame after frame while the conversions run, at the
    // preview's sizes, each thread its own buffers.
    std::vector<std::thread> preview;
    for (int t = 0; t < 2; ++t) {
        preview.emplace_back([&, t] {
            const int sizes[][2] = {{320, 240}, {240, 320}, {640, 360}, {31, 17}};
            for (size_t n = 0; converting || n < 40; ++n) {
                const TEXT_WATERMARK_PARAM& param = records[(n + size_t(t)) % records.size()];
                const int* size = sizes[(n / records.size() + size_t(t)) % 4];
                const bool visible = param.rect.left >= 0 && param.rect.left < size[0] / 2 && param.rect.top >= 0
                                     && param.rect.top < size[1] / 2 && param.transparence < 100;
                if (!drawOnce(size[0], size[1], param, visible))
                    ++failures;
                ++drawings;
            }
        });
    }
    // The conversions, each drawing its mark on the engine's thread.
    std::vector<std::thread> engine;
    for (int t = 0; t < 2; ++t) {
        engine.emplace_back([&, t] {
            for (int n = 0; n < kConversions; ++n) {
                const fs::path output = work / ("out-" + std::to_string(t) + "-" + std::to_string(n) + ".mkv");
                if (!convertWithText(clip, output, records[size_t(n) % records.size()]))
                    ++failures;
                fs::remove(output);
            }
        });
    }
    for (std::thread& thread : engine)
        thread.join();
    converting = false;
    for (std::thread& thread : preview)
        thread.join();

    std::printf("%d drawings, %d conversions, %d failures\n", drawings.load(), 2 * kConversions, failures.load());
    return failures == 0 ? 0 : 1;
}
