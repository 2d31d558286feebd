#include "media/Watermarks.h"

#include "media/MediaInput.h"
#include "media/RecordFields.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>

namespace media {

namespace {

// An image file holds its picture in its first packets.
constexpr int kMaxImagePackets = 256;
// A still picture's time: before any frame the overlay will see, so that it
// covers the very first one.
constexpr int64_t kStillPts = -(int64_t(1) << 31);

// A premultiplied colour channel made straight again. Worked out on values:
// GCC 12 at -O3 with AddressSanitizer reports a stack-use-after-scope for the
// temporaries that std::min binds by reference inside this unrolled loop,
// although every use lies within their full-expression (a false report).
inline uint8_t straightChannel(unsigned premultiplied, unsigned alpha)
{
    if (alpha == 0)
        return 0;
    const unsigned value = (premultiplied * 255u + alpha / 2) / alpha;
    return uint8_t(value < 255u ? value : 255u);
}

bool pictureFits(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= MEDIACORE_MAX_FRAME_SIDE && height <= MEDIACORE_MAX_FRAME_SIDE;
}

struct SwsDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// The overlay's timeline expression for [start, end) on the input's timeline
// (end 0: to the end); empty when the span covers every frame. Times are
// compared in half microseconds, so that a frame that starts exactly at an
// edge is judged by the edge and not by rounding.
std::string spanExpression(int64_t start, int64_t end, int64_t timelineStart)
{
    auto edge = [&](int64_t time) { return fractionText(2 * (time - timelineStart) - 1, 2000000); };
    std::string expression;
    if (start > timelineStart)
        expression = "gte(t," + edge(start) + ")";
    if (end > 0) {
        const std::string before = "lt(t," + edge(end) + ")";
        expression = expression.empty() ? before : expression + "*" + before;
    }
    return expression;
}

FramePtr makeBgraFrame(int width, int height)
{
    FramePtr frame = makeFrame();
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

// Lays `picture` over the picture at (x, y) during [start, end).
int appendOverlay(AVFilterGraph* graph, AVFilterContext** tail, FramePtr picture, int x, int y, int64_t start,
                  int64_t end, const WatermarkTarget& target, std::vector<StillInput>& stills)
{
    StillInput still;
    int ret = createFilter(graph, &still.source, "buffer", nullptr,
                           {{"width", std::to_string(picture->width)},
                            {"height", std::to_string(picture->height)},
                            {"pix_fmt", av_get_pix_fmt_name(AV_PIX_FMT_BGRA)},
                            {"time_base", rationalText(target.timeBase)},
                            {"pixel_aspect", "1/1"}});
    if (ret < 0)
        return ret;
    FilterOptions options{{"x", std::to_string(x)}, {"y", std::to_string(y)}, {"format", "auto"}};
    if (std::string enable = spanExpression(start, end, target.timelineStart); !enable.empty())
        options.emplace_back("enable", std::move(enable));
    AVFilterContext* overlay = nullptr;
    ret = createFilter(graph, &overlay, "overlay", nullptr, options);
    if (ret < 0)
        return ret;
    if ((ret = avfilter_link(*tail, 0, overlay, 0)) < 0 || (ret = avfilter_link(still.source, 0, overlay, 1)) < 0)
        return logError(ret, "link watermark");
    *tail = overlay;
    picture->pts = kStillPts;
    still.frame = std::move(picture);
    stills.push_back(std::move(still));
    return 0;
}

// The first picture of the image file at `path`.
int decodeFirstPicture(const std::string& path, FramePtr& out)
{
    MediaInput image;
    int ret = openInput(path, image);
    if (ret < 0)
        return ret;
    if (!image.video())
        return AVERROR_STREAM_NOT_FOUND;
    CodecContextPtr decoder = openDecoder(image.video(), DecodeThreading::FirstFrame);
    if (!decoder)
        return AVERROR_DECODER_NOT_FOUND;
    out = makeFrame();
    if (!out)
        return AVERROR(ENOMEM);
    bool found = false;
    ret =
        readUntilPicture(image.format.get(), image.videoIndex, decoder.get(), kMaxImagePackets, [&](AVFrame* decoded) {
            found = av_frame_ref(out.get(), decoded) >= 0;
            return found ? AVERROR_EOF : 0;  // the first picture is the one
        });
    if (ret < 0)
        return ret;
    return found ? 0 : AVERROR_INVALIDDATA;
}

}  // namespace

int checkWatermarkImage(const std::string& path)
{
    FramePtr decoded;
    int ret = decodeFirstPicture(path, decoded);
    if (ret >= 0 && !pictureFits(decoded->width, decoded->height))
        ret = AVERROR(ERANGE);
    if (ret < 0)
        av_log(nullptr, AV_LOG_ERROR, "watermark image %s cannot be drawn: %s\n", path.c_str(), errorText(ret).c_str());
    return ret;
}

int loadImage(const std::string& path, int width, int height, double opacity, FramePtr& out)
{
    if (!pictureFits(width, height))
        return AVERROR(EINVAL);
    FramePtr decoded;
    int ret = decodeFirstPicture(path, decoded);
    if (ret < 0) {
        av_log(nullptr, AV_LOG_ERROR, "watermark image %s cannot be read: %s\n", path.c_str(), errorText(ret).c_str());
        return ret;
    }
    std::unique_ptr<SwsContext, SwsDeleter> scaler(
        sws_getContext(decoded->width, decoded->height, AVPixelFormat(decoded->format), width, height, AV_PIX_FMT_BGRA,
                       SWS_BICUBIC, nullptr, nullptr, nullptr));
    out = makeBgraFrame(width, height);
    if (!scaler || !out)
        return AVERROR(ENOMEM);
    ret = sws_scale(scaler.get(), decoded->data, decoded->linesize, 0, decoded->height, out->data, out->linesize);
    if (ret < 0)
        return logError(ret, "scale watermark image");
    const unsigned keep = unsigned(std::clamp(opacity, 0.0, 1.0) * 255 + 0.5);
    if (keep < 255) {
        for (int y = 0; y < height; ++y) {
            uint8_t* pixel = out->data[0] + size_t(y) * size_t(out->linesize[0]);
            for (int x = 0; x < width; ++x, pixel += 4)
                pixel[3] = uint8_t((pixel[3] * keep + 127) / 255);
        }
    }
    return 0;
}

int appendImageWatermark(AVFilterGraph* graph, AVFilterContext** tail, const IMAGE_WATERMARK_PARAM& mark,
                         const WatermarkTarget& target, std::vector<StillInput>& stills)
{
    const RECT& r = mark.rect;
    const int64_t width = int64_t(r.right) - r.left;
    const int64_t height = int64_t(r.bottom) - r.top;
    if (!pictureFits(width, height)) {
        av_log(nullptr, AV_LOG_ERROR, "watermark rectangle %d,%d,%d,%d is empty or too large\n", r.left, r.top, r.right,
               r.bottom);
        return AVERROR(EINVAL);
    }
    FramePtr picture;
    const std::string path = fieldText(mark.path);
    const int ret =
        loadImage(path, int(width), int(height), (100 - std::clamp(mark.transparence, 0, 100)) / 100.0, picture);
    if (ret < 0)
        return ret;
    return appendOverlay(graph, tail, std::move(picture), r.left, r.top, mark.start_time, mark.end_time, target,
                         stills);
}

int appendTextWatermark(AVFilterGraph* graph, AVFilterContext** tail, const TEXT_WATERMARK_PARAM& mark,
                        DrawTextCallback draw, const WatermarkTarget& target, std::vector<StillInput>& stills)
{
    if (!draw) {
        av_log(nullptr, AV_LOG_ERROR, "text watermark without a drawing callback\n");
        return AVERROR(EINVAL);
    }
    const int width = target.width;
    const int height = target.height;
    if (!pictureFits(width, height))
        return AVERROR(EINVAL);
    std::vector<uint8_t> canvas(size_t(width) * size_t(height) * 4, 0);
    draw(width, height, canvas.data(), mark);

    // Only the part that holds something is laid over the picture.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(canvas.data() + size_t(y) * width * 4);
        for (int x = 0; x < width; ++x) {
            if (row[x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return 0;  // nothing drawn: an empty or invisible text
    const int boxWidth = right - left + 1;
    const int boxHeight = bottom - top + 1;
    FramePtr picture = makeBgraFrame(boxWidth, boxHeight);
    if (!picture)
        return AVERROR(ENOMEM);
    // The overlay blends straight alpha; the callback draws premultiplied.
    for (int y = 0; y < boxHeight; ++y) {
        const uint8_t* from = canvas.data() + (size_t(top + y) * width + left) * 4;
        uint8_t* to = picture->data[0] + size_t(y) * size_t(picture->linesize[0]);
        for (int x = 0; x < boxWidth; ++x, from += 4, to += 4) {
            const unsigned alpha = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = straightChannel(from[c], alpha);
            to[3] = uint8_t(alpha);
        }
    }
    return appendOverlay(graph, tail, std::move(picture), left, top, mark.start_time, mark.end_time, target, stills);
}

}  // namespace media
