// Opening the preview player window on a list entry.
#include "app/ViewController.h"

void ViewController::showPlayerWindow(const SimpleDataPtr& entry)
{
    // The player window is not built yet. `_isPlayVideo` stays set until
    // its close callback (playerWindowClosed) clears it.
    qDebug("%s %s", Q_FUNC_INFO, qPrintable(entry->path));
}
