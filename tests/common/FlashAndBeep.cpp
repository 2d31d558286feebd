/*
 * Makes sync fixtures, either a video with a white picture and a 1 kHz beep once a second or a WAV
 * that beeps at its start, and measures files through the ffmpeg and ffprobe commands run as child
 * processes. Picture times come from ffprobe, and pictures are decoded to one grey byte per pixel
 * while sound is decoded to 16-bit mono at kSampleRate. A picture is white by one middle byte, and
 * a beep is found by loud samples. marksSeen decodes pictures and sound in one ffmpeg run, while
 * timesThatDoNotIncrease and decodeWarnings check packet order and what the decoder reports.
 */
#include "common/FlashAndBeep.h"

#include "common/MediaFixtures.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fixtures {

namespace {

constexpr int kSampleRate = 44100;

// Waits up to 120 s; on a timeout the child is killed and the result is empty, so callers see a
// hung run as no output. Standard error is read only after a finished run.
QByteArray run(const QString& program, const QStringList& arguments, QByteArray* errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Closing the write channel gives the child end of input at once rather than an open pipe.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (errors)
        *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

}  // namespace

QString flashAndBeepMkv(int seconds)
{
    // At 25 pictures a second, picture 12 of each 25 (mod(N,25)=12) gets luma 235 and the rest get
    // 16, so the flash falls 0.48 s into each second, as the beep sounding from 0.48 to 0.52 s
    // does. The escaped commas keep the expressions whole in the filter graph.
    const QString picture =
        QStringLiteral("nullsrc=s=160x120:r=25:d=%1,geq=lum='if(eq(mod(N\\,25)\\,12)\\,235\\,16)':cb=128:cr=128")
            .arg(seconds);
    const QString sound =
        QStringLiteral("aevalsrc='if(between(mod(t\\,1)\\,0.48\\,0.52)\\,0.5*sin(2*PI*1000*t)\\,0)':s=%1:d=%2")
            .arg(kSampleRate)
            .arg(seconds);
    return mediaFixture({QStringLiteral("flash-and-beep"),
                         QStringLiteral("mkv"),
                         {"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound, "-c:v", "ffv1", "-pix_fmt",
                          "yuv420p", "-c:a", "pcm_s16le"}});
}

namespace {

// The number of the first picture at or after s + kMarkInSecond of the
// second that `second` (an expression) names, at `rate` (an expression);
// the small margins keep whole numbers whole in floating point.
QString markPicture(const QString& second, const QString& rate)
{
    return QStringLiteral("ceil((%1+%2)*(%3)-1e-6)").arg(second).arg(kMarkInSecond).arg(rate);
}

}  // namespace

QString flashAndBeepMkv(int seconds, const QString& frameRate, int sampleRate)
{
    // The second that picture N falls in: at "30000/1001", N=30 gives 30/29.97 = 1.001, which
    // floors to 1; the 1e-6 keeps exact whole seconds from flooring one lower.
    const QString secondOfPicture = QStringLiteral("floor(N/(%1)+1e-6)").arg(frameRate);
    // A picture is white only when its number is the mark picture of its own second, so each
    // second has at most one flash.
    QString picture = QStringLiteral("nullsrc=s=160x120:r=%1:d=%2,geq=lum='if(eq(N,%3),235,16)':cb=128:cr=128")
                          .arg(frameRate)
                          .arg(seconds)
                          .arg(markPicture(secondOfPicture, frameRate));
    // The mark picture's number divided by the rate is its time, so each beep starts at that
    // second's flash picture and sounds for 40 ms.
    const QString markTime =
        QStringLiteral("%1/(%2)").arg(markPicture(QStringLiteral("floor(t)"), frameRate), frameRate);
    QString sound = QStringLiteral("aevalsrc='if(between(t-%1,0,0.04),0.5*sin(2*PI*1000*t),0)':s=%2:d=%3")
                        .arg(markTime)
                        .arg(sampleRate)
                        .arg(seconds);
    // Commas inside the expressions are escaped for the filter graph.
    for (QString* graph : {&picture, &sound}) {
        // Only commas between the first and last quote are escaped: the comma before ",geq=" lies
        // outside the quotes and stays a filter separator.
        const qsizetype open = graph->indexOf('\'');
        const qsizetype close = graph->lastIndexOf('\'');
        graph->replace(open, close - open, graph->mid(open, close - open).replace(',', QStringLiteral("\\,")));
    }
    return mediaFixture({QStringLiteral("flash-and-beep"),
                         QStringLiteral("mkv"),
                         {"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound, "-c:v", "ffv1", "-pix_fmt",
                          "yuv420p", "-c:a", "pcm_s16le"}});
}

QString beepFirstSecond(int sampleRate)
{
    // A beep for the first kFirstBeepSeconds, then silence up to 1 s, written as two channels.
    const QString sound = QStringLiteral("aevalsrc=if(lt(t\\,%1)\\,0.5*sin(2*PI*1000*t)\\,0):s=%2:d=1")
                              .arg(kFirstBeepSeconds)
                              .arg(sampleRate);
    return mediaFixture({QStringLiteral("beep-first-second"),
                         QStringLiteral("wav"),
                         {"-f", "lavfi", "-i", sound, "-ac", "2", "-c:a", "pcm_s16le"}});
}

// "30000/1001" gives 1001/30000, about 0.0334 s, and "25" gives 1/25 = 0.04 s.
double framePeriod(const QString& frameRate)
{
    const QStringList parts = frameRate.split('/');
    return (parts.size() > 1 ? parts.value(1).toDouble() : 1.0) / parts.value(0).toDouble();
}

QList<double> markTimes(int seconds, const QString& frameRate)
{
    const double rate = 1 / framePeriod(frameRate);
    QList<double> times;
    for (int s = 0; s < seconds; ++s) {
        // The same formula as markPicture, so the expected times match the pictures the fixture
        // makes white; the -1e-6 keeps a product that is exact in theory, such as 37, from
        // rounding up to 38.
        const double picture = std::ceil((s + kMarkInSecond) * rate - 1e-6);
        // A mark whose time falls at or past the fixture's length is left out.
        if (picture / rate < seconds)
            times << picture / rate;
    }
    return times;
}

QList<double> pictureTimes(const QString& path)
{
    QList<double> times;
    const QList<QByteArray> lines =
        run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                        "frame=best_effort_timestamp_time", "-of", "csv=p=0", path})
            .split('\n');
    for (const QByteArray& line : lines) {
        // A picture with side data has more (empty) fields after its time.
        bool ok = false;
        // Only the first field is read; lines that do not parse, such as the empty last line, are
        // skipped.
        const double time = line.split(',').first().trimmed().toDouble(&ok);
        if (ok)
            times << time;
    }
    return times;
}

