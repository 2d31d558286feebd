/*
 * Makes timing fixtures with the ffmpeg command and judges outputs against them. The HonestFile
 * makers build sources with unusual picture times (pictures seconds or an hour apart, a 30 s jump,
 * late sound, headers with a changed length), and damagedTimings flips bits in small clean files.
 * picturesOutOfPlace decodes source and output into 32x24 grey thumbnails, matches each output
 * picture to its nearest source picture from the start point on, and lists those missing or off
 * their expected time by more than the tolerance.
 */
#include "common/TimingCorpus.h"

#include "common/FixtureBytes.h"
#include "common/FlashAndBeep.h"
#include "common/FlippedBits.h"
#include "common/LyingHeaders.h"
#include "common/MediaFixtures.h"

#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <cmath>
#include <limits>

namespace fixtures {

namespace {

// Each thumbnail is 32*24 = 768 one-byte grey pixels, so a distance between two is at most 768*255
// = 195840.
constexpr int kThumbWidth = 32;
constexpr int kThumbHeight = 24;
// Bits flipped in each damaged file (a few hundred kilobytes).
constexpr int kFlippedBits = 100;

QByteArray toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.closeWriteChannel();
    // Empty on a failed start, a run over 120 s, a crash or a nonzero exit, so callers read empty
    // output as failure.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QStringList pictures(const QString& source) { return {"-f", "lavfi", "-i", source}; }
QStringList sound(double seconds) { return {"-f", "lavfi", "-i", QStringLiteral("sine=sample_rate=16000:duration=%1").arg(seconds)}; }
QStringList h264(bool bFrames)
{
    QStringList codec{"-c:v", "libx264", "-pix_fmt", "yuv420p"};
    // -bf 0 forbids B-frames, making decoding order equal display order; with them the two differ.
    if (!bFrames)
        codec << "-bf" << "0";
    return codec;
}

QString label(const QString& name, bool sound, bool bFrames)
{
    // ("still-screen", true, false) gives "still-screen-sound"; with B-frames,
    // "still-screen-sound-bframes".
    return QStringLiteral("%1-%2%3").arg(name, sound ? "sound" : "mute", bFrames ? "-bframes" : "");
}

HonestFile honest(const MediaRecipe& recipe, bool withSound)
{
    const QString path = mediaFixture(recipe);
    return {path, path, withSound};
}

// 32x24 grey thumbnails of every picture of the first video stream, in
// decoding order, as the ffmpeg command decodes them.
QList<QByteArray> thumbnails(const QString& path)
{
    // passthrough keeps each decoded picture, none dropped or duplicated to a frame rate, so the
    // count can match pictureTimes'.
    const QByteArray bytes = toolOutput(
        "ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-fps_mode", "passthrough", "-vf",
                   QStringLiteral("scale=%1:%2").arg(kThumbWidth).arg(kThumbHeight), "-f", "rawvideo", "-pix_fmt",
                   "gray", "-"});
    QList<QByteArray> frames;
    constexpr qsizetype kSize = kThumbWidth * kThumbHeight;
    for (qsizetype at = 0; at + kSize <= bytes.size(); at += kSize)
        frames.append(bytes.mid(at, kSize));
    return frames;
}

qint64 distance(const QByteArray& a, const QByteArray& b)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        sum += std::abs(int(uchar(a[i])) - int(uchar(b[i])));
    return sum;
}

}  // namespace

HonestFile timeLapse(int stepSeconds, const QString& extension, bool withSound, bool bFrames)
{
    // Step 10 s: six pictures, the last at 50 s, and 5*10+1 = 51 s of sound; step 60 s: five
    // pictures and 4*60+1 = 241 s.
    const int count = stepSeconds >= 60 ? 5 : 6;
    const int seconds = (count - 1) * stepSeconds + 1;
    QStringList arguments = pictures(QStringLiteral("testsrc2=size=160x120:rate=1:duration=%1").arg(count));
    if (withSound)
        arguments += sound(seconds);
    // Picture N lands at N*step seconds; passthrough keeps the encoder from filling the gaps.
    arguments += QStringList{"-vf", QStringLiteral("setpts=N*%1/TB").arg(stepSeconds), "-fps_mode", "passthrough"}
                 + h264(bFrames);
    if (withSound)
        arguments += QStringList{"-c:a", "aac"};
    return honest({label(QStringLiteral("time-lapse-%1s").arg(stepSeconds), withSound, bFrames), extension,
                   arguments},
                  withSound);
}

