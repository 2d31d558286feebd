#pragma once
// What the edit window hands back to the main window when the user presses
// Done: the edits of the file at `fileIndex`, and whether they go to every file.
#include "model/FileEdits.h"

#include <QtGlobal>

struct EditResult {
    // The "Apply To All Videos" value that means "on".
    static constexpr qint64 kApplyToAllVideos = 2;

    qint64 fileIndex = 0;
    FileEdits edits;
    qint64 applyToAll = 0;  // kApplyToAllVideos: effects, volume and picture values go to every file
};
