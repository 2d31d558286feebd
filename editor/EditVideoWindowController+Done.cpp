// Done: the range is read back from the time fields, checked, and every
// edit value is handed to the opener; then the window closes.
#include "editor/EditVideoWindowController.h"

#include "foundation/MainStrings.h"
#include "model/KeptLength.h"

#include <algorithm>
#include <limits>
#include <utility>

EditVideoWindowController::TrimRangeRead EditVideoWindowController::readTrimRange() const
{
    const qint64 D = playback.durationMicroseconds();
    const qint64 upper = D > 0 ? D : std::numeric_limits<qint64>::max();
    TrimRangeRead range;
    range.start = std::clamp<qint64>(startBoxMicroseconds(), 0, upper);
    range.stop = std::clamp<qint64>(stopBoxMicroseconds(), 0, upper);
    range.cutsOut = frame.cutProgressView->isFanxuan();
    const qint64 left = keptLength(D, range.stop - range.start, range.cutsOut);
    if (range.stop <= range.start)
        range.problem = TrimRangeRead::StopNotAfterStart;
    else if (range.cutsOut && D > 0 && left < frameMicroseconds())
        range.problem = TrimRangeRead::NothingLeft;
    // Without a duration (the player could not open the file) the window
    // cannot judge a range: one the user never changed goes back as it came.
    if (range.problem != TrimRangeRead::Fine && D <= 0 && trimRangeUntouched()) {
        range = TrimRangeRead();
        range.start = trim.given.start;
        range.stop = trim.given.stop;
        range.cutsOut = trim.given.cutsOut;
    }
    return range;
}

bool EditVideoWindowController::trimRangeUntouched() const
{
    QStringList texts;
    for (const TrimBox* box : {&trim.start, &trim.stop})
        for (const WQTextField* field : box->fields())
            texts << field->text();
    return texts == trim.given.shownTexts && frame.cutProgressView->isFanxuan() == trim.given.cutsOut;
}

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
    const TrimRangeRead range = readTrimRange();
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
