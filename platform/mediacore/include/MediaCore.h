#pragma once
// libMediaCore: the converter's media engine, reached by the app only through
// this C interface. Its records (MediaRecords.h) are fixed layouts shared
// with the movie player.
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
#include "MediaRecords.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MEDIACORE_API __attribute__((visibility("default")))

// Opaque handles. Each is owned by whoever received it until its Close call.
typedef struct MediaFile* MediaFileHandle;
typedef struct MediaConvertJob* MediaConvertHandle;
typedef struct MediaJoinJob* MediaJoinHandle;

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
#define MEDIACORE_REASON_NO_SOUND 10          // the target holds only sound, and the input has none
#define MEDIACORE_REASON_CHANNELS 11          // the input's channels have no places to mix them into the target's
#define MEDIACORE_REASON_OUTPUT_TAKEN 12      // a file, folder or link already has the output's name
#define MEDIACORE_REASON_PATH_TOO_LONG 13     // a path or a name is longer than the system allows
#define MEDIACORE_REASON_FRAME_SIZE 14        // the picture is too large for the target to hold

// What keeps a clip from being joined to the first clip by copying, when a
// join fails for MEDIACORE_REASON_CLIPS_DIFFER; the values, as text that
// needs no translation, are given as shown after each.
#define MEDIACORE_DIFFER_NONE 0
#define MEDIACORE_DIFFER_STREAMS 1       // the kinds of streams: "video+audio", "video" or "audio"
#define MEDIACORE_DIFFER_CODEC 2         // the codec: "h264", "aac"
#define MEDIACORE_DIFFER_FRAME_SIZE 3    // "1280x720"
#define MEDIACORE_DIFFER_PIXEL_FORMAT 4  // how pictures are stored: "yuv420p"
#define MEDIACORE_DIFFER_FRAME_RATE 5    // frames per second: "25", "29.97"
#define MEDIACORE_DIFFER_SAMPLE_RATE 6   // samples per second: "44100"
#define MEDIACORE_DIFFER_CHANNELS 7      // "2"; the layouts ("stereo") when the counts match
#define MEDIACORE_DIFFER_TURN 8          // clockwise degrees that show the picture upright: "90"
#define MEDIACORE_DIFFER_SET_UP 9        // other encoder settings: profile and level ("High@L3.1"),
                                         // a sound's bits per sample ("24-bit"), or "" when those match
#define MEDIACORE_DIFFER_COLOUR 10       // what the numbers of a picture mean, by the first tag
                                         // that differs: matrix, primaries, transfer ("bt709"),
                                         // range ("tv", "pc"); where the chroma samples sit is
                                         // none: a join tells the first clip's for all
#define MEDIACORE_DIFFER_SHAPE 11        // the shape pictures of one frame size are shown in: "16:9"

#define MEDIACORE_DIFFERENCE_FIELD 32

