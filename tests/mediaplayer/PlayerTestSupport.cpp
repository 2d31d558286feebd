/*
 * Builds the player tests' media fixtures through fixtures::mediaFixture, each given as a name, an
 * extension and the ffmpeg arguments that make it, and offers three ways to read a picture to
 * compare with: decoded by the ffmpeg command into a temporary PNG, copied from the player's
 * snapshot bytes, or grabbed from the player's view on screen. It also draws a watermark image
 * into a given folder. The functions share no state.
 */
#include "mediaplayer/PlayerTestSupport.h"

#include "WQMoviePlayer.h"
#include "media/VideoChain.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>

namespace playertest {

QString rampMp4()
{
    // The geq luma is 20 + (N*6 mod 216), so picture 37 has level 20 + (222 mod 216) = 26; -qp 0
    // keeps each level exact.
    return fixtures::mediaFixture(
        {QStringLiteral("player-ramp"),
         QStringLiteral("mp4"),
         {"-f",       "lavfi",   "-i",      "nullsrc=s=160x120:r=25:d=4,geq=lum='20+mod(N*6\\,216)':cb=128:cr=128",
          "-f",       "lavfi",   "-i",      "sine=frequency=440:sample_rate=44100:duration=4",
          "-c:v",     "libx264", "-preset", "ultrafast",
          "-qp",      "0",       "-g",      "25",
          "-pix_fmt", "yuv420p", "-c:a",    "aac",
          "-shortest"}});
}

QString shortClipMp4()
{
    return fixtures::mediaFixture({QStringLiteral("player-short"),
                                   QStringLiteral("mp4"),
                                   {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=1", "-f", "lavfi", "-i",
                                    "sine=frequency=440:sample_rate=44100:duration=1", "-c:v", "libx264", "-preset",
                                    "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}});
}

QString soundOnlyM4a()
{
    return fixtures::mediaFixture(
        {QStringLiteral("player-sound"),
         QStringLiteral("m4a"),
         {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1", "-c:a", "aac"}});
}

QImage ffmpegPicture(const QString& path, int index)
{
    // The folder and the PNG in it are deleted when this returns, so the image must be loaded
    // before then.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("picture.png"));
    QString errors;
    // select keeps only picture `index` (its comma escaped for the filter graph), and passthrough
    // stops ffmpeg from duplicating or dropping pictures around it.
    const bool ok = fixtures::runFfmpeg({"-i", path, "-vf", QStringLiteral("select=eq(n\\,%1)").arg(index), "-fps_mode",
                                         "passthrough", "-frames:v", "1", "-pix_fmt", "rgba", out},
                                        &errors);
    if (!ok) {
        qWarning("ffmpeg could not decode picture %d of %s: %s", index, qPrintable(path), qPrintable(errors));
        return {};
    }
    return QImage(out).convertToFormat(QImage::Format_ARGB32);
}

QString watermarkPicture(const QString& folder)
{
    QImage mark(64, 32, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setBrush(QColor(255, 200, 0, 220));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(2, 2, 60, 28));
    // Painting must end before the image is saved.
    painter.end();
    const QString path = folder + QStringLiteral("/mark.png");
    mark.save(path);
    return path;
}

QImage snapshot(WQMoviePlayer& player)
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    if (player.Snapshot(&width, &height, &pixels) < 0 || width < 1 || height < 1)
        return {};
    // Premultiplied BGRA bytes are Qt's premultiplied ARGB words on this machine.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4, image.scanLine(y));
    return image;
}

QColor shownCentre(WQMoviePlayer& player)
{
    QWidget* view = player.view();
    // grab() renders the widget as shown, so this includes the view's own scaling, unlike
    // snapshot().
    const QImage shown = view->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

}  // namespace playertest
