// Previous and next file. Not built yet: the bottom bar's two buttons.
#include "editor/EditVideoWindowController.h"

// Will write this file's edits into its entry and load the previous entry.
void EditVideoWindowController::actionUpFile() { qDebug("%s", Q_FUNC_INFO); }

// Will write this file's edits into its entry and load the next entry.
void EditVideoWindowController::actionDownFilesBtn() { qDebug("%s", Q_FUNC_INFO); }
