// Previous and next file: the edits of the file shown are handed back to the
// opener for that entry, and the neighbour's stored edits are loaded into the
// window, its preview and every panel, by the same loaders the opening uses,
// so that nothing of one file is left to be handed back for another.
#include "editor/EditVideoWindowController.h"
#include "editor/EditorLogging.h"

#include "foundation/MainStrings.h"

void EditVideoWindowController::actionUpFile()
{
    qCDebug(lcEditor, "%s", Q_FUNC_INFO);
    stepToFile(-1);
}

void EditVideoWindowController::actionDownFilesBtn()
{
    qCDebug(lcEditor, "%s", Q_FUNC_INFO);
    stepToFile(1);
}

void EditVideoWindowController::stepToFile(qint64 direction)
{
    if (closing.closed || !frame.loaded)
        return;
    const qint64 neighbour = fileIndex + direction;
    // At either end of the list nothing happens, and nothing is said.
    if (fileIndex < 0 || fileIndex >= fileList.size() || neighbour < 0 || neighbour >= fileList.size())
        return;
    const SimpleDataPtr shown = fileList.at(fileIndex);
    const SimpleDataPtr next = fileList.at(neighbour);
    if (!shown || !next)
        return;

    if (playback.isPlaying())
        action_playPauseBtn();
    const TrimRangeRead range = panels.trim->trimRange();
    // Never to every file, whatever "Apply To All Videos" holds.
    if (storeEditsBlock)
        storeEditsBlock(EditResult{shown, steppedEdits(*shown, range), 0});

    fileIndex = neighbour;
    loadFromEntry(*next);
    showLoadedFile();

    if (range.problem != TrimRangeRead::Fine) {
        const char* key =
            range.problem == TrimRangeRead::StopNotAfterStart ? "Trim_Range_Not_Kept" : "Trim_Range_Empty_Not_Kept";
        showAlertMessage(QString(), mainText(key).arg(shown->name));
    }
}

FileEdits EditVideoWindowController::steppedEdits(const SimpleData& entry, const TrimRangeRead& range) const
{
    FileEdits shown = shownEdits(range);
    if (range.problem != TrimRangeRead::Fine) {
        shown.cutTimeRange_start = entry.cutTimeRange_start;
        shown.cutTimeRange_stop = entry.cutTimeRange_stop;
        shown.isTrimFanxuan = entry.isTrimFanxuan;
    }
    return shown;
}

void EditVideoWindowController::showLoadedFile()
{
    // The overlays move onto the new player's view before the old one goes.
    initplayer();
    // The new player holds no mark yet.
    panels.watermark->forgetPlayerMark();
    panels.trim->showEdits();

    if (videostream > 0)
        buildPictureTools();
    // Every panel from this file's values, before anything reads them back.
    panels.effect->showEdits();
    panels.subtitle->showEdits();
    panels.crop->showEdits();
    panels.watermark->showEdits();

    restoreEditState();
    enablePictureTabs();
    // The picture-dependent layout: both overlays onto the new picture.
    changesize();
    tabs->showCurrentToolAgain();
}
