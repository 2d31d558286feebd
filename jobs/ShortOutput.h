#pragma once
// An output that holds markedly less than its conversion was asked for: the
// source ended early (cut off, damaged, shortened while it was read) and the
// engine wrote what it could read. The file is kept as written; the entry
// fails and tells how much it holds.
#include <QString>

class SimpleData;

namespace conversion {

// What one output holds against what it was asked for, in microseconds.
struct WrittenLength {
    qint64 asked = 0;     // the source's length, or the kept range; 0 when unknown
    qint64 written = -1;  // what the file holds, as probed; below 0 when unknown
    // The two parts of a cut-out together; unknown stays unknown.
    WrittenLength& operator+=(const WrittenLength& part);
};

// More than a second and more than 5 % short of what was asked. A length
// not known is never short.
bool isMarkedlyShort(const WrittenLength& length);

// What the conversion of `entry`'s `part` (ConversionSetUp's CutPart) is to
// write: the kept range, the stretch of a cut-out's part, or the source's length.
qint64 askedLength(const SimpleData& entry, int part);

// The length of the file at `path` as the engine probes it; -1 when it
// cannot tell.
qint64 probedLength(const QString& path);

}  // namespace conversion