QString picturesOffTheirGrid(const QList<double>& times, const QString& frameRate)
{
    const double period = framePeriod(frameRate);
    QStringList off;
    for (qsizetype i = 1; i < times.size(); ++i) {
        // ffprobe prints microseconds: two rounded times differ by at most 1 us.
        const double gap = times[i] - times[i - 1];
        // The tolerance is 1.5 us because ffprobe rounds each time to the microsecond, so a gap on
        // the grid can be off by up to 1 us.
        if (std::abs(gap - period) > 1.5e-6)
            off << QStringLiteral("%1: %2 ms").arg(i).arg(gap * 1000, 0, 'f', 3);
    }
    // One picture has no gaps and gives an empty answer, while no pictures gives "no pictures".
    if (times.isEmpty())
        return QStringLiteral("no pictures");
    return off.join(QStringLiteral(", "));
}

namespace {

// The times of the white pictures among `pictures`, whose times are `times`.
QList<double> whitePictures(const DecodedPictures& pictures, const QList<double>& times)
{
    QList<double> flashes;
    for (qsizetype i = 0; i < pictures.frames.size() && i < times.size(); ++i) {
        const QByteArray& frame = pictures.frames[i];
        // With one byte per pixel, size/2 + width/2 is the middle of the picture: for 160x120 it
        // is 9600 + 80, column 80 of row 60. Flash pictures have luma 235 and the rest 16, so 128
        // splits them.
        if (static_cast<unsigned char>(frame.at(frame.size() / 2 + pictures.width / 2)) > 128)
            flashes << times[i];
    }
    return flashes;
}

// Where each beep of 16-bit mono sound at kSampleRate starts and ends.
BeepsHeard beepsHeardIn(const QByteArray& pcm)
{
    // A beep of amplitude 0.5 peaks near 16384, far above 3000, while silence is 0.
    constexpr int kLoud = 3000;
    const auto* samples = reinterpret_cast<const int16_t*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    BeepsHeard heard;
    heard.seconds = double(count) / kSampleRate;
    for (qsizetype i = 0; i < count; ++i) {
        if (std::abs(samples[i]) > kLoud) {
            heard.starts << double(i) / kSampleRate;
            // A beep lasts less than a quarter second.
            const qsizetype past = std::min(count, i + kSampleRate / 4);
            qsizetype last = i;
            for (qsizetype j = i; j < past; ++j) {
                if (std::abs(samples[j]) > kLoud)
                    last = j;
            }
            heard.ends << double(last + 1) / kSampleRate;
            // Jumping to the end of the window counts each beep once; the loop's ++i then resumes
            // at `past`.
            i = past - 1;
        }
    }
    return heard;
}

QList<double> beepsIn(const QByteArray& pcm) { return beepsHeardIn(pcm).starts; }

QByteArray decodedSound(const QString& path)
{
    // Takes the first sound stream, mixed to mono at kSampleRate, because beepsHeardIn counts time
    // at that rate.
    return run(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-i", path, "-map", "0:a:0", "-f", "s16le", "-ac",
                                          "1", "-ar", QString::number(kSampleRate), "-"});
}

}  // namespace

