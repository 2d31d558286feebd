// Opening the edit window on a list entry; its Done hands the edits back
// through mediaConvertDoneCallback, its closing calls editWindowClosed.
#include "app/ViewController.h"

void ViewController::showEditWindow(const SimpleDataPtr& entry, qint64 toolType)
{
    // The edit window is not built yet. `_editting` stays set until its
    // close callback (editWindowClosed) clears it.
    qDebug("%s %s tool:%lld", Q_FUNC_INFO, qPrintable(entry->path), static_cast<long long>(toolType));
}
