/*
 * Builds interlaced fixtures through mediaFixture from lavfi arguments that weave a moving pattern
 * into two-field pictures. detectFields first writes pictures held in memory as raw BGRA, has the
 * ffmpeg command store their luma in FFV1, and then judges that stored file.
 */
#include "common/InterlacedRecordings.h"

#include <QFile>
#include <QTemporaryDir>

namespace fixtures {

namespace {

QString patternName(Pattern pattern)
{
    // The name also goes into each fixture's name, so each pattern gets its own file.
    return pattern == Pattern::TestSrc2 ? QStringLiteral("testsrc2") : QStringLiteral("testsrc");
}

// `seconds` of the pattern at `size`, shot at `fieldRate` fields a second
// and woven into pictures of two fields, `bottomFirst` or top first.
QStringList wovenPictures(Pattern pattern, const QString& size, const QString& fieldRate, const QString& seconds,
                          bool bottomFirst)
{
    // The pattern is shot at the field rate, and tinterlace weaves pairs of shots into one picture
    // at half that rate: 3.4 s at 60000/1001 gives about 102 pictures at 29.97. setfield marks the
    // order, and -shortest ends at the shorter of pattern and tone.
    return {"-f",
            "lavfi",
            "-i",
            QStringLiteral("%1=s=%2:r=%3:d=%4").arg(patternName(pattern), size, fieldRate, seconds),
            "-f",
            "lavfi",
            "-i",
            QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
            "-vf",
            bottomFirst ? "tinterlace=interleave_bottom,setfield=bff" : "tinterlace=interleave_top,setfield=tff",
            "-shortest"};
}

}  // namespace

QString ntscDv(const QString& extension, Pattern pattern)
{
    const QString dv = mediaFixture(
        {QStringLiteral("ntsc-dv-") + patternName(pattern), QStringLiteral("dv"),
         wovenPictures(pattern, "720x480", "60000/1001", "3.4", true) + QStringList{"-target", "ntsc-dv"}});
    // The AVI copies the raw DV's streams, so both hold the same coded pictures; an empty raw path
    // is returned as it is.
    if (extension == QLatin1String("dv") || dv.isEmpty())
        return dv;
    return mediaFixture({QStringLiteral("ntsc-dv-") + patternName(pattern), extension, {"-i", dv, "-c", "copy"}});
}

QString palDv(Pattern pattern)
{
    return mediaFixture({QStringLiteral("pal-dv-") + patternName(pattern), QStringLiteral("dv"),
                         wovenPictures(pattern, "720x576", "50", "4", true) + QStringList{"-target", "pal-dv"}});
}

QString interlacedMxf(const QString& size, Pattern pattern)
{
    // +ildct+ilme codes the pictures as interlaced and -top 1 marks top field first, matching the
    // top-first weave.
    return mediaFixture({QStringLiteral("xdcam-") + patternName(pattern), QStringLiteral("mxf"),
                         wovenPictures(pattern, size, "50", "4", false)
                             + QStringList{"-c:v", "mpeg2video", "-pix_fmt", "yuv422p", "-flags", "+ildct+ilme", "-top",
                                           "1", "-b:v", "20M", "-c:a", "pcm_s16le"}});
}

FieldDetection detectFields(const QList<QImage>& pictures, int rate)
{
    // No pictures, and each failure below, give a default-made FieldDetection.
    if (pictures.isEmpty())
        return {};
    QTemporaryDir folder;
    const QString raw = folder.filePath(QStringLiteral("pictures.bgra"));
    QFile file(raw);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QSize size = pictures.first().size();
    for (const QImage& picture : pictures) {
        const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
        // The raw stream has a single frame size, so a picture of another size stops the run.
        if (pixels.size() != size)
            return {};
        for (int y = 0; y < size.height(); ++y)
            file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), qint64(size.width()) * 4);
    }
    file.close();
    const QString stored = folder.filePath(QStringLiteral("pictures.mkv"));
    // gray keeps only luma, and FFV1 stores it losslessly, so idet never sees chroma.
    const QStringList arguments{"-f",       "rawvideo",
                                "-pix_fmt", "bgra",
                                "-s",       QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                                "-r",       QString::number(rate),
                                "-i",       raw,
                                "-pix_fmt", "gray",
                                "-c:v",     "ffv1",
                                stored};
    if (!runFfmpeg(arguments))
        return {};
    // The path overload judges the stored file, while the temporary folder still exists.
    return detectFields(stored);
}

}  // namespace fixtures
