#pragma once
// A file's edits handed back by a window to the list's owner: Done, a step
// of the edit window to another file, the player window's subtitle. The file
// is named by its entry, never by a row that may since hold another file.
#include "model/FileEdits.h"
#include "model/SimpleData.h"

#include <QtGlobal>

struct EditResult {
    // The "Apply To All Videos" value that means "on".
    static constexpr qint64 kApplyToAllVideos = 2;

    SimpleDataPtr entry;  // the file's own entry; one no longer listed takes nothing
    FileEdits edits;
    qint64 applyToAll = 0;  // kApplyToAllVideos (Done only): effects, volume and picture values go to every file
};
