// Opening the edit window on a list entry; what it hands back (Done, each
// step to another file) goes to storeEntryEdits, its closing calls
// editWindowClosed.
#include "app/ViewController.h"

#include "editor/EditVideoWindowController.h"

void ViewController::showEditWindow(const SimpleDataPtr& entry, qint64 toolType)
{
    // The window owns itself: it deletes itself when it closes. Its callbacks
    // hold a guarded pointer, so they do nothing once this view is gone.
    auto* edit = new EditVideoWindowController();
    edit->loadFromEntry(*entry);
    edit->toolItemType = toolType;
    // The same entries in a list of the window's own: a row removed here
    // moves none of the window's places.
    edit->fileList = files->entries();
    edit->fileIndex = files->indexOf(entry);
    const QPointer<ViewController> self(this);
    edit->closebackBlock = [self] {
        if (self)
            self->editWindowClosed();
    };
    edit->mediaConvertDoneCallbackBlock = entryEditsWriter();
    edit->storeEditsBlock = entryEditsWriter();
    edit->mainView = this;
    fileList._editWindow = edit;
    edit->showWindow();
}

void ViewController::closeEditWindowForGoing()
{
    if (auto* edit = qobject_cast<EditVideoWindowController*>(fileList._editWindow.data()))
        edit->openerWentAway();
}
