#include "common/LyingHeaders.h"

#include "common/FixtureBytes.h"
#include "common/MediaFixtures.h"

#include <QtEndian>
#include <cstring>

namespace fixtures {

namespace {

constexpr double kDeclared = 1.0;

QStringList pictureAndTone(int seconds)
{
    const QString d = QString::number(seconds);
    return {"-f",   "lavfi",   "-i", "testsrc2=s=160x120:r=25:d=" + d,
            "-f",   "lavfi",   "-i", "sine=frequency=440:sample_rate=44100:duration=" + d,
            "-c:v", "libx264", "-g", "25",
            "-c:a", "aac"};
}

quint32 big32(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); }

void putBig32(QByteArray& bytes, qsizetype at, quint32 value) { qToBigEndian(value, bytes.data() + at); }

void putBig64(QByteArray& bytes, qsizetype at, quint64 value) { qToBigEndian(value, bytes.data() + at); }

// MP4: boxes are a 4-byte size and a 4-byte type; moov holds mvhd and the
// traks, a trak tkhd and mdia, mdia mdhd. Version 0 boxes keep 32-bit
// times: mvhd's and mdhd's duration after their own timescale, tkhd's (in
// mvhd's timescale) after the track's id and a reserved word.
struct Mp4Patch {
    QByteArray bytes;
    quint32 movieScale = 0;
    int patched = 0;

    void walk(qsizetype from, qsizetype to, double seconds)
    {
        for (qsizetype box = from; box + 8 <= to;) {
            const quint32 size = big32(bytes, box);
            const QByteArray type = bytes.mid(box + 4, 4);
            if (size < 8 || box + size > to)
                return;
            const qsizetype body = box + 8;
            const bool version0 = bytes.at(body) == 0;
            if (type == "moov" || type == "trak" || type == "mdia") {
                walk(body, box + size, seconds);
            } else if (version0 && type == "mvhd") {
                movieScale = big32(bytes, body + 12);
                putBig32(bytes, body + 16, quint32(seconds * movieScale));
                ++patched;
            } else if (version0 && type == "tkhd" && movieScale > 0) {
                putBig32(bytes, body + 20, quint32(seconds * movieScale));
                ++patched;
            } else if (version0 && type == "mdhd") {
                putBig32(bytes, body + 16, quint32(seconds * big32(bytes, body + 12)));
                ++patched;
            }
            box += size;
        }
    }
};

QByteArray mp4Saying(QByteArray bytes, double seconds)
{
    Mp4Patch patch{std::move(bytes)};
    patch.walk(0, patch.bytes.size(), seconds);
    // mvhd, then a tkhd and an mdhd for each of the two tracks.
    return patch.patched == 5 ? patch.bytes : QByteArray();
}

// FLAC: "fLaC", a 4-byte block header, then STREAMINFO, whose bytes 10-17
// hold the sample rate (20 bits), channels (3), bits (5) and the total
// number of samples (36).
QByteArray flacSaying(QByteArray bytes, quint64 samples)
{
    if (bytes.size() < 42 || !bytes.startsWith("fLaC"))
        return {};
    quint64 fields = qFromBigEndian<quint64>(bytes.constData() + 18);
    constexpr quint64 kSamplesMask = (quint64(1) << 36) - 1;
    fields = (fields & ~kSamplesMask) | (samples & kSamplesMask);
    putBig64(bytes, 18, fields);
    return bytes;
}

}  // namespace

// The segment's Info holds Duration (ID 0x4489) as an 8-byte float counted
// in TimecodeScale units, a millisecond as ffmpeg writes it.
QByteArray matroskaSaying(QByteArray bytes, double seconds)
{
    const qsizetype at = bytes.indexOf(QByteArray("\x44\x89\x88", 3));
    if (at < 0 || at > 4096)
        return {};
    const double units = seconds * 1000.0;
    quint64 raw = 0;
    std::memcpy(&raw, &units, sizeof raw);
    putBig64(bytes, at + 3, raw);
    return bytes;
}

LyingFile lyingHeaderFile(LyingContainer container)
{
    LyingFile file;
    file.declaredSeconds = kDeclared;
    switch (container) {
    case LyingContainer::Matroska:
        file.clean = mediaFixture({"lying-20s", "mkv", pictureAndTone(20)});
        file.lying = changedFixture(file.clean, "says-1s", [](QByteArray b) { return matroskaSaying(b, kDeclared); });
        break;
    case LyingContainer::Mp4:
        file.clean = mediaFixture({"lying-20s", "mp4", pictureAndTone(20)});
        file.lying = changedFixture(file.clean, "says-1s", [](QByteArray b) { return mp4Saying(b, kDeclared); });
        break;
    case LyingContainer::Flac:
        file.clean =
            mediaFixture({"lying-5s",
                          "flac",
                          {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=5", "-c:a", "flac"}});
        file.lying = changedFixture(file.clean, "says-1s",
                                    [](QByteArray b) { return flacSaying(b, quint64(kDeclared * 44100)); });
        break;
    }
    return file;
}

}  // namespace fixtures
