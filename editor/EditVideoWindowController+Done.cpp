// Done: the trim range the edits hold is judged, and every edit value is
// handed to the opener; then the window closes.
#include "editor/EditVideoWindowController.h"

#include "foundation/MainStrings.h"

#include <utility>

FileEdits EditVideoWindowController::shownEdits(const TrimRangeRead& range) const
{
    FileEdits shown = edits;
    shown.cutTimeRange_start = range.start;
    shown.cutTimeRange_stop = range.stop;
    shown.isTrimFanxuan = range.cutsOut;
    panels.effect->storeEdits(shown);
    return shown;
}

void EditVideoWindowController::actionDoneBtn(WQButton* sender)
{
    const TrimRangeRead range = panels.trim->trimRange();
    edits.cutTimeRange_start = range.start;
    edits.cutTimeRange_stop = range.stop;

    // A range that is empty, or that would cut out the whole file, loses
    // nothing: the window stays open with every edit as it is.
    if (range.problem != TrimRangeRead::Fine) {
        if (sender)
            sender->setSelected(false);
        showAlertMessage(QString(), mainText(range.problem == TrimRangeRead::StopNotAfterStart ? "Trim_Range_Invalid"
                                                                                               : "Trim_Range_Empty"));
        return;
    }
    if (!mediaConvertDoneCallbackBlock) {
        close();
        return;
    }

    panels.watermark->completeWaterPercentClipRect();
    const EditResult result{fileList.value(fileIndex), shownEdits(range), panels.effect->WQplay_To_AllVideos()};
    // At most once: the callback is let go before it runs.
    std::exchange(mediaConvertDoneCallbackBlock, nullptr)(result);
    close();
}
