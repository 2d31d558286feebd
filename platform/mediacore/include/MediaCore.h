#pragma once
// libMediaCore: the converter's media engine, reached by the app only through
// this C interface. The records below are fixed layouts shared with the movie
// player.
//
// Conventions of every call:
// - A null handle is answered with failure and nothing else happens.
// - Paths and texts are NUL-terminated UTF-8, borrowed for the call only: the
//   engine copies what it keeps.
// - Times are signed 64-bit microseconds from the start of the input.
// - A job (conversion or join) is set up, started and closed on one thread.
//   While its Start call blocks on a worker thread, GetProgress and Stop of the
//   same handle may be called from any other thread; nothing else may.
// - A setting the engine cannot honour is refused by its setter and also
//   remembered, so that Start fails instead of writing something else.
// - Start writes to a hidden part file beside the output and renames it on
//   success; on failure or stop nothing is left behind. An existing file is
//   never replaced: when another writer took the output's name meanwhile,
//   the output gets the next free name ("a.mp4", "a(2).mp4", "a(3).mp4").
//   A part file's name tells which process writes it, so that those of a
//   process that was killed can be found later (MediaRemoveStalePartFiles).
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MEDIACORE_API __attribute__((visibility("default")))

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

// Opaque handles. Each is owned by whoever received it until its Close call.
typedef struct MediaFile* MediaFileHandle;
typedef struct MediaConvertJob* MediaConvertHandle;
typedef struct MediaJoinJob* MediaJoinHandle;

// Draws a text watermark into a width x height buffer of 4 bytes per pixel
// (blue, green, red, alpha premultiplied; first row on top), compositing over
// what it holds. Called on an engine thread; must touch no caller state.
typedef void (*DrawTextCallback)(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param);

// Results of the Start calls besides success.
#define MEDIACORE_FAILED (-1)
#define MEDIACORE_STOPPED (-2)

// Why a job failed (its first refused setting, or what ended its Start).
#define MEDIACORE_REASON_NONE 0               // nothing failed
#define MEDIACORE_REASON_DISK_FULL 1          // no room left where the output is written
#define MEDIACORE_REASON_OUTPUT_FOLDER 2      // the output folder is gone or takes no file
#define MEDIACORE_REASON_INPUT_MISSING 3      // an input file is no longer there
#define MEDIACORE_REASON_INPUT_UNREADABLE 4   // an input file may not or cannot be read
#define MEDIACORE_REASON_INPUT_DAMAGED 5      // an input is damaged or not media
#define MEDIACORE_REASON_TARGET_SETTINGS 6    // a target setting cannot be made (codec, size, rates, container)
#define MEDIACORE_REASON_EDITS 7              // an edit cannot be applied (subtitle, watermark, crop, cut, turn)
#define MEDIACORE_REASON_CLIPS_DIFFER 8       // clips that cannot be joined without converting them again
#define MEDIACORE_REASON_OTHER 9

// ---- Probe ---------------------------------------------------------------
// Opens and probes a media file; null when it cannot be read as media.
MEDIACORE_API MediaFileHandle MediaOpen(const char* path);
// Fills the two records (the caller zero-fills them first). Returns the
// number of streams described (1 or 2), or below 0 on failure.
MEDIACORE_API int32_t MediaGetInfo(MediaFileHandle m, AUDIO_STREAM_INFO* audio, VIDEO_STREAM_INFO* video);
// The file's duration in microseconds; 0 when unknown, below 0 on failure.
MEDIACORE_API int64_t MediaGetDuration(MediaFileHandle m);
// Writes the picture at `time` (microseconds; 0 = the first picture) as shown,
// scaled to width x height, into `pixels` (width * height * 4 bytes: blue,
// green, red, alpha premultiplied). `flags` is reserved and must be 0.
// Returns 0 on success, below 0 on failure (the buffer is then cleared).
MEDIACORE_API int32_t MediaSnapshot(MediaFileHandle m, int64_t time, int32_t width, int32_t height, uint8_t* pixels,
                                    int32_t flags);
