#pragma once
// The engine's records: fixed layouts that libMediaCore's interface takes and
// gives, that the picture pipeline reads and the movie player shares. A leaf:
// it includes nothing of ours, so the pipeline (platform/media) needs nothing
// of the engine above it. Callers reach it through MediaCore.h.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A rectangle of four signed 32-bit integers: crop margins (pixels cut from
// each edge) or a rectangle in video pixels inside the watermark records.
typedef struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} RECT;

// Text fields of the records are NUL-terminated UTF-8 within their width.
#define MEDIACORE_TEXT_FIELD 260

// The longest side of a picture the engine makes or takes (frame sizes,
// snapshots, watermark pictures), in pixels. Sizes are bounded by it so that
// 64-bit buffer sizes stay far from overflow.
#define MEDIACORE_MAX_FRAME_SIDE 16384

// An image watermark: the picture at `path`, placed at `rect` (video pixels,
// origin top-left), `transparence` 0 opaque to 100 invisible, shown from
// `start_time` to `end_time` (0 = to the end).
typedef struct IMAGE_WATERMARK_PARAM {
    char path[MEDIACORE_TEXT_FIELD];
    RECT rect;
    int32_t transparence;
    int64_t start_time;
    int64_t end_time;
} IMAGE_WATERMARK_PARAM;

// A text watermark, drawn by the process-wide DrawTextCallback. `rect` is
// measured from the bottom-left corner of the frame; `fontclr` is a colour
// word (red in bits 24-31, green 16-23, blue 8-15, bits 0-7 zero).
typedef struct TEXT_WATERMARK_PARAM {
    char text[MEDIACORE_TEXT_FIELD];
    RECT rect;
    char szFontFile[MEDIACORE_TEXT_FIELD];
    char szFontName[MEDIACORE_TEXT_FIELD];
    int32_t fontsize;
    uint32_t fontclr;
    int32_t transparence;
    int64_t start_time;
    int64_t end_time;
} TEXT_WATERMARK_PARAM;

// A subtitle file burnt into the picture; an empty `subtitle_path` means none.
// A plain file (srt) is drawn with `font_path`, `font_size` (pixels), `color`
// and a `shadow` of that many pixels in `shadow_color`; an ASS or SSA file
// keeps its own styles. `position` 0 or more puts the top of a line of
// `font_size` that many pixels below the top of the picture; -1 leaves the
// cues where the file puts them (plain files: bottom centre).
typedef struct SUBTITLE_PARAM {
    char subtitle_path[MEDIACORE_TEXT_FIELD];
    int32_t position;
    char font_path[MEDIACORE_TEXT_FIELD];
    char reserved[MEDIACORE_TEXT_FIELD];
    int32_t font_size;
    int32_t shadow;
    uint32_t color;
    uint32_t shadow_color;
} SUBTITLE_PARAM;

// The video stream of a probed file. `width` and `height` are the picture as
// shown (the stream's own rotation applied); `angle` is that rotation in
// degrees clockwise, 0, 90, 180 or 270. `fps` and `aspect` (display aspect
// ratio) are 0 when unknown, `bitrate` (bit/s) too.
typedef struct VIDEO_STREAM_INFO {
    int32_t exist;
    int32_t index;
    char codec_name[64];
    char codec_tag[64];
    int32_t width;
    int32_t height;
    double fps;
    int32_t bitrate;
    double aspect;
    int32_t angle;
    char lang_text[128];
    char title_text[256];
    char aspect_text[64];
} VIDEO_STREAM_INFO;

// The audio stream of a probed file; `sample_fmt` is FFmpeg's AVSampleFormat.
typedef struct AUDIO_STREAM_INFO {
    int32_t exist;
    int32_t index;
    char codec_name[128];
    int32_t sample_rate;
    int32_t channels;
    int32_t bitrate;
    int32_t sample_fmt;
    char lang_text[128];
    char title_text[256];
    char aspect_text[64];
} AUDIO_STREAM_INFO;

// Draws a text watermark into a width x height buffer of 4 bytes per pixel
// (blue, green, red, alpha premultiplied; first row on top), compositing over
// what it holds. Called on an engine thread; must touch no caller state.
typedef void (*DrawTextCallback)(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param);

#ifdef __cplusplus
}  // extern "C"

// The records are wire formats shared with the player: pin every byte.
static_assert(sizeof(RECT) == 16, "RECT is 16 bytes");
static_assert(offsetof(RECT, left) == 0 && offsetof(RECT, top) == 4 && offsetof(RECT, right) == 8
                  && offsetof(RECT, bottom) == 12,
              "RECT layout");

static_assert(sizeof(IMAGE_WATERMARK_PARAM) == 296, "IMAGE_WATERMARK_PARAM is 296 bytes");
static_assert(offsetof(IMAGE_WATERMARK_PARAM, path) == 0, "IMAGE_WATERMARK_PARAM.path");
static_assert(offsetof(IMAGE_WATERMARK_PARAM, rect) == 260, "IMAGE_WATERMARK_PARAM.rect");
static_assert(offsetof(IMAGE_WATERMARK_PARAM, transparence) == 276, "IMAGE_WATERMARK_PARAM.transparence");
static_assert(offsetof(IMAGE_WATERMARK_PARAM, start_time) == 280, "IMAGE_WATERMARK_PARAM.start_time");
static_assert(offsetof(IMAGE_WATERMARK_PARAM, end_time) == 288, "IMAGE_WATERMARK_PARAM.end_time");

