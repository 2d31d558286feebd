#include "media/SubtitleStep.h"

#include "media/Files.h"
#include "media/FontNames.h"
#include "media/RecordFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace media {

namespace {

std::string lowerExtension(const std::string& path)
{
    std::string ext = fileExtension(path);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// An ASS colour, &HAABBGGRR, from a colour word (red in bits 24-31).
std::string assColour(uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "&H00%02X%02X%02X", (word >> 8) & 0xFF, (word >> 16) & 0xFF, (word >> 24) & 0xFF);
    return text;
}

bool startsWithNoCase(const std::string& line, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (line.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// The script height of an ASS or SSA file, in which its margins are counted,
// with the renderer's own defaults for a file that does not say.
int assScriptHeight(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int x = 0;
    int y = 0;
    for (int lines = 0; lines < 200 && std::getline(in, line); ++lines) {
        if (startsWithNoCase(line, "[Events]"))
            break;
        if (startsWithNoCase(line, "PlayResX:"))
            x = std::atoi(line.c_str() + 9);
        else if (startsWithNoCase(line, "PlayResY:"))
            y = std::atoi(line.c_str() + 9);
    }
    if (y > 0)
        return y;
    if (x <= 0)
        return 288;
    return x == 1280 ? 1024 : std::max(1, x * 3 / 4);
}

// A folder of its own that holds only a link to the chosen font: the
// renderer loads every file of the folder it is given, and the font's own
// folder may hold anything. The renderer has read the font once the filter is
// initialised; the folder goes with this object.
class FontFolder {
public:
    explicit FontFolder(const std::string& fontPath)
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "mediacore-font-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data()))
            return;
        folder_ = pattern;
        std::string target;
        if (regularFile(fontPath, target) < 0 || ::symlink(target.c_str(), (folder_ / "font").c_str()) != 0)
            return;
        ready_ = true;
    }
    ~FontFolder()
    {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    FontFolder(const FontFolder&) = delete;
    FontFolder& operator=(const FontFolder&) = delete;

    bool ready() const { return ready_; }
    std::string path() const { return folder_.string(); }

private:
    std::filesystem::path folder_;
    bool ready_ = false;
};

// Shifts frame times by `offset` (in the frames' time base).
int appendShift(AVFilterGraph* graph, AVFilterContext** tail, int64_t offset)
{
    if (offset == 0)
        return 0;
    const std::string expression = offset > 0 ? "PTS+" + std::to_string(offset) : "PTS-" + std::to_string(-offset);
    return appendFilter(graph, tail, "setpts", {{"expr", expression}});
}

}  // namespace

int probeSubtitleFile(const std::string& given)
{
    std::string path;
    int ret = regularFile(given, path);
    if (ret < 0)
        return ret;
    AVFormatContext* raw = nullptr;
    ret = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (ret < 0)
        return ret;  // the context is freed on failure
    const InputFormatPtr format(raw);
    if ((ret = avformat_find_stream_info(format.get(), nullptr)) < 0)
        return ret;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    if (index < 0)
        return index;
    // The filter renders text cues only; picture subtitles it refuses.
    const AVCodecID codec = format->streams[index]->codecpar->codec_id;
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    if (!avcodec_find_decoder(codec) || !descriptor || !(descriptor->props & AV_CODEC_PROP_TEXT_SUB))
        return AVERROR_DECODER_NOT_FOUND;
    return 0;
}

int appendSubtitles(AVFilterGraph* graph, AVFilterContext** tail, const SUBTITLE_PARAM& subtitle,
                    const SubtitleTarget& target)
{
    const std::string given = fieldText(subtitle.subtitle_path);
    if (given.empty())
        return 0;
    std::string path;
    if (regularFile(given, path) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "subtitle file %s cannot be read\n", given.c_str());
        return AVERROR(ENOENT);
    }
    if (target.width <= 0 || target.height <= 0)
        return AVERROR(EINVAL);
    const std::string ext = lowerExtension(path);
    const bool styled = ext == "ass" || ext == "ssa";

    // Overrides of the file's styles: numbers and one font family name.
    std::vector<std::string> style;
    std::string fontPath;
    int scriptHeight = target.height;
    if (styled) {
        scriptHeight = assScriptHeight(path);
    } else {
        // Script pixels are the picture's pixels.
        style.push_back("PlayResX=" + std::to_string(target.width));
        style.push_back("PlayResY=" + std::to_string(target.height));
        fontPath = fieldText(subtitle.font_path);
        if (!fontPath.empty()) {
            const std::string family = fontFamilyName(fontPath);
            // The override list is split at commas and at its last '='.
            if (family.empty() || family.find_first_of(",=") != std::string::npos) {
                av_log(nullptr, AV_LOG_ERROR, "subtitle font %s cannot be used\n", fontPath.c_str());
                return AVERROR(EINVAL);
            }
            style.push_back("FontName=" + family);
        }
        if (subtitle.font_size > 0)
            style.push_back("Fontsize=" + std::to_string(subtitle.font_size));
        style.push_back("PrimaryColour=" + assColour(subtitle.color));
        style.push_back("Shadow=" + std::to_string(std::clamp(subtitle.shadow, 0, 100)));
        if (subtitle.shadow > 0)
            style.push_back("BackColour=" + assColour(subtitle.shadow_color));
    }
    if (subtitle.position >= 0) {
        // The text's top `position` pixels below the top edge, as a margin
        // under its bottom: cues keep the file's own bottom alignment.
        const int lineHeight = subtitle.font_size > 0 ? subtitle.font_size : 0;
        const int below = std::max(0, target.height - std::min(subtitle.position, target.height) - lineHeight);
        style.push_back("MarginV=" + std::to_string(int(std::lround(double(below) * scriptHeight / target.height))));
    }
    std::string forceStyle;
    for (const std::string& item : style)
        forceStyle += (forceStyle.empty() ? "" : ",") + item;

    // The filter picks cues by frame time: frames carry the input's own
    // timeline while they pass it, also through a cut.
    const int64_t shift = av_rescale_q(target.timelineStart, AV_TIME_BASE_Q, target.timeBase);
    int ret = appendShift(graph, tail, shift);
    if (ret < 0)
        return ret;
    FilterOptions options{{"filename", path}};
    // The renderer has read the font once the filter is initialised.
    std::optional<FontFolder> fonts;
    if (!fontPath.empty()) {
        fonts.emplace(fontPath);
        if (!fonts->ready()) {
            av_log(nullptr, AV_LOG_ERROR, "no folder for the subtitle font\n");
            return AVERROR(EIO);
        }
        options.emplace_back("fontsdir", fonts->path());
    }
    if (!forceStyle.empty())
        options.emplace_back("force_style", forceStyle);
    AVFilterContext* filter = nullptr;
    ret = createFilter(graph, &filter, "subtitles", nullptr, options);
    if (ret < 0)
        return ret;
    if ((ret = avfilter_link(*tail, 0, filter, 0)) < 0)
        return logError(ret, "link subtitles");
    *tail = filter;
    return appendShift(graph, tail, -shift);
}

}  // namespace media