// Releases the handle. Returns 1, or below 0 for a null handle.
MEDIACORE_API int32_t MediaClose(MediaFileHandle m);
// Removes from `folder` the part files that jobs of processes no longer
// running left behind (a process killed while it converted), and nothing
// else: not a part file of a running process, nor any other file. Returns
// how many were removed, or below 0 when the folder cannot be read.
MEDIACORE_API int32_t MediaRemoveStalePartFiles(const char* folder);
// Whether `path` opens as a text subtitle file that a conversion (and the
// player) can burn into the picture: 1 when it does, below 0 when not.
MEDIACORE_API int32_t MediaProbeSubtitle(const char* path);

// ---- Conversion job ------------------------------------------------------
// Setters return 1 when the value is taken and below 0 when it is refused
// (which also makes Start fail). A setting never given keeps the input's
// value where the output container can hold it, else the container's usual
// codec. An output container that holds no video drops the video stream.
MEDIACORE_API MediaConvertHandle apiMediaConvertCreate(void);
MEDIACORE_API int32_t apiMediaConvertSetInputMedia(MediaConvertHandle h, const char* path);
// An encoder name ("libx264") or a codec name ("h264").
MEDIACORE_API int32_t apiMediaConvertSetVcodec(MediaConvertHandle h, const char* name);
// The output picture size; odd values are made even.
MEDIACORE_API int32_t apiMediaConvertSetVideoFrameSize(MediaConvertHandle h, int32_t width, int32_t height);
MEDIACORE_API int32_t apiMediaConvertSetVideoBitrate(MediaConvertHandle h, int32_t kbps);
MEDIACORE_API int32_t apiMediaConvertSetVideoFps(MediaConvertHandle h, double fps);
MEDIACORE_API int32_t apiMediaConvertSetAcodec(MediaConvertHandle h, const char* name);
MEDIACORE_API int32_t apiMediaConvertSetAudioBitrate(MediaConvertHandle h, int32_t kbps);
// Either value may be 0 to keep the input's.
MEDIACORE_API int32_t apiMediaConvertSetAudioEncodeContext(MediaConvertHandle h, int32_t channels, int32_t sampleRate);
// Refused when the subtitle or font file cannot be read.
MEDIACORE_API int32_t apiMediaConvertSetSubtitle(MediaConvertHandle h, SUBTITLE_PARAM param);
// Effects apply in call order; the ids are those of the effect lists in
// Brisvale.bundle/Effects. 0 and unknown ids change nothing.
MEDIACORE_API int32_t apiMediaConvertAddImageEffect(MediaConvertHandle h, int32_t effectId);
// Brightness -255..255, contrast and saturation -100..100; 0 changes nothing.
MEDIACORE_API int32_t apiMediaConvertAdjustBCS(MediaConvertHandle h, int32_t brightness, int32_t contrast,
                                               int32_t saturation);