static_assert(sizeof(TEXT_WATERMARK_PARAM) == 824, "TEXT_WATERMARK_PARAM is 824 bytes");
static_assert(offsetof(TEXT_WATERMARK_PARAM, text) == 0, "TEXT_WATERMARK_PARAM.text");
static_assert(offsetof(TEXT_WATERMARK_PARAM, rect) == 260, "TEXT_WATERMARK_PARAM.rect");
static_assert(offsetof(TEXT_WATERMARK_PARAM, szFontFile) == 276, "TEXT_WATERMARK_PARAM.szFontFile");
static_assert(offsetof(TEXT_WATERMARK_PARAM, szFontName) == 536, "TEXT_WATERMARK_PARAM.szFontName");
static_assert(offsetof(TEXT_WATERMARK_PARAM, fontsize) == 796, "TEXT_WATERMARK_PARAM.fontsize");
static_assert(offsetof(TEXT_WATERMARK_PARAM, fontclr) == 800, "TEXT_WATERMARK_PARAM.fontclr");
static_assert(offsetof(TEXT_WATERMARK_PARAM, transparence) == 804, "TEXT_WATERMARK_PARAM.transparence");
static_assert(offsetof(TEXT_WATERMARK_PARAM, start_time) == 808, "TEXT_WATERMARK_PARAM.start_time");
static_assert(offsetof(TEXT_WATERMARK_PARAM, end_time) == 816, "TEXT_WATERMARK_PARAM.end_time");

static_assert(sizeof(SUBTITLE_PARAM) == 800, "SUBTITLE_PARAM is 800 bytes");
static_assert(offsetof(SUBTITLE_PARAM, subtitle_path) == 0, "SUBTITLE_PARAM.subtitle_path");
static_assert(offsetof(SUBTITLE_PARAM, position) == 260, "SUBTITLE_PARAM.position");
static_assert(offsetof(SUBTITLE_PARAM, font_path) == 264, "SUBTITLE_PARAM.font_path");
static_assert(offsetof(SUBTITLE_PARAM, reserved) == 524, "SUBTITLE_PARAM.reserved");
static_assert(offsetof(SUBTITLE_PARAM, font_size) == 784, "SUBTITLE_PARAM.font_size");
static_assert(offsetof(SUBTITLE_PARAM, shadow) == 788, "SUBTITLE_PARAM.shadow");
static_assert(offsetof(SUBTITLE_PARAM, color) == 792, "SUBTITLE_PARAM.color");
static_assert(offsetof(SUBTITLE_PARAM, shadow_color) == 796, "SUBTITLE_PARAM.shadow_color");

static_assert(sizeof(VIDEO_STREAM_INFO) == 624, "VIDEO_STREAM_INFO is 624 bytes");
static_assert(offsetof(VIDEO_STREAM_INFO, exist) == 0, "VIDEO_STREAM_INFO.exist");
static_assert(offsetof(VIDEO_STREAM_INFO, index) == 4, "VIDEO_STREAM_INFO.index");
static_assert(offsetof(VIDEO_STREAM_INFO, codec_name) == 8, "VIDEO_STREAM_INFO.codec_name");
static_assert(offsetof(VIDEO_STREAM_INFO, codec_tag) == 72, "VIDEO_STREAM_INFO.codec_tag");
static_assert(offsetof(VIDEO_STREAM_INFO, width) == 136, "VIDEO_STREAM_INFO.width");
static_assert(offsetof(VIDEO_STREAM_INFO, height) == 140, "VIDEO_STREAM_INFO.height");
static_assert(offsetof(VIDEO_STREAM_INFO, fps) == 144, "VIDEO_STREAM_INFO.fps");
static_assert(offsetof(VIDEO_STREAM_INFO, bitrate) == 152, "VIDEO_STREAM_INFO.bitrate");
static_assert(offsetof(VIDEO_STREAM_INFO, aspect) == 160, "VIDEO_STREAM_INFO.aspect");
static_assert(offsetof(VIDEO_STREAM_INFO, angle) == 168, "VIDEO_STREAM_INFO.angle");
static_assert(offsetof(VIDEO_STREAM_INFO, lang_text) == 172, "VIDEO_STREAM_INFO.lang_text");
static_assert(offsetof(VIDEO_STREAM_INFO, title_text) == 300, "VIDEO_STREAM_INFO.title_text");
static_assert(offsetof(VIDEO_STREAM_INFO, aspect_text) == 556, "VIDEO_STREAM_INFO.aspect_text");

static_assert(sizeof(AUDIO_STREAM_INFO) == 600, "AUDIO_STREAM_INFO is 600 bytes");
static_assert(offsetof(AUDIO_STREAM_INFO, exist) == 0, "AUDIO_STREAM_INFO.exist");
static_assert(offsetof(AUDIO_STREAM_INFO, index) == 4, "AUDIO_STREAM_INFO.index");
static_assert(offsetof(AUDIO_STREAM_INFO, codec_name) == 8, "AUDIO_STREAM_INFO.codec_name");
static_assert(offsetof(AUDIO_STREAM_INFO, sample_rate) == 136, "AUDIO_STREAM_INFO.sample_rate");
static_assert(offsetof(AUDIO_STREAM_INFO, channels) == 140, "AUDIO_STREAM_INFO.channels");
static_assert(offsetof(AUDIO_STREAM_INFO, bitrate) == 144, "AUDIO_STREAM_INFO.bitrate");
static_assert(offsetof(AUDIO_STREAM_INFO, sample_fmt) == 148, "AUDIO_STREAM_INFO.sample_fmt");
static_assert(offsetof(AUDIO_STREAM_INFO, lang_text) == 152, "AUDIO_STREAM_INFO.lang_text");
static_assert(offsetof(AUDIO_STREAM_INFO, title_text) == 280, "AUDIO_STREAM_INFO.title_text");
static_assert(offsetof(AUDIO_STREAM_INFO, aspect_text) == 536, "AUDIO_STREAM_INFO.aspect_text");
#endif
