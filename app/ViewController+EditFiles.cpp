// Entries whose edits read a file that is gone (a watermark picture, a
// subtitle file): named in one alert when a batch starts. Their rows say
// why when they fail (jobs/EditFiles); the batch itself runs as it always does.
#include "app/ViewController.h"

#include "foundation/MainStrings.h"
#include "jobs/EditFiles.h"

void ViewController::alertMissingEditFiles()
{
    QStringList lines;
    for (const SimpleDataPtr& entry : files->entries()) {
        const QString text = conversion::missingEditFilesText(*entry);
        if (!text.isEmpty())
            lines << text;
    }
    if (!lines.isEmpty())
        showAlertMessage(mainText("Edit_Files_Gone"), lines.join(QLatin1Char('\n')));
}
