#pragma once
// Media files for tests, made with the `ffmpeg` command from lavfi sources
// and cached in one folder per build (<build>/test-fixtures), so that the many
// test processes of a run make each file once. Also a small ffprobe reader:
// results are checked with ffprobe, never with our own reader alone.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace fixtures {

// How to make one file: the ffmpeg arguments between the global options and
// the output path. The name and a hash of the arguments name the cached file,
// so a changed recipe makes a new file.
struct MediaRecipe {
    QString name;
    QString extension;
    QStringList arguments;
};

// <folder of the test executable>/test-fixtures, created on first use.
QString fixtureFolder();

// The path of the recipe's file, made on first use by any process of this
// build (others wait on a lock file). Empty when ffmpeg failed.
QString mediaFixture(const MediaRecipe& recipe);

// Runs `ffmpeg -nostdin -v error -y <arguments>`; true on exit status 0.
// `errors` receives what it printed, `out` what it wrote to its standard
// output ("-" as the output).
bool runFfmpeg(const QStringList& arguments, QString* errors = nullptr, QByteArray* out = nullptr);

// Decodes every stream of `path` with the ffmpeg command; true when that
// succeeds without a single error message.
bool decodesCleanly(const QString& path, QString* errors = nullptr);

// Every picture of a file's first video stream, decoded by the ffmpeg command
// into raw 8-bit pixels: "rgb24" (3 bytes a pixel), "gray" (1), "yuv444p"
// (three planes) or "yuv420p" (three planes, the chroma ones quartered).
struct DecodedPictures {
    int width = 0;
    int height = 0;
    QString pixelFormat;
    QList<QByteArray> frames;
    // An rgb24 pixel as {red, green, blue}.
    std::array<int, 3> rgb(int frame, int x, int y) const;
};

// Empty frames when decoding fails. `filter`, when given, runs before the
// pixels are converted (for example "setparams=colorspace=bt709" to read an
// untagged file as a player does).
DecodedPictures decodePictures(const QString& path, const QString& pixelFormat = QStringLiteral("rgb24"),
                               const QString& filter = {});

// How much of `path` the commands decode: the pictures of its first video
// stream (ffprobe counting decoded frames) and the seconds of sound of its
// first audio stream (the ffmpeg command's samples); -1 for a stream that
// is not there or does not decode.
struct DecodedLength {
    int pictures = -1;
    double soundSeconds = -1;
};
DecodedLength decodedLength(const QString& path);

// Ready-made fixtures, a few seconds and small frame sizes each.
QString h264AacMp4();      // 320x240 25 fps H.264, stereo AAC 44.1 kHz, 3 s
QString hevcMkv();         // 320x240 25 fps HEVC, AAC, 2 s
QString vp9OpusWebm();     // 320x240 25 fps VP9, Opus 48 kHz, 2 s
QString mpeg4Mp3Avi();     // 320x240 25 fps MPEG-4 part 2, MP3, 2 s
QString rotatedMp4();      // h264AacMp4 with rotation metadata: shown 240x320 (turned 90 clockwise)
QString oddSizeMp4();      // 321x241 H.264 4:4:4, no audio, 1 s
QString audioWithCover();  // MP3 with a PNG cover picture, 3 s
QString surroundAc3Mkv();  // 320x240 H.264 with a 5.1 AC-3 track, 2 s
QString ac3Audio();        // stereo AC-3 sound alone, 1 s (.ac3)
// One second of a sine at `frequency` Hz as lavfi's sine source makes it
// (mono, 44.1 kHz), in a file of `extension` coded by the ffmpeg command's
// options `codec` (the container's own codec when none: 16-bit PCM in a WAV).
QString sine(int frequency, const QString& extension = QStringLiteral("wav"), const QStringList& codec = {});
// 640x360 25 fps H.264 (x264's fastest set-up) with stereo AAC, 1 s, its
// chroma samples told as sited `siting` ("center" as MPEG-1 sites them,
// "topleft" as DV and camera MPEG-2, "left" as most others).
QString sitedChromaMp4(const QString& siting);
// A TV recording in small: a moving pattern coded as interlaced MPEG-2, top
// field first, 320x240 at 25 pictures (50 fields) a second, MP2 tone, in
// MPEG-TS; 2 s, a key picture every 10.
QString interlacedTs();

