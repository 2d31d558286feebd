/*
 * Builds the numbered fixture from a lavfi picture drawn by geq plus a sine tone, cached through
 * mediaFixture, and reads the numbers back from pictures decoded by decodePictures. Each half of a
 * picture is a flat grey of 24 + 32·d for one base-7 digit d, so numbersShown gets n mod 49 from
 * two luma samples on the middle row.
 */
#include "common/NumberedPictures.h"

#include "common/MediaFixtures.h"

#include <algorithm>
#include <cmath>

namespace fixtures {

namespace {
constexpr int kLevels = 7;
constexpr int kDarkest = 24;
constexpr int kStep = 32;

// Rounds to the nearest level and clamps to 0..6, so coding drift under 16 levels still gives the
// right digit: luma 90 gives (90 - 24) / 32 = 2.06, so digit 2.
int digitOf(unsigned char luma) { return std::clamp(int(std::lround((luma - kDarkest) / double(kStep))), 0, kLevels - 1); }
}  // namespace

QString numberedPictures(const QString& extension)
{
    const QString pictures = QStringLiteral(
        "nullsrc=s=160x120:r=25:d=5,"
        "geq=lum='if(lt(X\\,W/2)\\,24+32*mod(N\\,7)\\,24+32*mod(floor(N/7)\\,7))':cb=128:cr=128,format=yuv420p");
    QStringList arguments{"-f", "lavfi", "-i", pictures, "-f", "lavfi", "-i"};
    // "mpg" gets MPEG-2 and MP2 in the vob muxer; a very large -sc_threshold keeps scene changes
    // from adding key pictures, as -sc_threshold 0 does for x264 in the other branch.
    if (extension == QLatin1String("mpg")) {
        arguments << QStringList{"sine=frequency=440:sample_rate=48000:duration=5",
                                 "-c:v", "mpeg2video", "-q:v", "3", "-g", "25", "-bf", "2", "-sc_threshold", "1000000000",
                                 "-c:a", "mp2", "-f", "vob"};
    } else {
        arguments << QStringList{"sine=frequency=440:sample_rate=44100:duration=5",
                                 "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-keyint_min", "25",
                                 "-sc_threshold", "0", "-bf", "2", "-c:a", "aac", "-ac", "2"};
    }
    // The output ends with the shorter of the two inputs.
    arguments << QStringLiteral("-shortest");
    return mediaFixture({QStringLiteral("numbered"), extension, arguments});
}

QList<int> numbersShown(const QString& path)
{
    // The luma plane as stored: no range conversion between file and test.
    const DecodedPictures pictures = decodePictures(path, QStringLiteral("yuv420p"));
    QList<int> numbers;
    const int row = pictures.height / 2;
    for (const QByteArray& frame : pictures.frames) {
        const auto luma = [&](int x) { return static_cast<unsigned char>(frame.at(row * pictures.width + x)); };
        // Samples the centres of the two halves: picture 10 shows 3 on the left and 1 on the
        // right, giving 3 + 7·1 = 10.
        numbers << digitOf(luma(pictures.width / 4)) + kLevels * digitOf(luma(3 * pictures.width / 4));
    }
    return numbers;
}

}  // namespace fixtures