typedef struct MEDIA_CLIP_DIFFERENCE {
    int32_t what;   // a MEDIACORE_DIFFER_*
    int32_t clip;   // the clip that differs from the first, numbered as AddMediaClip answered
    int32_t sound;  // 1 when it lies in the sound, 0 in the picture or the clip as a whole
    char first[MEDIACORE_DIFFERENCE_FIELD];  // the first clip's value, NUL-terminated
    char other[MEDIACORE_DIFFERENCE_FIELD];  // the differing clip's value
} MEDIA_CLIP_DIFFERENCE;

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
// Removes a part file that a job of this process kept whole
// (apiMediaConvertKeepOutputAsPartFile) and lets go of it. Returns 1, or
// below 0 when `path` is no such file (nothing is touched then).
MEDIACORE_API int32_t MediaRemovePartFile(const char* path);
// Whether `path` opens as a text subtitle file that a conversion (and the
// player) can burn into the picture: 1 when it does, below 0 when not.
MEDIACORE_API int32_t MediaProbeSubtitle(const char* path);
// Whether a conversion to a file named with `extension` (UTF-8, without the
// dot) writes a video's picture: 1 when it does, 0 when the format holds
// sound only (mp3, m4a, wav, ...: the picture is left out), below 0 when the
// engine writes no such format.
MEDIACORE_API int32_t MediaOutputHoldsVideo(const char* extension);
// Whether an output whose name ends in "." + `extension` can be written: 1
// when the extension names a container that writes the whole output into
// that one file; below 0 when it names none, or one that writes files of its
// own beside it (a playlist and its segments, an image sequence), which the
// Set*OutputPath calls refuse.
MEDIACORE_API int32_t MediaProbeOutputExtension(const char* extension);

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
// Refused when the image cannot be read or its first picture does not decode
// to one of at most MEDIACORE_MAX_FRAME_SIDE a side, the rectangle is empty,
// the transparency lies outside 0..100 or the span ends before it starts.
MEDIACORE_API int32_t apiMediaConvertAddImageWatermask(MediaConvertHandle h, IMAGE_WATERMARK_PARAM param);
// Process-wide; taken by every later text watermark. Start calls it once per
// text watermark with a transparent buffer of the turned picture's size.
// Returns 1.
MEDIACORE_API int32_t apiMediaConvertSetDrawTextCallback(DrawTextCallback callback);
MEDIACORE_API int32_t apiMediaConvertAddTextWatermask(MediaConvertHandle h, TEXT_WATERMARK_PARAM param);
// The file to write; its extension names the container. Refused when the
// folder does not exist, a file is there, or the extension names no
// container or one that writes files beside the output (see
// MediaProbeOutputExtension).
MEDIACORE_API int32_t apiMediaConvertSetOutputPath(MediaConvertHandle h, const char* path);
// With `keep` not 0, the output, once whole, stays the hidden part file it
// was written as, held by this process until MediaRemovePartFile (or the
// process's end; after that MediaRemoveStalePartFiles takes it): for a file
// that is only a step towards another, such as a part a join copies, so
// that a process killed meanwhile leaves nothing that looks finished. The
// output file a Start that succeeded tells is then that part file.
MEDIACORE_API int32_t apiMediaConvertKeepOutputAsPartFile(MediaConvertHandle h, int32_t keep);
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
// codec set-up; Start fails otherwise, and GetDifferences tells all that differs.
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
// What made Start refuse the clips, asked as GetFailure is: 1 with
// `difference` filled with the first difference, 0 (and
// MEDIACORE_DIFFER_NONE) when Start refused no clip for what it holds,
// below 0 for a null handle or record.
MEDIACORE_API int32_t apiMediaJoinGetDifference(MediaJoinHandle j, MEDIA_CLIP_DIFFERENCE* difference);
// Every difference that made Start refuse the clips, each later clip's
// against the first in clip order, asked as GetFailure is: copies the
// first `count` into `differences` (null when `count` is 0) and returns
// how many there are (0 when Start refused no clip for what it holds);
// below 0 for a null handle or record.
MEDIACORE_API int32_t apiMediaJoinGetDifferences(MediaJoinHandle j, MEDIA_CLIP_DIFFERENCE* differences,
                                                 int32_t count);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(MediaFileHandle) == sizeof(void*) && sizeof(intptr_t) == sizeof(void*),
              "handles and clip results are pointer-sized");
static_assert(sizeof(MEDIA_CLIP_DIFFERENCE) == 76, "MEDIA_CLIP_DIFFERENCE is 76 bytes");
static_assert(offsetof(MEDIA_CLIP_DIFFERENCE, what) == 0 && offsetof(MEDIA_CLIP_DIFFERENCE, clip) == 4
                  && offsetof(MEDIA_CLIP_DIFFERENCE, sound) == 8 && offsetof(MEDIA_CLIP_DIFFERENCE, first) == 12
                  && offsetof(MEDIA_CLIP_DIFFERENCE, other) == 44,
              "MEDIA_CLIP_DIFFERENCE layout");
#endif
