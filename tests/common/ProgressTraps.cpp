#include "common/ProgressTraps.h"

#include "common/FixtureBytes.h"
#include "common/LyingHeaders.h"
#include "common/MediaFixtures.h"

#include <QFileInfo>
#include <QtEndian>

namespace fixtures {

namespace {

constexpr qint64 kPadding = 50 * 1024 * 1024;

QStringList pictureAndTone(int seconds, int rate)
{
    const QString d = QString::number(seconds);
    return {"-f",       "lavfi",   "-i",   QStringLiteral("testsrc2=s=160x120:r=%1:d=%2").arg(rate).arg(d),
            "-f",       "lavfi",   "-i",   "sine=frequency=440:sample_rate=44100:duration=" + d,
            "-c:v",     "libx264", "-g",   QString::number(rate),
            "-threads", "1",       "-c:a", "aac"};
}

QByteArray big32(quint32 value)
{
    QByteArray bytes(4, 0);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// An EBML element whose size is written in eight bytes (a 0x01 marker and
// seven of value), as the ffmpeg command writes the segment's.
QByteArray ebmlHead(const QByteArray& id, quint64 size)
{
    QByteArray head = id;
    head.append(char(0x01));
    for (int shift = 48; shift >= 0; shift -= 8)
        head.append(char((size >> shift) & 0xff));
    return head;
}

QByteArray ebml(const QByteArray& id, const QByteArray& payload) { return ebmlHead(id, payload.size()) + payload; }

// The size in an eight-byte EBML size field at `at`; -1 when it is not one.
qint64 ebmlLongSize(const QByteArray& bytes, qsizetype at)
{
    if (at + 8 > bytes.size() || bytes.at(at) != 0x01)
        return -1;
    qint64 size = 0;
    for (int i = 1; i < 8; ++i)
        size = (size << 8) | uchar(bytes.at(at + i));
    return size;
}

// Appends an Attachments element whose file is `zeros` bytes long (its data
// left for the caller to add as zeros), grows the segment to hold it, and
// adds its place to the seek head, taking the room from the Void element
// that follows the seek head. The layout is the ffmpeg command's: the
// segment's size in eight bytes, the seek head first in it with a one-byte
// size, then a Void.
QByteArray matroskaWithAttachment(QByteArray bytes, qint64 zeros)
{
    const QByteArray segmentId("\x18\x53\x80\x67", 4);
    const qsizetype segment = bytes.indexOf(segmentId);
    const qint64 segmentSize = segment < 0 ? -1 : ebmlLongSize(bytes, segment + 4);
    if (segmentSize < 0)
        return {};
    const qsizetype segmentData = segment + 12;
    const QByteArray seekHeadId("\x11\x4d\x9b\x74", 4);
    if (bytes.mid(segmentData, 4) != seekHeadId || !(uchar(bytes.at(segmentData + 4)) & 0x80))
        return {};
    const int seekHeadSize = uchar(bytes.at(segmentData + 4)) & 0x7f;
    const qsizetype voidAt = segmentData + 5 + seekHeadSize;
    if (uchar(bytes.at(voidAt)) != 0xec)
        return {};
    // The Void's size: a length marker in its first byte, then the value.
    const uchar first = uchar(bytes.at(voidAt + 1));
    int length = 1;
    while (length <= 8 && !(first & (0x80 >> (length - 1))))
        ++length;
    if (length > 8)
        return {};
    qint64 voidSize = first & ((0x80 >> (length - 1)) - 1);
    for (int i = 1; i < length; ++i)
        voidSize = (voidSize << 8) | uchar(bytes.at(voidAt + 1 + i));
    const qsizetype roomEnd = voidAt + 1 + length + voidSize;

    const QByteArray attachmentsId("\x19\x41\xa4\x69", 4);
    const qint64 attachmentsAt = bytes.size();
    const QByteArray fileData = ebmlHead("\x46\x5c", quint64(zeros));
    const QByteArray fileFields = ebml("\x46\x6e", "padding.bin") + ebml("\x46\x60", "application/octet-stream")
                                  + ebml("\x46\xae", QByteArray("\x00\x00\x00\x00\x00\x00\x30\x39", 8)) + fileData;
    const QByteArray attachedFile = ebmlHead("\x61\xa7", quint64(fileFields.size() + zeros)) + fileFields;
    const QByteArray attachments = ebmlHead(attachmentsId, quint64(attachedFile.size() + zeros)) + attachedFile;

    // Seek { SeekID Attachments, SeekPosition from the segment's data }.
    const QByteArray entry = QByteArray("\x4d\xbb\x8e", 3) + QByteArray("\x53\xab\x84", 3) + attachmentsId
                             + QByteArray("\x53\xac\x84", 3) + big32(quint32(attachmentsAt - segmentData));
    const int grownSize = seekHeadSize + int(entry.size());
    QByteArray seekHead =
        seekHeadId + QByteArray(1, char(0x80 | grownSize)) + bytes.mid(segmentData + 5, seekHeadSize) + entry;
    const qint64 voidLeft = roomEnd - segmentData - seekHead.size() - 9;
    if (grownSize > 126 || voidLeft < 0)
        return {};
    seekHead += ebmlHead("\xec", quint64(voidLeft)) + QByteArray(voidLeft, 0);
    bytes.replace(segmentData, roomEnd - segmentData, seekHead);
    bytes.replace(segment, 12, ebmlHead(segmentId, quint64(segmentSize + attachments.size() + zeros)));
    return bytes + attachments;
}

// A canonical WAV header for `seconds` of 16-bit mono sound at `rate`.
QByteArray wavHeader(int rate, int seconds)
{
    const quint32 data = quint32(rate) * 2 * quint32(seconds);
    QByteArray header;
    const auto little32 = [&](quint32 value) {
        char b[4];
        qToLittleEndian(value, b);
        header.append(b, 4);
    };
    const auto little16 = [&](quint16 value) {
        char b[2];
        qToLittleEndian(value, b);
        header.append(b, 2);
    };
    header.append("RIFF");
    little32(36 + data);
    header.append("WAVEfmt ");
    little32(16);
    little16(1);  // PCM
    little16(1);  // one channel
    little32(quint32(rate));
    little32(quint32(rate) * 2);
    little16(2);
    little16(16);
    header.append("data");
    little32(data);
    return header;
}

}  // namespace

QString mp4WithPaddingAfterItsStreams()
{
    const QString clean = mediaFixture({"progress-60s", "mp4", pictureAndTone(60, 25)});
    return changedFixture(
        clean, "free-tail", [](QByteArray bytes) { return bytes + big32(quint32(8 + kPadding)) + "free"; }, kPadding);
}

QString matroskaSayingTenHours()
{
    const QString clean = mediaFixture({"progress-180s", "mkv", pictureAndTone(180, 10)});
    return changedFixture(clean, "says-10h", [](QByteArray bytes) { return matroskaSaying(bytes, 36000); });
}

QString matroskaWithAttachmentAtItsEnd()
{
    const QString clean = mediaFixture({"progress-60s", "mkv", pictureAndTone(60, 25)});
    return changedFixture(
        clean, "attachment-tail", [](QByteArray bytes) { return matroskaWithAttachment(bytes, kPadding); }, kPadding);
}

QString twoHoursOfSilence()
{
    const QString path = fixtureFolder() + QStringLiteral("/silence-2h.wav");
    constexpr int kRate = 44100;
    constexpr int kSeconds = 2 * 3600;
    if (QFileInfo::exists(path) || writeWhole(path, wavHeader(kRate, kSeconds), qint64(kRate) * 2 * kSeconds))
        return path;
    return {};
}

}  // namespace fixtures