// The i-th decoded picture is paired with ffprobe's i-th time; when either list is longer, its
// extra entries are ignored.
QList<double> flashTimes(const QString& path)
{
    // The pictures in the order ffmpeg decodes them, which is ffprobe's.
    return whitePictures(decodePictures(path, QStringLiteral("gray")), pictureTimes(path));
}

MarksSeen marksSeen(const QString& path)
{
    MarksSeen seen;
    // Picture times and size come from ffprobe's JSON; the size kept is the last picture's, and it
    // is used for every frame below.
    const QJsonArray frames =
        QJsonDocument::fromJson(
            run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "frame=best_effort_timestamp_time,width,height", "-of", "json", path}))
            .object()
            .value("frames")
            .toArray();
    DecodedPictures pictures;
    for (const QJsonValue& frame : frames) {
        seen.pictures << frame["best_effort_timestamp_time"].toString().toDouble();
        pictures.width = frame["width"].toInt();
        pictures.height = frame["height"].toInt();
    }
    // One run decodes both: the pictures to standard output, the sound to a file.
    QTemporaryFile sound;
    if (!sound.open())
        return seen;
    // -fps_mode passthrough keeps each decoded picture without dropping or repeating any, so the
    // frames line up with ffprobe's list; -y lets ffmpeg overwrite the temporary file, which
    // already exists.
    const QByteArray bytes = run(QStringLiteral("ffmpeg"),
                                 {"-nostdin", "-v", "error", "-i", path, "-map", "0:v:0", "-fps_mode", "passthrough",
                                  "-f", "rawvideo", "-pix_fmt", "gray", "-", "-map", "0:a:0", "-f", "s16le", "-ac", "1",
                                  "-ar", QString::number(kSampleRate), "-y", sound.fileName()});
    const qsizetype frameBytes = qsizetype(pictures.width) * pictures.height;
    // A trailing partial frame is ignored, and a size of 0 gives no frames at all.
    for (qsizetype at = 0; frameBytes > 0 && at + frameBytes <= bytes.size(); at += frameBytes)
        pictures.frames.append(bytes.mid(at, frameBytes));
    seen.flashes = whitePictures(pictures, seen.pictures);
    seen.beeps = beepsIn(sound.readAll());
    return seen;
}

QList<double> beepTimes(const QString& path) { return beepsIn(decodedSound(path)); }

BeepsHeard beepsHeard(const QString& path) { return beepsHeardIn(decodedSound(path)); }

QString timesThatDoNotIncrease(const QString& path)
{
    const QList<QByteArray> lines =
        run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "packet=stream_index,codec_type,pts,dts", "-of",
                                        "csv=p=0", path})
            .split('\n');
    // The last dts of each stream and the last sound pts, keyed by the stream index as text.
    QHash<QByteArray, qint64> lastDts, lastSoundPts;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Lines with fewer than four fields, such as the empty last line, are skipped.
        if (fields.size() < 4)
            continue;
        // codec_type,stream_index,pts,dts in ffprobe's own order.
        const QByteArray& type = fields[0];
        const QByteArray& stream = fields[1];
        bool ptsKnown = false, dtsKnown = false;
        const qint64 pts = fields[2].toLongLong(&ptsKnown);
        const qint64 dts = fields[3].toLongLong(&dtsKnown);
        // A timestamp printed as "N/A" fails toLongLong and is not checked; a dts equal to the
        // stream's previous one counts as not increasing.
        if (dtsKnown) {
            if (lastDts.contains(stream) && dts <= lastDts[stream])
                return QStringLiteral("stream %1: dts %2 after %3").arg(stream, QString::number(dts),
                                                                         QString::number(lastDts[stream]));
            lastDts[stream] = dts;
        }
        // pts is checked only for sound, since video pts can go backwards in decode order when
        // pictures are reordered.
        if (type == "audio" && ptsKnown) {
            if (lastSoundPts.contains(stream) && pts <= lastSoundPts[stream])
                return QStringLiteral("sound: pts %1 after %2").arg(pts).arg(lastSoundPts[stream]);
            lastSoundPts[stream] = pts;
        }
    }
    // Empty means every stream's times increased; a file with no timed packets is reported
    // instead.
    return lastDts.isEmpty() ? QStringLiteral("no packets") : QString();
}

QString decodeWarnings(const QString& path)
{
    QByteArray errors;
    // -v warning keeps only warnings and errors on standard error while the null muxer discards
    // the output, so an empty answer means a quiet decode.
    run(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "warning", "-i", path, "-f", "null", "-"}, &errors);
    return QString::fromUtf8(errors).trimmed();
}

}  // namespace fixtures
