/*
 * Makes MPEG-TS fixtures through mediaFixture from lavfi recipes and derives damaged ones:
 * lostPacketsTs drops 188-byte packets from a clean recording through changedFixture, and
 * soundChangesTs writes two recordings with different sound end to end into one file beside the
 * first.
 */
#include "common/LostPackets.h"

#include "common/FixtureBytes.h"
#include "common/MediaFixtures.h"

#include <QFileInfo>
#include <random>

namespace fixtures {

namespace {

constexpr int kPacket = 188;

QStringList recording(int seconds, int sampleRate, int channels, double offset)
{
    const QString length = QString::number(seconds);
    const QString tone = QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(sampleRate).arg(seconds);
    // -output_ts_offset starts the times at `offset`, so the second recording, offset by 2 s,
    // follows the first once joined.
    return QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=" + length, "-f", "lavfi", "-i", tone}
           + QStringList{"-ac", QString::number(channels), "-c:v", "mpeg2video", "-c:a", "mp2"}
           + QStringList{"-output_ts_offset", QString::number(offset), "-f", "mpegts"};
}

}  // namespace

QString lostPacketsTs(int seconds, int lossPerMille, unsigned seed)
{
    const QString clean =
        mediaFixture({QStringLiteral("recording-%1s").arg(seconds), "ts", recording(seconds, 48000, 2, 0)});
    return changedFixture(clean, QStringLiteral("lost%1-seed%2").arg(lossPerMille).arg(seed), [&](QByteArray whole) {
        std::mt19937 draw(seed);
        QByteArray kept;
        kept.reserve(whole.size());
        // Only whole 188-byte packets are read, so a shorter tail is dropped. A draw below
        // lossPerMille drops the packet: with 20, about 2 % are lost.
        for (qsizetype at = 0; at + kPacket <= whole.size(); at += kPacket) {
            if (draw() % 1000 >= unsigned(lossPerMille))
                kept.append(whole.constData() + at, kPacket);
        }
        return kept;
    });
}

QString soundChangesTs()
{
    const QString first = mediaFixture({"recording-stereo-48k", "ts", recording(2, 48000, 2, 0)});
    const QString second = mediaFixture({"recording-mono-32k", "ts", recording(2, 32000, 1, 2)});
    const QString path = QStringLiteral("%1/recordings-joined-%2-%3.ts")
                             .arg(QFileInfo(first).absolutePath(), QFileInfo(first).completeBaseName(),
                                  QFileInfo(second).completeBaseName());
    // The path is built before this check, but nothing is written when either recording is
    // missing.
    if (first.isEmpty() || second.isEmpty())
        return {};
    // A joined file already made is reused, so it is written only once.
    if (QFileInfo::exists(path))
        return path;
    return writeWhole(path, fileBytes(first) + fileBytes(second)) ? path : QString();
}

}  // namespace fixtures