// Only [start, stop) is output; a stop past the end means the end.
MEDIACORE_API int32_t apiMediaConvertSetCutTime(MediaConvertHandle h, int64_t start, int64_t stop);
// Pixels cut from each edge of the picture as turned (stream rotation, flips
// and the user's rotation applied); Start fails when less than 2 x 2 is left.
MEDIACORE_API int32_t apiMediaConvertSetCropSize(MediaConvertHandle h, RECT margins);
// Mirroring of the upright picture, before the user's rotation.
MEDIACORE_API int32_t apiMediaConvertHFlipStatus(MediaConvertHandle h, int32_t on);
MEDIACORE_API int32_t apiMediaConvertVFlipStatus(MediaConvertHandle h, int32_t on);
// The user's rotation plus the stream's own, in degrees, any multiple of 90
// (360, -90 and 450 included); the stream's part is taken off.
MEDIACORE_API int32_t apiMediaConvertSetRotateAngle(MediaConvertHandle h, int32_t degrees);
// Watermark rectangles are pixels of the picture as turned, before the crop.
// Refused when the image cannot be read, the rectangle is empty, the
// transparency lies outside 0..100 or the span ends before it starts.
MEDIACORE_API int32_t apiMediaConvertAddImageWatermask(MediaConvertHandle h, IMAGE_WATERMARK_PARAM param);
// Process-wide; taken by every later text watermark. Start calls it once per
// text watermark with a transparent buffer of the turned picture's size.
// Returns 1.
MEDIACORE_API int32_t apiMediaConvertSetDrawTextCallback(DrawTextCallback callback);
MEDIACORE_API int32_t apiMediaConvertAddTextWatermask(MediaConvertHandle h, TEXT_WATERMARK_PARAM param);
// The file to write; its extension names the container. Refused when the
// folder does not exist, the extension names no container or a file is there.
MEDIACORE_API int32_t apiMediaConvertSetOutputPath(MediaConvertHandle h, const char* path);
// Blocks until the job ends: 1 done, MEDIACORE_STOPPED, or MEDIACORE_FAILED.
MEDIACORE_API int32_t apiMediaConvertStart(MediaConvertHandle h);
// 0 to 100, never decreasing; below 0 for a null handle.
MEDIACORE_API int32_t apiMediaConvertGetProgress(MediaConvertHandle h);
// Makes a running Start return within half a second (a Start called later
// returns at once). Returns 1, or below 0 for a null handle.
MEDIACORE_API int32_t apiMediaConvertStop(MediaConvertHandle h);
// Releases the job (stopping and waiting for a Start still running).
// Returns 1, or below 0 for a null handle.
MEDIACORE_API int32_t apiMediaConvertClose(MediaConvertHandle h);
// What the job did, asked once its Start has returned (or after a refused
// setter) on a thread that knows it has: the file written by a Start that
// succeeded ("" otherwise), and why the job failed (a MEDIACORE_REASON_*;
// `detail`, when not null, receives a short English text for the log).
// Texts belong to the job: valid until its next Start or its Close. Null
// and MEDIACORE_FAILED for a null handle.
MEDIACORE_API const char* apiMediaConvertGetOutputFile(MediaConvertHandle h);
MEDIACORE_API int32_t apiMediaConvertGetFailure(MediaConvertHandle h, const char** detail);

// ---- Join job ------------------------------------------------------------
// Concatenates clips in call order without re-encoding. Every clip must hold
// the same streams with the same codec, size, sample rate, channel layout and
// codec set-up; Start fails otherwise.
MEDIACORE_API MediaJoinHandle apiMediaJoinCreate(void);
// Returns 1 when taken, below 0 when refused (as for conversion outputs).
MEDIACORE_API int32_t apiMediaJoinSetOutputPath(MediaJoinHandle j, const char* path);
// Adds a whole clip; `start` and `end` must be 0. Returns the clip's number
// from 1, or 0 when the clip is refused (unreadable, no audio or video).
MEDIACORE_API intptr_t apiMediaJoinAddMediaClip(MediaJoinHandle j, const char* path, int64_t start, int64_t end);
// The expected picture size; with stream copy the clips keep their own.
MEDIACORE_API int32_t apiMediaJoinSetVideoFrameSize(MediaJoinHandle j, int32_t width, int32_t height);
// Only "copy" is supported; anything else is refused with a result below 0.
MEDIACORE_API int32_t apiMediaJoinSetAudioCodec(MediaJoinHandle j, const char* name);
MEDIACORE_API int32_t apiMediaJoinSetVideoCodec(MediaJoinHandle j, const char* name);
// Blocks until the job ends: 0 done, MEDIACORE_STOPPED, or MEDIACORE_FAILED.
MEDIACORE_API int32_t apiMediaJoinStart(MediaJoinHandle j);
// 0 to 100, never decreasing; below 0 for a null handle.
MEDIACORE_API double apiMediaJoinGetProgress(MediaJoinHandle j);
MEDIACORE_API int32_t apiMediaJoinStop(MediaJoinHandle j);
MEDIACORE_API int32_t apiMediaJoinClose(MediaJoinHandle j);
// As for conversion jobs.
MEDIACORE_API const char* apiMediaJoinGetOutputFile(MediaJoinHandle j);
MEDIACORE_API int32_t apiMediaJoinGetFailure(MediaJoinHandle j, const char** detail);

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

static_assert(sizeof(MediaFileHandle) == sizeof(void*) && sizeof(intptr_t) == sizeof(void*),
              "handles and clip results are pointer-sized");
#endif
