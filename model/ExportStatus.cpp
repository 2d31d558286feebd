/*
 * Maps each ExportStatus to its row text from the "Main" table; None leaves the switch and gets
 * the empty text after it.
 */
#include "model/ExportStatus.h"

#include "foundation/MainStrings.h"

QString exportStatusText(ExportStatus status)
{
    switch (status) {
    case ExportStatus::None:
        break;
    case ExportStatus::Waiting:
        return mainText("Waiting");
    case ExportStatus::Finished:
        return mainText("Finished");
    case ExportStatus::Fail:
        return mainText("Fail");
    case ExportStatus::Amalgamating:
        return mainText("Amalgamating");
    case ExportStatus::Cleared:
        return mainText(" ");
    }
    return QString(QLatin1String(""));
}
