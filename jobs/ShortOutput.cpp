/*
 * Compares an output's length with what was asked, in microseconds: askedLength derives the target
 * from the entry, probedLength reads the written file through the engine, and isMarkedlyShort
 * compares the two.
 */
#include "jobs/ShortOutput.h"

#include "jobs/ConversionSetUp.h"
#include "jobs/EngineHandles.h"
#include "model/KeptLength.h"

#include <QFile>
#include <cmath>
#include <limits>

namespace conversion {

namespace {
constexpr qint64 kSecond = 1000000;
}

WrittenLength& WrittenLength::operator+=(const WrittenLength& part)
{
    // A sum is known only when both parts are; an asked 0 or a written value below 0 on either
    // side makes the total unknown.
    asked = asked > 0 && part.asked > 0 ? asked + part.asked : 0;
    written = written >= 0 && part.written >= 0 ? written + part.written : -1;
    return *this;
}

bool isMarkedlyShort(const WrittenLength& length)
{
    if (length.asked <= 0 || length.written < 0)
        return false;
    const qint64 missing = length.asked - length.written;
    // For example, asked 60 s and written 56 s: the missing 4 s exceed one second and 4 × 20 = 80
    // > 60, so the output is short.
    return missing > kSecond && missing * 20 > length.asked;
}

qint64 askedLength(const SimpleData& entry, int part)
{
    if (part == kWholeFile)
        return std::llround(keptSeconds(entry) * kSecond);
    const std::optional<records::TimeSpan> span = partPlan(entry).part(part);
    // A part with no span, or one whose end is the largest qint64, has no length to ask for.
    if (!span || span->end == std::numeric_limits<qint64>::max())
        return 0;
    // No range at all: the part is the whole file.
    if (span->end == 0)
        return std::llround(double(entry.targetData.duration) * kSecond);
    return span->end - span->start;
}

qint64 probedLength(const QString& path)
{
    const MediaFilePtr file(MediaOpen(QFile::encodeName(path).constData()));
    const int64_t duration = file ? MediaGetDuration(file.get()) : -1;
    return duration > 0 ? duration : -1;
}

}  // namespace conversion