HonestFile stillScreen(const QString& extension, bool withSound, bool bFrames)
{
    QStringList arguments = pictures("testsrc2=size=160x120:rate=10:duration=20");
    if (withSound)
        arguments += sound(50);
    // Pictures 0-99 keep 0-9.9 s; from picture 100 each moves 30 s later, so a gap runs from 9.9
    // to 40 s and the last picture lands at 49.9 s, inside the 50 s of sound.
    arguments +=
        QStringList{"-vf", "setpts='if(gte(N,100),PTS+30/TB,PTS)'", "-fps_mode", "passthrough"} + h264(bFrames);
    if (withSound)
        arguments += QStringList{"-c:a", "aac"};
    return honest({label("still-screen", withSound, bFrames), extension, arguments}, withSound);
}

HonestFile stillScreenBeingWritten(const QString& extension)
{
    QStringList arguments = pictures("testsrc2=size=160x120:rate=10:duration=20") + sound(50)
                            + QStringList{"-vf", "setpts='if(gte(N,100),PTS+30/TB,PTS)'", "-fps_mode", "passthrough"}
                            + h264(true) + QStringList{"-c:a", "aac"};
    // An MP4 of fragments after an empty moov, so no total length is stored up front.
    if (extension == "mp4")
        arguments += QStringList{"-movflags", "frag_keyframe+empty_moov"};
    else
        arguments += QStringList{"-live", "1"};  // no length, no index: what a recorder has written so far
    return honest({"still-screen-being-written", extension, arguments}, true);
}

HonestFile lateSound(const QString& extension)
{
    const QStringList arguments = pictures("testsrc2=size=160x120:rate=25:duration=10")
                                  + QStringList{"-itsoffset", "5"} + sound(5) + h264(true)
                                  + QStringList{"-c:a", "aac"};
    return honest({"late-sound", extension, arguments}, true);
}

HonestFile pictureOverAnHour()
{
    // A rate of 1/3600 over 3600 s makes a single picture, standing for the whole hour of 8 kHz
    // mono MP2 sound.
    const QStringList arguments = pictures("testsrc2=size=160x120:rate=1/3600:duration=3600")
                                  + QStringList{"-f", "lavfi", "-i", "sine=sample_rate=8000:duration=3600"}
                                  + h264(true) + QStringList{"-c:a", "mp2", "-ac", "1"};
    return honest({"picture-over-an-hour", "mkv", arguments}, true);
}

HonestFile headerSaying(const QString& extension, bool longer)
{
    const LyingFile lying =
        lyingHeaderFile(extension == "mp4" ? LyingContainer::Mp4 : LyingContainer::Matroska);
    if (!longer)
        return {lying.lying, lying.clean, true};
    constexpr double kTenHours = 36000;
    // 36000 s is ten hours, written by matroskaSaying into a copy of the clean file's bytes; the
    // clean file stays the reference.
    const QString path = changedFixture(lying.clean, "says-10h",
                                        [](QByteArray bytes) { return matroskaSaying(bytes, kTenHours); });
    return {path, lying.clean, true};
}

