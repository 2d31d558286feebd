/*
 * Makes damaged and fragmented fixtures: flippedBits gives changedFixture a function that turns a
 * copy of a fixture's bytes into its damaged bytes, and fragmentedMp4 hands mediaFixture the
 * arguments for the ffmpeg command.
 */
#include "common/FlippedBits.h"

#include "common/FixtureBytes.h"
#include "common/MediaFixtures.h"

#include <random>

namespace fixtures {

QString flippedBits(const QString& from, int count, unsigned seed)
{
    constexpr qsizetype kKept = 64;  // the first bytes say what the file is
    return changedFixture(from, QStringLiteral("flipped%1-seed%2").arg(count).arg(seed), [&](QByteArray bytes) {
        // A file of 64 bytes or fewer has no bit past the kept ones, so the empty result is
        // returned.
        if (bytes.size() <= kKept)
            return QByteArray();
        std::mt19937 draw(seed);
        const quint64 bits = quint64(bytes.size() - kKept) * 8;
        for (int i = 0; i < count; ++i) {
            // Each bit drawn lies past the kept bytes: with 100 bytes there are 288 bits, so bits
            // 512 to 799 (bytes 64 to 99) can be drawn. A bit drawn twice flips back.
            const quint64 bit = quint64(kKept) * 8 + quint64(draw()) % bits;
            bytes[qsizetype(bit / 8)] = char(uchar(bytes.at(qsizetype(bit / 8))) ^ (1u << (bit % 8)));
        }
        return bytes;
    });
}

QString fragmentedMp4()
{
    return mediaFixture(
        {"fragmented",
         "mp4",
         {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=6", "-f", "lavfi", "-i", "sine=duration=6",
          "-c:v", "libx264", "-c:a", "aac", "-movflags", "frag_keyframe+empty_moov"}});
}

}  // namespace fixtures