// Colour bars as a camera or a TV channel codes them, 5 pictures at 25 fps in
// lossless H.264 (MP4): HD bars (1280x720, coded with the bt709 matrix) and
// SD bars (640x360, bt601), tagged with their colour or untagged; HD bars in
// full range (yuvj420p, tagged so); SD bars in full-range MJPEG (AVI).
QString hdBarsMp4(bool tagged);
QString sdBarsMp4(bool tagged);
QString hdFullRangeBarsMp4();
QString sdMjpegBarsAvi();
// HD bars coded and tagged with the bt601 matrix, as some cameras write HD.
QString hdBarsBt601Mp4();
// 0.4 s of the moving test pattern at `size` ("720x576"), its pixels `sar`
// ("64/45") wide, written by `codec` (ffmpeg's options) into a file of
// `extension`; anamorphicMpeg2 in MPEG-2 (.mpg).
QString anamorphic(const QString& extension, const QString& size, const QString& sar, const QStringList& codec);
QString anamorphicMpeg2(const QString& size, const QString& sar);
// HD bars in HDR as a phone records them, small: 1280x720 HEVC 10-bit, bt2020
// primaries and matrix, PQ transfer (the bars' white at 100 nits), with its
// mastering display (1000 nits peak) and light levels (MaxCLL 1000, MaxFALL
// 400); 5 pictures at 25 fps.
QString hdrBarsMp4();
// What a screen shows of an HDR file as the ffmpeg command maps its tones
// to bt709 SDR (zscale and tonemap, Hable's curve, its peak of 1000 nits): the
// filter for decodePictures.
QString hdrToSdrFilter();

// Pictures for the picture pipeline, stored losslessly, no audio, 25 fps.
QString quadrantsMkv();  // 64x48 FFV1: red top left, green top right, blue bottom left, white bottom right; 0.2 s
QString rotatedQuadrantsMp4();               // the same in lossless H.264 turned 90 clockwise for showing (shown 48x64)
QString texturedMkv();                       // 64x48 FFV1 test pattern, 0.2 s
QString texturedMkv(int width, int height);  // the same pattern at another size, one picture
QString greyMkv();                           // 160x120 FFV1 mid grey (128), 0.6 s: frames at 0.00, 0.04, ... 0.56 s
QString magentaPng();                        // 8x8 opaque magenta picture

// 160x120 25 fps H.264 (lossless) with a stereo AAC tone, 10 s: every picture
// of second s (0-9) is grey of level 20 + 20 s, a key picture starts each
// second. greySecondOf tells the second from a decoded grey level.
QString greySecondsMp4();
int greySecondOf(int luma);
// The second of greySecondsMp4 each picture of `path` shows, in order, by
// its centre's luma as stored (decoded by the ffmpeg command).
QList<int> greySecondsShown(const QString& path);

// How the ffmpeg command's idet filter judges the pictures of the first
// video stream of `path` (its multi-frame detection, which weighs each
// picture with those before it); all -1 when it could not tell.
struct FieldDetection {
    int interlaced = -1;  // top or bottom field first
    int progressive = -1;
    int undetermined = -1;
};
FieldDetection detectFields(const QString& path);

// The chroma siting each decoded picture of the first video stream of
// `path` tells, as ffprobe reads them, counted by siting: "center: 75,
// left: 25".
QString chromaSitingsShown(const QString& path);

// What the ffmpeg command's cropdetect proposes after the last picture of
// the first video stream of `path`, to the pixel pair: "w:h:x:y" (the whole
// frame, "720:576:0:0", when it finds no black bars); empty when it fails.
QString detectedCrop(const QString& path);

// `size` bytes of noise, the same for the same seed: a file that is no media
// and no text.
QByteArray noise(int size, unsigned seed = 11);

}  // namespace fixtures

// What ffprobe says about a file.
struct ProbedStream {
    QString codecType;  // "video", "audio", ...
    QString codecName;
    int width = 0;
    int height = 0;
    double frameRate = 0;  // r_frame_rate
    int channels = 0;
    int sampleRate = 0;
    double duration = 0;  // seconds; 0 when not reported
    qint64 bitRate = 0;
    qint64 packets = -1;  // with countPackets only
    int rotation = 0;     // the display matrix's rotation as ffprobe prints it
    bool attachedPicture = false;
    QJsonObject raw;
};

struct ProbedMedia {
    bool ok = false;
    double duration = 0;  // format duration, seconds
    QList<ProbedStream> streams;
    QJsonObject raw;
    // The first stream of that type that is not a cover picture, or null.
    const ProbedStream* video() const;
    const ProbedStream* audio() const;
};

// Runs ffprobe on `path` (with -count_packets when asked).
ProbedMedia ffprobe(const QString& path, bool countPackets = false);
