/*
 * Finds the files an entry's edits would read at conversion time that are no longer there, and
 * words them for the user. readsWatermarkPicture decides whether the watermark picture counts at
 * all; missingEditFiles checks the watermark picture, then the subtitle file; missingEditFilesText
 * turns each miss into one line of text.
 */
#include "jobs/EditFiles.h"

#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QFileInfo>

namespace conversion {

bool readsWatermarkPicture(const WaterParam& water)
{
    return !isZeroRect(water.waterRect) && water.waterType == WaterParam::Image && !water.waterImagePath.isEmpty();
}

QList<EditFile> missingEditFiles(const SimpleData& entry)
{
    QList<EditFile> missing;
    // isFile is false both for a path that names nothing and for one that names a folder, so
    // either counts as gone.
    const auto gone = [](const QString& path) { return !QFileInfo(path).isFile(); };
    const WaterParam& water = entry.waterParam;
    if (readsWatermarkPicture(water) && gone(water.waterImagePath))
        missing << EditFile{EditFile::WatermarkPicture, water.waterImagePath};
    const QString& subtitle = entry.subtitleParam.subtitlePath;
    if (!subtitle.isEmpty() && gone(subtitle))
        missing << EditFile{EditFile::SubtitleFile, subtitle};
    return missing;
}

QString missingEditFilesText(const SimpleData& entry)
{
    QStringList lines;
    for (const EditFile& file : missingEditFiles(entry)) {
        const char* key = file.kind == EditFile::WatermarkPicture ? "Watermark_Picture_Gone" : "Subtitle_File_Gone";
        // Each line fills its text's two placeholders with the entry's name, then the file's path.
        lines << mainText(key).arg(entry.name, file.path);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace conversion
