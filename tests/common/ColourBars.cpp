/*
 * Measures colour bars in decoded pictures. decodedPicture wraps one RGB frame from decodePictures
 * in a QImage; barCentres scans one row for long runs of near-equal colour; coloursAt samples that
 * row at those centres; and largestDifference compares two such samplings channel by channel.
 */
#include "common/ColourBars.h"

#include "common/MediaFixtures.h"

#include <algorithm>
#include <cstdlib>

namespace {

Rgb pixel(const QImage& picture, int x, int y)
{
    const QRgb p = picture.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

int difference(const Rgb& a, const Rgb& b)
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

}  // namespace

QImage decodedPicture(const QString& path, int index, const QString& filter)
{
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(path, QStringLiteral("rgb24"), filter);
    if (index >= pictures.frames.size())
        return {};
    const QByteArray& bytes = pictures.frames[index];
    // The QImage only points at the QByteArray's bytes, so copy() gives it pixels of its own
    // before the array goes away; each row is width*3 bytes with no padding.
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), pictures.width, pictures.height,
                  pictures.width * 3, QImage::Format_RGB888)
        .copy();
}

QList<double> barCentres(const QImage& picture)
{
    QList<double> centres;
    if (picture.isNull())
        return centres;
    const int width = picture.width();
    const int y = picture.height() / 3;
    int start = 0;
    // x runs one past the last pixel so that the final run is closed too. At width 200, runs
    // shorter than 10 pixels are dropped, and a run from 0 to 40 gives a centre of 20/200 = 0.1.
    for (int x = 1; x <= width; ++x) {
        if (x < width && difference(pixel(picture, x, y), pixel(picture, start, y)) <= 3)
            continue;
        if (x - start >= width / 20)
            centres << (start + x) / 2.0 / width;
        start = x;
    }
    return centres;
}

QList<Rgb> coloursAt(const QImage& picture, const QList<double>& centres)
{
    QList<Rgb> colours;
    if (picture.isNull())
        return colours;
    for (double centre : centres)
        colours << pixel(picture, std::clamp(int(centre * picture.width()), 0, picture.width() - 1),
                         picture.height() / 3);
    return colours;
}

int largestDifference(const QList<Rgb>& a, const QList<Rgb>& b)
{
    // 256 is above any channel difference of 0 to 255, so a caller's threshold check fails.
    if (a.isEmpty() || a.size() != b.size())
        return 256;
    int largest = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        largest = std::max(largest, difference(a[i], b[i]));
    return largest;
}

std::string describe(const QList<Rgb>& colours)
{
    std::string text;
    for (const Rgb& c : colours)
        text += "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ") ";
    return text;
}
