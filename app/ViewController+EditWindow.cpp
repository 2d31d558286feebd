// Opening the edit window on a list entry; its Done hands the edits back
// through mediaConvertDoneCallback, its closing calls editWindowClosed.
#include "app/ViewController.h"

#include "editor/EditVideoWindowController.h"

void ViewController::showEditWindow(const SimpleDataPtr& entry, qint64 toolType)
{
    // The window owns itself: it deletes itself when it closes. Its callbacks
    // hold a guarded pointer, so they do nothing once this view is gone.
    auto* edit = new EditVideoWindowController();
    edit->loadFromEntry(*entry);
    edit->toolItemType = toolType;
    edit->fileList = &fileList._fileArray;
    edit->fileIndex = fileList._fileArray.indexOf(entry);
    const QPointer<ViewController> self(this);
    const QPointer<EditVideoWindowController> window(edit);
    edit->closebackBlock = [self, window] {
        if (!self)
            return;
        // Previous and next wrote into these entries without telling us.
        if (window)
            for (const SimpleDataPtr& stepped : window->steppedEntries())
                self->refreshEditedEntry(stepped);
        self->editWindowClosed();
    };
    edit->mediaConvertDoneCallbackBlock = [self](const EditResult& result) {
        if (self)
            self->mediaConvertDoneCallback(result);
    };
    edit->mainView = this;
    fileList._editWindow = edit;
    edit->showWindow();
}

void ViewController::closeEditWindowForGoing()
{
    if (auto* edit = qobject_cast<EditVideoWindowController*>(fileList._editWindow.data()))
        edit->openerWentAway();
}
