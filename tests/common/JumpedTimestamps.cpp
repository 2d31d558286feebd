#include "common/JumpedTimestamps.h"

#include "common/MediaFixtures.h"

#include <QFile>
#include <QProcess>

namespace fixtures {

namespace {

struct Recipe {
    const char* name;
    const char* extension;
    double seconds;
    QStringList codecs;  // what the container is written with
};

Recipe recipeOf(JumpedContainer container)
{
    switch (container) {
    case JumpedContainer::Flv:
        return {"jump-flv", "flv", 3, {"-c:v", "flv1", "-c:a", "libmp3lame", "-f", "flv"}};
    case JumpedContainer::MpegTs:
        return {"jump-ts", "ts", 5, {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpegts"}};
    case JumpedContainer::MpegPs:
        break;
    }
    return {"jump-mpeg", "mpg", 2, {"-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg"}};
}

uint8_t at(const QByteArray& bytes, qsizetype i) { return uint8_t(bytes.at(i)); }

uint32_t bigEndian(const QByteArray& bytes, qsizetype i, int count)
{
    uint32_t value = 0;
    for (int k = 0; k < count; ++k)
        value = (value << 8) | at(bytes, i + k);
    return value;
}

// FLV: after the 9-byte header and a 4-byte size, tags of type (1), data size
// (3), timestamp (3 bytes and an extension byte holding bits 24-31), stream
// id (3), data, and a 4-byte trailing size. The first video tag from
// `fromMs` on gets the extension byte 0xff.
bool jumpFlvTag(QByteArray& bytes, uint32_t fromMs)
{
    if (bytes.size() < 13 || !bytes.startsWith("FLV"))
        return false;
    for (qsizetype tag = bigEndian(bytes, 5, 4) + 4; tag + 11 <= bytes.size();
         tag += 11 + bigEndian(bytes, tag + 1, 3) + 4) {
        const uint32_t ms = bigEndian(bytes, tag + 4, 3) | uint32_t(at(bytes, tag + 7)) << 24;
        if (at(bytes, tag) == 9 && ms >= fromMs) {
            bytes[tag + 7] = char(0xff);
            return true;
        }
    }
    return false;
}

// MPEG-TS and MPEG-PS: the first video PES header (00 00 01 E0) from `from`
// on that carries a PTS gets bit 32 of its PTS, and of its DTS when it has
// one, set. The 5-byte time field keeps bits 32-30 in bits 3-1 of its first
// byte, which starts with 0010 (PTS only) or 0011 (PTS then DTS).
bool jumpPesHeader(QByteArray& bytes, qsizetype from)
{
    for (qsizetype pes = bytes.indexOf(QByteArray("\x00\x00\x01\xe0", 4), from); pes >= 0 && pes + 20 < bytes.size();
         pes = bytes.indexOf(QByteArray("\x00\x00\x01\xe0", 4), pes + 1)) {
        qsizetype time = -1;
        if ((at(bytes, pes + 6) & 0xc0) == 0x80) {  // an MPEG-2 PES header
            if (at(bytes, pes + 7) & 0x80)
                time = pes + 9;
        } else {  // MPEG-1: stuffing, an optional buffer size, then the times
            qsizetype p = pes + 6;
            while (p < pes + 22 && at(bytes, p) == 0xff)
                ++p;
            if ((at(bytes, p) & 0xc0) == 0x40)
                p += 2;
            time = p;
        }
        if (time < 0 || time + 10 > bytes.size())
            continue;
        const int marker = at(bytes, time) >> 4;
        if (marker != 2 && marker != 3)
            continue;
        bytes[time] = char(at(bytes, time) | 0x08);
        if (marker == 3)
            bytes[time + 5] = char(at(bytes, time + 5) | 0x08);
        return true;
    }
    return false;
}

}  // namespace

JumpedFile jumpedTimestampFile(JumpedContainer container, const QString& folder)
{
    const Recipe recipe = recipeOf(container);
    const QString seconds = QString::number(recipe.seconds);
    JumpedFile file;
    file.clean = mediaFixture(
        {QString::fromLatin1(recipe.name),
         QString::fromLatin1(recipe.extension),
         QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=" + seconds, "-f", "lavfi", "-i",
                     "sine=frequency=440:sample_rate=44100:duration=" + seconds}
             + recipe.codecs});
    QFile clean(file.clean);
    if (file.clean.isEmpty() || !clean.open(QIODevice::ReadOnly))
        return file;
    QByteArray bytes = clean.readAll();
    const bool jumped = container == JumpedContainer::Flv ? jumpFlvTag(bytes, uint32_t(recipe.seconds * 500))
                                                          : jumpPesHeader(bytes, bytes.size() / 2);
    QFile damaged(folder + QStringLiteral("/damaged.") + QLatin1String(recipe.extension));
    if (!jumped || !damaged.open(QIODevice::WriteOnly) || damaged.write(bytes) != bytes.size())
        return file;
    file.damaged = damaged.fileName();
    return file;
}

double latestPacketSeconds(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "packet=pts_time,dts_time", "-of",
                                            "csv=p=0", path});
    probe.closeWriteChannel();
    if (!probe.waitForFinished(120000))
        return 0;
    double latest = 0;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        for (const QByteArray& field : line.split(','))
            latest = std::max(latest, field.toDouble());
    }
    return latest;
}

}  // namespace fixtures
