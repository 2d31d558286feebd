#include "app/EntryWindows.h"

#include "app/AppLogging.h"
#include "app/PlayerWindController.h"
#include "editor/EditVideoWindowController.h"
#include "model/EditResult.h"

EntryWindows::EntryWindows(FileListModel& files, QWidget* mainView, QObject* parent)
    : QObject(parent), files_(files), mainView_(mainView)
{
}

void EntryWindows::playEntry(const SimpleDataPtr& entry)
{
    if (!entry || _isPlayVideo)
        return;
    qCDebug(lcApp, "playPath:%s", qPrintable(entry->path));
    _isPlayVideo = true;
    showPlayerWindow(entry);
}

void EntryWindows::editEntry(const SimpleDataPtr& entry, qint64 toolType)
{
    if (!entry || _editting)
        return;
    _editting = true;
    showEditWindow(entry, toolType);
}

void EntryWindows::showPlayerWindow(const SimpleDataPtr& entry)
{
    // The window owns itself: it is deleted when it closes (it may leave its
    // modal run early, when it goes full screen).
    auto* player = new PlayerWindController();
    player->fileList = files_.entries();
    player->fileIndex = static_cast<int32_t>(files_.indexOf(entry));
    player->filePath = entry->path;
    player->volume = entry->volume;
    player->closebackBlock = [this] { playerWindowClosed(); };
    player->storeEditsBlock = entryEditsWriter();
    player->runModal();
}

void EntryWindows::showEditWindow(const SimpleDataPtr& entry, qint64 toolType)
{
    // The window owns itself: it deletes itself when it closes. Its callbacks
    // hold a guarded pointer, so they do nothing once this object is gone.
    auto* edit = new EditVideoWindowController();
    edit->loadFromEntry(*entry);
    edit->toolItemType = toolType;
    // The same entries in a list of the window's own: a row removed here
    // moves none of the window's places.
    edit->fileList = files_.entries();
    edit->fileIndex = files_.indexOf(entry);
    const QPointer<EntryWindows> self(this);
    edit->closebackBlock = [self] {
        if (self)
            self->editWindowClosed();
    };
    edit->mediaConvertDoneCallbackBlock = entryEditsWriter();
    edit->storeEditsBlock = entryEditsWriter();
    edit->mainView = mainView_;
    _editWindow = edit;
    edit->showWindow();
}

void EntryWindows::closeEditWindowForGoing()
{
    if (auto* edit = qobject_cast<EditVideoWindowController*>(_editWindow.data()))
        edit->openerWentAway();
}

std::function<void(const EditResult&)> EntryWindows::entryEditsWriter()
{
    const QPointer<EntryWindows> self(this);
    return [self](const EditResult& result) {
        if (self)
            self->storeEntryEdits(result);
    };
}

void EntryWindows::storeEntryEdits(const EditResult& result)
{
    const SimpleDataPtr& entry = result.entry;
    // One taken off the list while a window showed it takes nothing, and
    // gives nothing to the others.
    if (!entry || !files_.contains(entry))
        return;
    // A copy: the entry gets watermark and subtitle settings of its own.
    entry->edits = result.edits;
    files_.entryChanged(entry);  // its row shows the new size estimate

    if (result.applyToAll == EditResult::kApplyToAllVideos) {
        for (const SimpleDataPtr& other : files_.entries())
            other->edits.takeEffectSettings(result.edits);
    }
}
