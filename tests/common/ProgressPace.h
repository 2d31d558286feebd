#pragma once
// Judging a conversion's progress against the work it has done, told apart
// from the engine: how far the process has read into the input (its file
// descriptor's position, as the system tells it), against the bytes where
// the packets the conversion needs lie (as ffprobe finds them). Samples are
// taken against that work, never against the clock, so that a slow or busy
// machine changes how many there are, not what they say.
#include <QString>
#include <vector>

namespace fixtures {

// Where the packets of `path` lie: from the first one's first byte to the
// last one's last, as ffprobe reads them (only those of `interval`, ffprobe's
// -read_intervals, when given), and the length the file declares. Empty (end
// 0) when ffprobe cannot tell.
struct PacketBytes {
    qint64 first = 0;
    qint64 end = 0;
    double declaredSeconds = 0;
};
PacketBytes packetBytes(const QString& path, const QString& interval = {});

// The descriptor this process holds open on `path`; -1 when there is none.
int descriptorOf(const QString& path);

// How far into its file descriptor `fd` has read, as the system tells it;
// -1 once it is closed.
qint64 readPosition(int fd);

// The work a conversion has done, in percent: how far its descriptor has
// read through `packets`, 0 before them and 100 past them.
double workDone(qint64 position, const PacketBytes& packets);

struct PaceSample {
    double percent;  // what the progress said
    double work;     // the work done, read just after it
};

struct Pace {
    int samples = 0;
    // The most work done, in points, while the progress said one value.
    double longestStill = 0;
    double stillFrom = 0;  // the work when that stretch began
    // The most the progress said beyond the work done, in points.
    double largestLead = 0;
    double leadAt = 0;  // the work done then
    // Distinct values the progress said between 0 and 100, both excluded.
    int valuesBetween = 0;
};
// `samples` in the order they were taken; the last one is taken once the
// conversion ended.
Pace paceOf(const std::vector<PaceSample>& samples);

}  // namespace fixtures
