// Entries whose edits read a file that is gone (a watermark picture, a
// subtitle file): named in one alert when a batch starts, and the reason
// their rows give when they fail. The batch itself runs as it always does.
#include "app/ViewController.h"

#include "foundation/MainStrings.h"
#include "jobs/EditFiles.h"

namespace {
QString goneText(const SimpleData& entry, const conversion::EditFile& file)
{
    const char* key =
        file.kind == conversion::EditFile::WatermarkPicture ? "Watermark_Picture_Gone" : "Subtitle_File_Gone";
    return mainText(key).arg(entry.name, file.path);
}
}  // namespace

QString ViewController::missingEditFilesText(const SimpleData& entry)
{
    QStringList lines;
    for (const conversion::EditFile& file : conversion::missingEditFiles(entry))
        lines << goneText(entry, file);
    return lines.join(QLatin1Char('\n'));
}

void ViewController::alertMissingEditFiles()
{
    QStringList lines;
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        const QString text = missingEditFilesText(*entry);
        if (!text.isEmpty())
            lines << text;
    }
    if (!lines.isEmpty())
        showAlertMessage(mainText("Edit_Files_Gone"), lines.join(QLatin1Char('\n')));
}
