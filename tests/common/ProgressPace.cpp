/*
 * Measures progress against real reading. packetBytes asks ffprobe for the byte span of the
 * packets. descriptorOf and readPosition find this process's descriptor on a file and its offset
 * through /proc. workDone turns that offset into a percent of the span, and paceOf sums up samples
 * that pair what the progress said with that work.
 */
#include "common/ProgressPace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <limits>
#include <set>

namespace fixtures {

PacketBytes packetBytes(const QString& path, const QString& interval)
{
    // With csv=p=0 a packet line is read below as size then position, and the format's duration
    // arrives as a line of one field.
    QStringList arguments{"-v", "error", "-show_entries", "packet=pos,size:format=duration", "-of", "csv=p=0"};
    if (!interval.isEmpty())
        arguments << "-read_intervals" << interval;
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), arguments << path);
    probe.closeWriteChannel();
    if (!probe.waitForFinished(120000) || probe.exitCode() != 0)
        return {};
    // first starts at the largest qint64 so that the first packet's position replaces it.
    PacketBytes bytes{std::numeric_limits<qint64>::max(), 0, 0};
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (line.trimmed().isEmpty())
            continue;
        if (fields.size() == 1) {  // the format's duration
            bytes.declaredSeconds = fields.first().toDouble();
            continue;
        }
        bool placed = false;
        bool sized = false;
        const qint64 size = fields.value(0).toLongLong(&sized);
        const qint64 pos = fields.value(1).toLongLong(&placed);
        // A line whose size or position does not parse, or whose position is negative, adds
        // nothing.
        if (!placed || !sized || pos < 0)
            continue;
        bytes.first = std::min(bytes.first, pos);
        bytes.end = std::max(bytes.end, pos + size);
    }
    // When no packet line was usable, end stays 0 and an empty PacketBytes is returned, dropping
    // declaredSeconds too.
    return bytes.end > 0 ? bytes : PacketBytes{};
}

int descriptorOf(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        // Each entry of /proc/self/fd is a link to the opened file, and its name is the descriptor
        // number; if the file is open twice, the first entry listed wins.
        if (entry.symLinkTarget() == canonical)
            return entry.fileName().toInt();
    }
    return -1;
}

qint64 readPosition(int fd)
{
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (line.startsWith("pos:"))
            return line.mid(4).trimmed().toLongLong();
    }
    return -1;
}

double workDone(qint64 position, const PacketBytes& packets)
{
    if (packets.end <= packets.first)
        return 0;
    // Example: packets from byte 1000 to 11000 and a position of 6000 give 50; positions outside
    // the span clamp to 0 or 100.
    const double share = double(position - packets.first) / double(packets.end - packets.first);
    return std::clamp(share * 100.0, 0.0, 100.0);
}

Pace paceOf(const std::vector<PaceSample>& samples)
{
    Pace pace;
    pace.samples = int(samples.size());
    // Starting at -100 lets the first sample set the lead even when progress lags the work.
    pace.largestLead = -100;
    std::set<double> between;
    size_t stretch = 0;  // the first sample of the progress's current value
    for (size_t i = 0; i < samples.size(); ++i) {
        const PaceSample& s = samples[i];
        if (s.percent != samples[stretch].percent)
            stretch = i;
        // The work done since the progress took its current value: percent 10 held while work went
        // 5, 12, 20 gives a still stretch of 15 from 5.
        const double still = s.work - samples[stretch].work;
        if (still > pace.longestStill) {
            pace.longestStill = still;
            pace.stillFrom = samples[stretch].work;
        }
        if (s.percent - s.work > pace.largestLead) {
            pace.largestLead = s.percent - s.work;
            pace.leadAt = s.work;
        }
        // The set counts each value once, leaving out 0 and 100.
        if (s.percent > 0 && s.percent < 100)
            between.insert(s.percent);
    }
    pace.valuesBetween = int(between.size());
    return pace;
}

}  // namespace fixtures
