/*
 * Makes test media with the ffmpeg command and inspects it with ffmpeg and ffprobe. mediaFixture
 * is the core: it hashes a recipe's arguments into a file name in a folder beside the test binary,
 * builds the file once under a lock and a temporary name, and later calls reuse it. The named
 * makers only assemble arguments, and some feed one fixture's path into another's recipe. The
 * inspection helpers run the tools through runTool and parse the results: ffprobe's JSON into
 * ProbedMedia, raw decoded frames into DecodedPictures, and idet, cropdetect and frame listings
 * into counts or strings.
 */
#include "common/MediaFixtures.h"

#include <cmath>
#include <random>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

namespace fixtures {

namespace {

// Two minutes. It limits each tool run, and it is also how long mediaFixture waits for another
// process's lock; ffprobe() repeats the number.
constexpr int kToolTimeoutMs = 120000;

QString executableFolder()
{
    // applicationDirPath needs a QCoreApplication. Without one, the folder comes from the
    // /proc/self/exe link, which Linux provides.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

// Runs the program to completion and returns true only on a normal exit with code 0. Standard
// output goes to `out` and standard error to `errors` when they are given. Both are read only
// after the process ends, so all output is held in memory; a raw video decode can be large.
bool runTool(const QString& program, const QStringList& arguments, QByteArray* out, QString* errors)
{
    QProcess process;
    process.start(program, arguments);
    // Closing stdin means a tool that reads its input sees the end at once instead of waiting
    // until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        // After kill, waiting again lets the child actually end before the QProcess is destroyed.
        process.waitForFinished();
        if (errors)
            *errors = program + QStringLiteral(" did not finish");
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    const QString text = QString::fromUtf8(process.readAllStandardError());
    if (errors)
        *errors = text;
    // After a crash the exit code means nothing, so the exit status is checked too.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A lavfi picture source of w x h, 25 fps, `seconds` long.
QStringList picture(int width, int height, double seconds)
{
    // QString::arg formats the double briefly: 0.2 becomes "0.2" and 3 becomes "3", so
    // whole-second recipes keep short arguments and a stable hash.
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=s=%1x%2:r=25:d=%3").arg(width).arg(height).arg(seconds)};
}

// A lavfi tone of `seconds` at `rate` Hz.
QStringList tone(double seconds, int rate)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(rate).arg(seconds)};
}

}  // namespace

QString fixtureFolder()
{
    const QString folder = executableFolder() + QStringLiteral("/test-fixtures");
    // mkpath also succeeds when the folder already exists, so calling this again is harmless.
    QDir().mkpath(folder);
    return folder;
}

bool runFfmpeg(const QStringList& arguments, QString* errors, QByteArray* out)
{
    // -nostdin keeps ffmpeg from reading the terminal, and -v error limits stderr to real errors.
    // -y overwrites an output that is already there, such as a .part file left by a killed run.
    // The parameter order differs from runTool: errors comes before out.
    return runTool(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")}
            + arguments,
        out, errors);
}

bool decodesCleanly(const QString& path, QString* errors)
{
    QString text;
    // Decodes every stream to the null muxer, so all packets pass through the decoders.
    const bool ok =
        runTool(QStringLiteral("ffmpeg"),
                {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                 QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")},
                nullptr, &text);
    if (errors)
        *errors = text;
    // The check needs both: ffmpeg can exit with code 0 after logging corrupt data, so any
    // error-level text counts as unclean. Trimming keeps a lone newline from counting.
    return ok && text.trimmed().isEmpty();
}

std::array<int, 3> DecodedPictures::rgb(int frame, int x, int y) const
{
    // Assumes packed three-byte pixels, as rgb24 gives. For a 320-wide picture, pixel (10, 2)
    // starts at (2*320+10)*3 = 1950. Frame, x and y must lie inside the decoded pictures.
    const auto* p = reinterpret_cast<const uint8_t*>(frames.at(frame).constData()) + (size_t(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
}

// Frames are cut from one raw stream using the probed width and height. A filter must therefore
// keep the picture's size, or frames would be cut across picture boundaries.
DecodedPictures decodePictures(const QString& path, const QString& pixelFormat, const QString& filter)
{
    DecodedPictures pictures;
    pictures.pixelFormat = pixelFormat;
    const ProbedMedia probed = ffprobe(path);
    if (!probed.ok || !probed.video())
        return pictures;
    const qsizetype area = qsizetype(probed.video()->width) * probed.video()->height;
    qsizetype frameBytes = 0;
    // Sets the bytes per frame. rgb24 and yuv444p use three per pixel and gray uses one. yuv420p
    // has a full luma plane plus two quarter-size planes: 320x240 gives 76800 + 2*19200 = 115200,
    // which is area*3/2. That is exact for even sizes. Any other format leaves 0 and the result
    // stays empty.
    if (pixelFormat == QLatin1String("rgb24") || pixelFormat == QLatin1String("yuv444p"))
        frameBytes = area * 3;
    else if (pixelFormat == QLatin1String("gray"))
        frameBytes = area;
    else if (pixelFormat == QLatin1String("yuv420p"))
        frameBytes = area * 3 / 2;
    QByteArray bytes;
    QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-v"),     QStringLiteral("error"),
                          QStringLiteral("-i"),       path,                     QStringLiteral("-map"),
                          QStringLiteral("0:v:0"),    QStringLiteral("-fps_mode"), QStringLiteral("passthrough")};
    if (!filter.isEmpty())
        arguments << QStringLiteral("-vf") << filter;
    arguments << QStringLiteral("-f") << QStringLiteral("rawvideo") << QStringLiteral("-pix_fmt") << pixelFormat
              << QStringLiteral("-");
    // The format is checked before running, so an unknown format costs no decode. Width and height
    // are set only on success, so an empty result has width 0.
    if (frameBytes == 0 || !runTool(QStringLiteral("ffmpeg"), arguments, &bytes, nullptr))
        return pictures;
    pictures.width = probed.video()->width;
    pictures.height = probed.video()->height;
    // Bytes left over after the last whole frame are dropped.
    for (qsizetype at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        pictures.frames.append(bytes.mid(at, frameBytes));
    return pictures;
}

DecodedLength decodedLength(const QString& path)
{
    DecodedLength length;
    QByteArray out;
    // -count_frames decodes the first video stream and reports how many pictures were read.
    if (runTool(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries", "stream=nb_read_frames",
                 "-of", "csv=p=0", path},
                &out, nullptr)) {
        // A transport stream lists its streams again under each program,
        // with a field for the program after the count.
        bool ok = false;
        // Takes only the first field of the first line. With no video stream the output is empty,
        // toInt fails, and pictures becomes -1.
        const int pictures = out.trimmed().split('\n').value(0).split(',').value(0).trimmed().toInt(&ok);
        length.pictures = ok ? pictures : -1;
    }
    // Mono 16-bit samples at 48 kHz: 96000 bytes a second.
    constexpr double kBytesPerSecond = 96000;
    // Probed first because -map 0:a:0 makes ffmpeg fail on a file without sound. `out` is reused
    // and is overwritten only when that run finishes.
    const bool hasSound = ffprobe(path).audio() != nullptr;
    if (hasSound && runTool(QStringLiteral("ffmpeg"),
                            {"-nostdin", "-v", "error", "-i", path, "-map", "0:a:0", "-ac", "1", "-ar", "48000", "-f",
                             "s16le", "-"},
                            &out, nullptr))
        length.soundSeconds = double(out.size()) / kBytesPerSecond;
    return length;
}

QString mediaFixture(const MediaRecipe& recipe)
{
    // The same bytes on every machine and in every run, for a fixture a test
    // damages by position: one encoding thread (encoders such as x264 split
    // their work by the machine's cores and write other bytes for each
    // count), and no muxer's random identifiers or time of writing.
    const QStringList arguments =
        recipe.arguments
        + QStringList{QStringLiteral("-threads"), QStringLiteral("1"), QStringLiteral("-fflags"), QStringLiteral("+bitexact")};
    // The 0x1f separator keeps the argument lists {"a b"} and {"a","b"} from giving the same key.
    // The file's contents are never checked, so a changed recipe must change its arguments to get
    // a new file; old files stay in the folder.
    const QByteArray key = arguments.join(QChar(0x1f)).toUtf8();
    // The first ten hex digits of the SHA-1, which is 40 bits.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(10));
    const QString folder = fixtureFolder();
    // For example "<folder>/h264-aac-<10 hex digits>.mp4". The name and extension are in the path
    // but not in the key.
    const QString path = QStringLiteral("%1/%2-%3.%4").arg(folder, recipe.name, hash, recipe.extension);
    if (QFileInfo::exists(path))
        return path;
    // Keeps parallel test processes from encoding the same file at once. The lock counts as stale
    // after five minutes, so a lock left by a crashed process is taken over.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(5 * 60 * 1000);
    // If the lock is not free within two minutes, the call gives up and returns an empty path.
    if (!lock.tryLock(kToolTimeoutMs))
        return {};
    if (QFileInfo::exists(path))  // made by another process while we waited
        return path;
    // Written under a temporary name and moved into place, so that no process
    // ever sees half a file.
    const QString partial = QStringLiteral("%1/.%2-%3.part.%4").arg(folder, recipe.name, hash, recipe.extension);
    QString errors;
    // The output path goes last, after every recipe argument.
    if (!runFfmpeg(arguments + QStringList{partial}, &errors)) {
        qWarning("fixture %s failed: %s", qPrintable(recipe.name), qPrintable(errors));
        QFile::remove(partial);
        return {};
    }
    // QFile::rename does not overwrite. The second existence check above, made under the lock, is
    // what makes the target free here.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return {};
    }
    return path;
}

QString h264AacMp4()
{
    // Three seconds of 320x240 pictures with a stereo 96 kb/s AAC tone; -shortest ends the file at
    // the shorter of the two inputs.
    return mediaFixture({QStringLiteral("h264-aac"), QStringLiteral("mp4"),
                         picture(320, 240, 3) + tone(3, 44100)
                             + QStringList{"-ac", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                           "-c:a", "aac", "-b:a", "96k", "-shortest"}});
}

QString sitedChromaMp4(const QString& siting)
{
    // `siting` is passed straight to the encoder, so each value gives its own hash and file.
    return mediaFixture({QStringLiteral("sited-chroma"), QStringLiteral("mp4"),
                         picture(640, 360, 1) + tone(1, 44100)
                             + QStringList{"-ac", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                           "-chroma_sample_location", siting, "-c:a", "aac", "-b:a", "96k",
                                           "-shortest"}});
}

QString hevcMkv()
{
    return mediaFixture({QStringLiteral("hevc"), QStringLiteral("mkv"),
                         picture(320, 240, 2) + tone(2, 44100)
                             + QStringList{"-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=error",
                                           "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}});
}

QString vp9OpusWebm()
{
    return mediaFixture({QStringLiteral("vp9-opus"), QStringLiteral("webm"),
                         picture(320, 240, 2) + tone(2, 48000)
                             + QStringList{"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-b:v",
                                           "300k", "-c:a", "libopus", "-shortest"}});
}

QString mpeg4Mp3Avi()
{
    return mediaFixture({QStringLiteral("mpeg4-mp3"), QStringLiteral("avi"),
                         picture(320, 240, 2) + tone(2, 44100)
                             + QStringList{"-c:v", "mpeg4", "-q:v", "5", "-c:a", "libmp3lame", "-shortest"}});
}

// The input is h264AacMp4's path, which holds that fixture's hash. A change to that recipe
// therefore changes this key and rebuilds this file too. If that fixture failed, the empty input
// makes this run fail and return an empty path.
QString rotatedMp4()
{
    // FFmpeg 5.1 writes the tag "rotate=270" as a display matrix that turns
    // the picture 90 degrees clockwise for showing.
    return mediaFixture({QStringLiteral("rotated"),
                         QStringLiteral("mp4"),
                         {"-i", h264AacMp4(), "-c", "copy", "-metadata:s:v:0", "rotate=270"}});
}

QString oddSizeMp4()
{
    // Scales to an odd 321x241 and uses 4:4:4, so the odd width and height need no rounding of
    // chroma planes.
    return mediaFixture(
        {QStringLiteral("odd-size"), QStringLiteral("mp4"),
         picture(320, 240, 1)
             + QStringList{"-vf", "scale=321:241", "-pix_fmt", "yuv444p", "-c:v", "libx264", "-preset", "ultrafast"}});
}

QString audioWithCover()
{
    // A 0.04 s colour source gives one 64x64 red picture at its default 25 fps. It is stored as a
    // PNG attached picture, which ProbedMedia::video skips because of its disposition.
    return mediaFixture(
        {QStringLiteral("cover"), QStringLiteral("mp3"),
         tone(3, 44100)
             + QStringList{"-f", "lavfi", "-i", "color=c=red:s=64x64:d=0.04", "-map", "0:a", "-map", "1:v", "-c:v",
                           "png", "-disposition:v:0", "attached_pic", "-c:a", "libmp3lame", "-b:a", "128k"}});
}

QString surroundAc3Mkv()
{
    return mediaFixture({QStringLiteral("surround-ac3"), QStringLiteral("mkv"),
                         picture(320, 240, 2) + tone(2, 48000)
                             + QStringList{"-ac", "6", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "ac3", "-b:a",
                                           "384k", "-shortest"}});
}

QString ac3Audio()
{
    return mediaFixture({QStringLiteral("ac3-audio"), QStringLiteral("ac3"),
                         tone(1, 48000) + QStringList{"-ac", "2", "-c:a", "ac3", "-b:a", "192k"}});
}

QString sine(int frequency, const QString& extension, const QStringList& codec)
{
    // The name holds only the frequency, so recipes that differ in codec or extension are kept
    // apart by the hash.
    return mediaFixture({QStringLiteral("sine-%1").arg(frequency), extension,
                         QStringList{"-f", "lavfi", "-i", QStringLiteral("sine=f=%1:d=1").arg(frequency)} + codec});
}

QString interlacedTs()
{
    // Two 50 fps progressive pictures are woven into each 25 fps frame with the top field first.
    // The ilme and ildct flags make mpeg2video code the result as interlaced.
    return mediaFixture({QStringLiteral("interlaced"), QStringLiteral("ts"),
                         QStringList{"-f", "lavfi", "-i", "testsrc2=s=320x240:r=50:d=2"} + tone(2, 48000)
                             + QStringList{"-vf", "tinterlace=mode=interleave_top,setfield=tff", "-c:v", "mpeg2video",
                                           "-flags", "+ilme+ildct", "-top", "1", "-b:v", "4M", "-g", "10", "-c:a", "mp2",
                                           "-shortest"}});
}

FieldDetection detectFields(const QString& path)
{
    QString report;
    const QStringList arguments{"-nostdin", "-v", "info", "-i", path, "-map", "0:v:0", "-vf", "idet", "-f", "null", "-"};
    // idet's summary goes to stderr at info level, so this run asks for info and reads the error
    // text.
    if (!runTool(QStringLiteral("ffmpeg"), arguments, nullptr, &report))
        return {};
    static const QRegularExpression multi(QStringLiteral(
        "Multi frame detection: TFF: *(\\d+) BFF: *(\\d+) Progressive: *(\\d+) Undetermined: *(\\d+)"));
    const QRegularExpressionMatch found = multi.match(report);
    if (!found.hasMatch())
        return {};
    // The top-first and bottom-first counts are summed into the first field, followed by the
    // progressive and undetermined counts. Any failure gives a default FieldDetection.
    return {found.captured(1).toInt() + found.captured(2).toInt(), found.captured(3).toInt(),
            found.captured(4).toInt()};
}

QString chromaSitingsShown(const QString& path)
{
    QByteArray out;
    if (!runTool(QStringLiteral("ffprobe"),
                 {"-v", "error", "-select_streams", "v:0", "-show_entries", "frame=chroma_location", "-of", "csv=p=0",
                  path},
                 &out, nullptr))
        return {};
    QMap<QString, int> counts;
    // Counts the pictures at each siting.
    for (const QByteArray& line : out.split('\n')) {
        // A picture with side data has more fields after its siting.
        const QString siting = QString::fromLatin1(line.split(',').first().trimmed());
        if (!siting.isEmpty())
            ++counts[siting];
    }
    QStringList shown;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        shown << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return shown.join(QStringLiteral(", "));
}

QString detectedCrop(const QString& path)
{
    QString report;
    // round=2 keeps the detected width and height even.
    const QStringList arguments{"-nostdin", "-v", "info", "-i", path, "-map", "0:v:0", "-vf", "cropdetect=round=2",
                                "-f", "null", "-"};
    if (!runTool(QStringLiteral("ffmpeg"), arguments, nullptr, &report))
        return {};
    static const QRegularExpression crop(QStringLiteral("crop=(\\d+:\\d+:\\d+:\\d+)"));
    QString last;
    // cropdetect prints a suggestion for each picture and keeps refining it, so the last match is
    // kept. The result is "w:h:x:y", or empty when none was printed.
    for (const QRegularExpressionMatch& found : crop.globalMatch(report))
        last = found.captured(1);
    return last;
}

namespace {

// Five pictures of bars from `source` ("smptehdbars=s=1280x720"), lossless
// H.264 in `pixelFormat`, with `tags` given to the encoder.
QString barsMp4(const QString& name, const QString& source, const QString& pixelFormat, const QStringList& tags)
{
    // d=0.2 at 25 fps gives five pictures, and -qp 0 makes the H.264 lossless, so decoded bars
    // keep the source's values.
    return mediaFixture({name, QStringLiteral("mp4"),
                         QStringList{"-f", "lavfi", "-i", source + QStringLiteral(":r=25:d=0.2"), "-c:v", "libx264",
                                     "-qp", "0", "-pix_fmt", pixelFormat}
                             + tags});
}

// Shared by the tagged HD bars, which add limited range, and the full-range bars, which add pc.
const QStringList kBt709Tags{"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"};

}  // namespace

QString hdBarsMp4(bool tagged)
{
    return barsMp4(tagged ? QStringLiteral("hd-bars-bt709") : QStringLiteral("hd-bars-untagged"),
                   QStringLiteral("smptehdbars=s=1280x720"), QStringLiteral("yuv420p"),
                   tagged ? kBt709Tags + QStringList{"-color_range", "tv"} : QStringList{});
}

QString sdBarsMp4(bool tagged)
{
    return barsMp4(tagged ? QStringLiteral("sd-bars-bt601") : QStringLiteral("sd-bars-untagged"),
                   QStringLiteral("smptebars=s=640x360"), QStringLiteral("yuv420p"),
                   tagged ? QStringList{"-colorspace", "smpte170m", "-color_primaries", "smpte170m", "-color_trc",
                                        "smpte170m", "-color_range", "tv"}
                          : QStringList{});
}

QString hdFullRangeBarsMp4()
{
    return barsMp4(QStringLiteral("hd-bars-full-range"), QStringLiteral("smptehdbars=s=1280x720"),
                   QStringLiteral("yuvj420p"), kBt709Tags + QStringList{"-color_range", "pc"});
}

QString sdMjpegBarsAvi()
{
    return mediaFixture({QStringLiteral("sd-bars-mjpeg"),
                         QStringLiteral("avi"),
                         {"-f", "lavfi", "-i", "smptebars=s=640x360:r=25:d=0.2", "-c:v", "mjpeg", "-q:v", "1",
                          "-pix_fmt", "yuvj420p"}});
}

QString hdBarsBt601Mp4()
{
    return barsMp4(QStringLiteral("hd-bars-bt601"), QStringLiteral("smptehdbars=s=1280x720"), QStringLiteral("yuv420p"),
                   {"-colorspace", "smpte170m", "-color_primaries", "smpte170m", "-color_trc", "smpte170m",
                    "-color_range", "tv"});
}

QString anamorphic(const QString& extension, const QString& size, const QString& sar, const QStringList& codec)
{
    // codec.value(1) is whatever follows "-c:v", so `codec` must name its encoder second. The
    // slash in the aspect ratio cannot go in a file name: size 720x576, ratio 16/15 and mpeg2video
    // give "anamorphic-mpeg2video-720x576-16-15".
    const QString name =
        QStringLiteral("anamorphic-%1-%2-%3").arg(codec.value(1), size, QString(sar).replace('/', '-'));
    return mediaFixture({name, extension,
                         QStringList{"-f", "lavfi", "-i", "testsrc2=s=" + size + ":r=25:d=0.4", "-vf", "setsar=" + sar,
                                     "-pix_fmt", "yuv420p"}
                             + codec});
}

QString anamorphicMpeg2(const QString& size, const QString& sar)
{
    return anamorphic(QStringLiteral("mpg"), size, sar, {"-c:v", "mpeg2video", "-q:v", "3"});
}

QString hdrBarsMp4()
{
    // zscale turns BT.709 bars into 10-bit PQ in BT.2020. The x265 parameters write HDR10
    // mastering and light-level metadata, and the container tags repeat the same colour
    // description.
    return mediaFixture(
        {QStringLiteral("hdr-bars"),
         QStringLiteral("mp4"),
         {"-f", "lavfi", "-i", "smptehdbars=s=1280x720:r=25:d=0.2", "-vf",
          "zscale=tin=bt709:t=smpte2084:pin=bt709:p=bt2020:min=709:m=2020_ncl:rin=tv:r=tv:npl=100,"
          "format=yuv420p10le",
          "-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
          "log-level=error:colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc:range=limited:"
          "master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,1):"
          "max-cll=1000,400:hdr10=1",
          "-colorspace", "bt2020nc", "-color_primaries", "bt2020", "-color_trc", "smpte2084", "-color_range", "tv",
          "-tag:v", "hvc1"}});
}

QString hdrToSdrFilter()
{
    // A filter for decodePictures. It linearises the light, converts the primaries to BT.709,
    // tone-maps with hable, and returns to limited-range 8-bit BT.709.
    return QStringLiteral(
        "zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0:peak=10,"
        "zscale=t=bt709:m=bt709:r=tv,format=yuv420p");
}

QString quadrantsMkv()
{
    // A 64x48 picture made of four 32x24 colour blocks, in lossless FFV1. Even block edges line up
    // with 4:2:0 chroma, so no chroma sample spans two colours.
    return mediaFixture({QStringLiteral("quadrants"),
                         QStringLiteral("mkv"),
                         {"-f", "lavfi", "-i",
                          "color=c=red:s=32x24:r=25:d=0.2[a];color=c=lime:s=32x24:r=25:d=0.2[b];"
                          "color=c=blue:s=32x24:r=25:d=0.2[c];color=c=white:s=32x24:r=25:d=0.2[d];"
                          "[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack",
                          "-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

QString rotatedQuadrantsMp4()
{
    // Lossless H.264 first; the rotation tag is taken only when streams are
    // copied. "rotate=270" is written as a display matrix that turns the
    // picture 90 degrees clockwise for showing.
    const QString upright = mediaFixture(
        {QStringLiteral("quadrants-h264"),
         QStringLiteral("mp4"),
         {"-i", quadrantsMkv(), "-c:v", "libx264", "-qp", "0", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}});
    // `upright` is another fixture's path, so it becomes part of this key.
    return mediaFixture({QStringLiteral("rotated-quadrants"),
                         QStringLiteral("mp4"),
                         {"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=270"}});
}

QString texturedMkv()
{
    // A 0.2 s source gives five 64x48 pictures.
    return mediaFixture({QStringLiteral("textured"), QStringLiteral("mkv"),
                         picture(64, 48, 0.2) + QStringList{"-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

QString texturedMkv(int width, int height)
{
    // A 0.04 s source gives exactly one picture of the requested size.
    return mediaFixture({QStringLiteral("textured-%1x%2").arg(width).arg(height), QStringLiteral("mkv"),
                         picture(width, height, 0.04) + QStringList{"-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

QString greyMkv()
{
    // Mid grey 0x808080 for 0.6 s, which is 15 pictures, in lossless FFV1.
    return mediaFixture(
        {QStringLiteral("grey"),
         QStringLiteral("mkv"),
         {"-f", "lavfi", "-i", "color=c=0x808080:s=160x120:r=25:d=0.6", "-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

QString greySecondsMp4()
{
    // Second s (0-9) has the grey level 20 + 20 s throughout; a key picture
    // starts every second, and a tone runs the whole length.
    return mediaFixture({QStringLiteral("grey-seconds"),
                         QStringLiteral("mp4"),
                         {"-f",
                          "lavfi",
                          "-i",
                          "color=c=black:s=160x120:r=25:d=10",
                          "-f",
                          "lavfi",
                          "-i",
                          "sine=frequency=440:sample_rate=44100:duration=10",
                          "-vf",
                          "geq=lum='20+20*floor(T+0.001)':cb=128:cr=128,format=yuv420p",
                          "-c:v",
                          "libx264",
                          "-preset",
                          "ultrafast",
                          "-qp",
                          "0",
                          "-g",
                          "25",
                          "-keyint_min",
                          "25",
                          "-sc_threshold",
                          "0",
                          "-ac",
                          "2",
                          "-c:a",
                          "aac",
                          "-b:a",
                          "96k",
                          "-shortest"}});
}

// The inverse of luma = 20 + 20*s. A luma of 60 gives (60-20)/20 = 2, and 59 rounds to 2 as well.
int greySecondOf(int luma) { return int(std::lround((luma - 20) / 20.0)); }

QList<int> greySecondsShown(const QString& path)
{
    // The luma plane as stored: no range conversion between file and test.
    const DecodedPictures pictures = decodePictures(path, QStringLiteral("yuv420p"));
    QList<int> seconds;
    for (const QByteArray& frame : pictures.frames) {
        // The middle luma sample of the plane: for 160x120 that is 60*160 + 80 = 9680. There is
        // one entry per decoded picture, 250 for the 10 s file.
        const int centre = (pictures.height / 2) * pictures.width + pictures.width / 2;
        seconds << greySecondOf(static_cast<unsigned char>(frame.at(centre)));
    }
    return seconds;
}

QString magentaPng()
{
    // A single 8x8 picture, written as RGB.
    return mediaFixture({QStringLiteral("magenta"),
                         QStringLiteral("png"),
                         {"-f", "lavfi", "-i", "color=c=magenta:s=8x8", "-frames:v", "1", "-pix_fmt", "rgb24"}});
}

QByteArray noise(int size, unsigned seed)
{
    // The standard defines mt19937's sequence, so a given seed gives the same bytes everywhere.
    // The char conversion keeps each output's low 8 bits.
    std::mt19937 random(seed);
    QByteArray bytes(size, 0);
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

}  // namespace fixtures

namespace {

// ffprobe writes many numbers as JSON strings, such as "3.000000". A missing value gives 0.
double number(const QJsonValue& value) { return value.isString() ? value.toString().toDouble() : value.toDouble(); }

double rational(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    // "25/1" gives 25. A zero denominator such as "0/0", or text without exactly one slash, gives
    // 0.
    if (parts.size() != 2 || parts[1].toDouble() == 0)
        return 0;
    return parts[0].toDouble() / parts[1].toDouble();
}

}  // namespace

const ProbedStream* ProbedMedia::video() const
{
    // Returns the first video stream that is not an attached picture. The pointer points into
    // `streams` and stays valid while the ProbedMedia is alive and unchanged.
    for (const ProbedStream& s : streams) {
        if (s.codecType == QLatin1String("video") && !s.attachedPicture)
            return &s;
    }
    return nullptr;
}

const ProbedStream* ProbedMedia::audio() const
{
    // The first audio stream, or null when there is none.
    for (const ProbedStream& s : streams) {
        if (s.codecType == QLatin1String("audio"))
            return &s;
    }
    return nullptr;
}

ProbedMedia ffprobe(const QString& path, bool countPackets)
{
    QStringList arguments{QStringLiteral("-v"),   QStringLiteral("error"),        QStringLiteral("-print_format"),
                          QStringLiteral("json"), QStringLiteral("-show_format"), QStringLiteral("-show_streams")};
    // -count_packets makes ffprobe read the whole file to fill nb_read_packets; without it,
    // packets keeps its default.
    if (countPackets)
        arguments << QStringLiteral("-count_packets");
    arguments << path;
    QProcess process;
    process.start(QStringLiteral("ffprobe"), arguments);
    process.closeWriteChannel();
    ProbedMedia media;
    // A timeout or a nonzero exit leaves ok false and every field at its default.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return media;
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    media.raw = root;
    // ok is true when the output parsed into a non-empty JSON object.
    media.ok = !root.isEmpty();
    media.duration = number(root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")));
    for (const QJsonValue& value : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject o = value.toObject();
        ProbedStream s;
        s.raw = o;
        s.codecType = o.value(QStringLiteral("codec_type")).toString();
        s.codecName = o.value(QStringLiteral("codec_name")).toString();
        s.width = o.value(QStringLiteral("width")).toInt();
        s.height = o.value(QStringLiteral("height")).toInt();
        s.frameRate = rational(o.value(QStringLiteral("r_frame_rate")).toString());
        s.channels = o.value(QStringLiteral("channels")).toInt();
        s.sampleRate = int(number(o.value(QStringLiteral("sample_rate"))));
        s.duration = number(o.value(QStringLiteral("duration")));
        s.bitRate = qint64(number(o.value(QStringLiteral("bit_rate"))));
        if (o.contains(QStringLiteral("nb_read_packets")))
            s.packets = qint64(number(o.value(QStringLiteral("nb_read_packets"))));
        // If several side-data entries carry a rotation, the last one wins.
        for (const QJsonValue& side : o.value(QStringLiteral("side_data_list")).toArray()) {
            if (side.toObject().contains(QStringLiteral("rotation")))
                s.rotation = side.toObject().value(QStringLiteral("rotation")).toInt();
        }
        // Streams with the attached_pic disposition are flagged so that video() can skip cover
        // art.
        s.attachedPicture =
            o.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt() != 0;
        media.streams.append(s);
    }
    return media;
}