QString picturesOutOfPlace(const QString& source, const QString& output, double tolerance, double from)
{
    // Each file is decoded twice, so the counts must agree before index i of times and thumbnails
    // is taken as one picture.
    const QList<double> sourceTimes = pictureTimes(source), outputTimes = pictureTimes(output);
    const QList<QByteArray> sourceThumbs = thumbnails(source), outputThumbs = thumbnails(output);
    if (sourceTimes.isEmpty() || sourceTimes.size() != sourceThumbs.size())
        return QStringLiteral("the source's %1 picture times and %2 pictures do not match")
            .arg(sourceTimes.size())
            .arg(sourceThumbs.size());
    if (outputTimes.isEmpty() || outputTimes.size() != outputThumbs.size())
        return QStringLiteral("the output's %1 picture times and %2 pictures do not match")
            .arg(outputTimes.size())
            .arg(outputThumbs.size());
    // The source pictures the output is to show, and when: the one shown at
    // `from` at the output's start, the later ones at their times. A whole
    // file's output starts where the file does, or at its first picture when
    // the sound before it is cut: the one its first picture is nearer to.
    const double fileStart =
        ffprobe(source).raw.value("format").toObject().value("start_time").toString().toDouble() + from;
    qsizetype first = 0;
    // first ends as the last source picture at or before fileStart, with 1 ms slack: the one on
    // screen then; 0 if none is.
    for (qsizetype i = 0; i < sourceTimes.size(); ++i) {
        if (sourceTimes[i] <= fileStart + 1e-3)
            first = i;
    }
    QList<qsizetype> firstShown(sourceThumbs.size(), -1);
    for (qsizetype j = 0; j < outputThumbs.size(); ++j) {
        qsizetype nearest = -1;
        qint64 best = std::numeric_limits<qint64>::max();
        // Nearest source thumbnail from first on, ties to the earlier; firstShown keeps each
        // source picture's first output index, so a held picture is timed by its first showing.
        for (qsizetype i = first; i < sourceThumbs.size(); ++i) {
            const qint64 d = distance(outputThumbs[j], sourceThumbs[i]);
            if (d < best)
                best = d, nearest = i;
        }
        if (firstShown[nearest] < 0)
            firstShown[nearest] = j;
    }
    double start = fileStart;
    // A source from 0 s with its first picture at 1 s: an output time of 0.02 moves start to 1
    // (0.02 < 0.98); 1.0 keeps start at 0.
    if (from <= 0 && firstShown[first] >= 0
        && std::abs(outputTimes[firstShown[first]]) < std::abs(outputTimes[firstShown[first]] - (sourceTimes[first] - fileStart)))
        start = sourceTimes[first];
    QStringList wrong;
    for (qsizetype i = first; i < sourceTimes.size(); ++i) {
        // The picture shown at `from` belongs at 0 even if it began earlier: a picture at 1.5 s
        // with start 2 expects 0.
        const double expected = std::max(0.0, sourceTimes[i] - start);
        if (firstShown[i] < 0) {
            wrong << QStringLiteral("picture %1 (at %2 s) missing").arg(i).arg(expected);
        } else if (std::abs(outputTimes[firstShown[i]] - expected) > tolerance) {
            wrong << QStringLiteral("picture %1 at %2 s, not %3 s").arg(i).arg(outputTimes[firstShown[i]]).arg(expected);
        }
    }
    // Twelve faults become five and "(12 in all)"; an empty string means every picture matched.
    if (wrong.size() > 5)
        wrong = wrong.mid(0, 5) << QStringLiteral("(%1 in all)").arg(wrong.size());
    return wrong.join("; ");
}

const char* containerLabel(DamagedContainer container)
{
    switch (container) {
    case DamagedContainer::Flv:
        return "flv";
    case DamagedContainer::FragmentedMp4:
        return "fragmented_mp4";
    case DamagedContainer::Mp4:
        return "mp4";
    case DamagedContainer::Matroska:
        return "mkv";
    case DamagedContainer::MpegTs:
        return "mpeg_ts";
    case DamagedContainer::MpegPs:
        return "mpeg_ps";
    }
    return "";
}

int distinctPictures(const QString& path)
{
    // mpdecimate drops pictures close to the last kept one, and framecrc writes one line per
    // remaining picture after its '#' header lines.
    const QByteArray out = toolOutput(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-i", path, "-map", "0:v:0",
                                                                 "-vf", "mpdecimate", "-fps_mode", "passthrough", "-f",
                                                                 "framecrc", "-"});
    if (out.isEmpty())
        return -1;
    int pictures = 0;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            ++pictures;
    return pictures;
}

DamagedFile damagedTimings(DamagedContainer container, unsigned seed)
{
    const QStringList source = pictures("testsrc2=size=160x120:rate=25:duration=3")
                               + QStringList{"-f", "lavfi", "-i", "sine=sample_rate=44100:duration=3"};
    // -g 25 puts a keyframe every 25 pictures, one each second at 25 fps; the MPEG-2 recipes use
    // 12.
    const QStringList h264Aac{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac"};
    const QStringList mpeg2Mp2{"-c:v", "mpeg2video", "-g", "12", "-c:a", "mp2"};
    MediaRecipe recipe;
    switch (container) {
    case DamagedContainer::Flv:
        recipe = {"timings-flv", "flv", source + QStringList{"-c:v", "flv1", "-c:a", "libmp3lame"}};
        break;
    case DamagedContainer::FragmentedMp4:
        recipe = {"timings-fragmented", "mp4", source + h264Aac + QStringList{"-movflags", "frag_keyframe+empty_moov"}};
        break;
    case DamagedContainer::Mp4:
        recipe = {"timings-mp4", "mp4", source + h264Aac};
        break;
    case DamagedContainer::Matroska:
        recipe = {"timings-mkv", "mkv", source + h264Aac};
        break;
    case DamagedContainer::MpegTs:
        recipe = {"timings-ts", "ts", source + mpeg2Mp2 + QStringList{"-f", "mpegts"}};
        break;
    case DamagedContainer::MpegPs:
        recipe = {"timings-ps", "mpg", source + mpeg2Mp2 + QStringList{"-f", "vob"}};
        break;
    }
    DamagedFile file;
    file.clean = mediaFixture(recipe);
    if (!file.clean.isEmpty())
        file.damaged = flippedBits(file.clean, kFlippedBits, seed);
    return file;
}

}  // namespace fixtures
