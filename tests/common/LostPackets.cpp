#include "common/LostPackets.h"

#include "common/MediaFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <random>

namespace fixtures {

namespace {

constexpr int kPacket = 188;

QStringList recording(int seconds, int sampleRate, int channels, double offset)
{
    const QString length = QString::number(seconds);
    const QString tone = QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(sampleRate).arg(seconds);
    return QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=" + length, "-f", "lavfi", "-i", tone}
           + QStringList{"-ac", QString::number(channels), "-c:v", "mpeg2video", "-c:a", "mp2"}
           + QStringList{"-output_ts_offset", QString::number(offset), "-f", "mpegts"};
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `bytes` to `path` in one step, so that another process reads the
// whole file or none.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

QString lostPacketsTs(int seconds, int lossPerMille, unsigned seed)
{
    const QString clean =
        mediaFixture({QStringLiteral("recording-%1s").arg(seconds), "ts", recording(seconds, 48000, 2, 0)});
    const QString path = QStringLiteral("%1/%2-lost%3-seed%4.ts")
                             .arg(QFileInfo(clean).absolutePath(), QFileInfo(clean).completeBaseName())
                             .arg(lossPerMille)
                             .arg(seed);
    if (clean.isEmpty() || QFileInfo::exists(path))
        return clean.isEmpty() ? QString() : path;
    const QByteArray whole = bytesOf(clean);
    std::mt19937 draw(seed);
    QByteArray kept;
    kept.reserve(whole.size());
    for (qsizetype at = 0; at + kPacket <= whole.size(); at += kPacket) {
        if (draw() % 1000 >= unsigned(lossPerMille))
            kept.append(whole.constData() + at, kPacket);
    }
    return writeWhole(path, kept) ? path : QString();
}

QString soundChangesTs()
{
    const QString first = mediaFixture({"recording-stereo-48k", "ts", recording(2, 48000, 2, 0)});
    const QString second = mediaFixture({"recording-mono-32k", "ts", recording(2, 32000, 1, 2)});
    const QString path = QStringLiteral("%1/recordings-joined-%2-%3.ts")
                             .arg(QFileInfo(first).absolutePath(), QFileInfo(first).completeBaseName(),
                                  QFileInfo(second).completeBaseName());
    if (first.isEmpty() || second.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    return writeWhole(path, bytesOf(first) + bytesOf(second)) ? path : QString();
}

}  // namespace fixtures
