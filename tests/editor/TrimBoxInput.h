#pragma once
// Typing a whole time into one of the trim panel's boxes, field by field,
// each ended as a user ends it.
#include "editor/EditVideoWindowController.h"

#include <QStringList>

inline void typeIntoTrimBox(EditVideoWindowController* edit, const TrimPanel::TrimBox& box, const QStringList& texts)
{
    const QList<WQTextField*> fields = box.fields();
    for (int i = 0; i < 4; ++i) {
        fields[i]->setText(texts[i]);
        edit->panels.trim->controlTextDidEndEditing(fields[i]);
    }
}
