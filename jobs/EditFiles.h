#pragma once
// The files an entry's edits read when it is converted, other than its
// input: its watermark picture and its subtitle file. Either may be moved or
// deleted after it was chosen; the conversion then fails (the engine never
// leaves out an edit), so the batch names such entries before it starts and
// their rows say why they failed.
#include "model/SimpleData.h"

#include <QList>
#include <QString>

namespace conversion {

struct EditFile {
    enum Kind { WatermarkPicture, SubtitleFile };
    Kind kind = WatermarkPicture;
    QString path;
};

// Whether the conversion reads `water`'s picture: an image mark that is
// placed and names a file (a mark without one adds nothing).
bool readsWatermarkPicture(const WaterParam& water);

// The edit files of `entry` that the conversion would read and that no
// longer exist as files. A subtitle font is not among them: one that is gone
// is replaced (records::usableSubtitleFont).
QList<EditFile> missingEditFiles(const SimpleData& entry);

// Why `entry` cannot be converted for want of its edit files, one line a
// file naming the entry and the file; empty when they are all there.
QString missingEditFilesText(const SimpleData& entry);

}  // namespace conversion
