// Opening the player window on a listed file; the subtitle it loads comes
// back through storeEntryEdits.
#include "app/ViewController.h"

#include "app/PlayerWindController.h"

void ViewController::showPlayerWindow(const SimpleDataPtr& entry)
{
    // The window owns itself: it is deleted when it closes (it may leave its
    // modal run early, when it goes full screen).
    auto* player = new PlayerWindController();
    player->fileList = files->entries();
    player->fileIndex = static_cast<int32_t>(files->indexOf(entry));
    player->filePath = entry->path;
    player->volume = entry->volume;
    player->closebackBlock = [this] { playerWindowClosed(); };
    player->storeEditsBlock = entryEditsWriter();
    player->runModal();
}
