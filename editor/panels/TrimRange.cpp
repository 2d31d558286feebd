// The trim range in and out: shown from the edits when a file is opened or
// stepped to, read back from the time fields for Done and a step to another
// file, and judged by one rule.
#include "editor/panels/TrimPanel.h"

#include "editor/EditPreview.h"
#include "model/KeptLength.h"

#include <algorithm>
#include <limits>

void TrimPanel::restoreTrimRange()
{
    FileEdits& edits = this->edits();
    EditPreview& playback = host.preview();
    trim.given = {edits.cutTimeRange_start, edits.cutTimeRange_stop, edits.isTrimFanxuan, {}};
    const qint64 D = playback.durationMicroseconds();
    // A stop of 0 means the whole file; the range is kept to 0..duration.
    if (edits.cutTimeRange_stop <= 0 || (D > 0 && edits.cutTimeRange_stop > D)) {
        const bool whole = edits.cutTimeRange_stop <= 0;
        edits.cutTimeRange_stop = std::max<qint64>(D, 0);
        if (whole)
            edits.cutTimeRange_start = 0;
    }
    edits.cutTimeRange_start =
        std::clamp<qint64>(edits.cutTimeRange_start, 0, std::max<qint64>(edits.cutTimeRange_stop, 0));
    host.cutProgressView()->setLowerValue(playback.fractionOf(edits.cutTimeRange_start),
                                          playback.fractionOf(edits.cutTimeRange_stop));
    writeStartBox(edits.cutTimeRange_start);
    writeStopBox(edits.cutTimeRange_stop);
    trim.given.shownTexts = trim.start.writtenTexts + trim.stop.writtenTexts;
    playback.transport()->showTimes(0);
}

TrimPanel::TrimRangeRead TrimPanel::readTrimRange() const
{
    const qint64 D = host.preview().durationMicroseconds();
    const qint64 upper = D > 0 ? D : std::numeric_limits<qint64>::max();
    TrimRangeRead range;
    range.start = std::clamp<qint64>(startBoxMicroseconds(), 0, upper);
    range.stop = std::clamp<qint64>(stopBoxMicroseconds(), 0, upper);
    range.cutsOut = host.cutProgressView()->isFanxuan();
    const qint64 left = keptLength(D, range.stop - range.start, range.cutsOut);
    if (range.stop <= range.start)
        range.problem = TrimRangeRead::StopNotAfterStart;
    else if (range.cutsOut && D > 0 && left < host.frameMicroseconds())
        range.problem = TrimRangeRead::NothingLeft;
    // Without a duration (the player could not open the file) the panel
    // cannot judge a range: one the user never changed goes back as it came.
    if (range.problem != TrimRangeRead::Fine && D <= 0 && trimRangeUntouched()) {
        range = TrimRangeRead();
        range.start = trim.given.start;
        range.stop = trim.given.stop;
        range.cutsOut = trim.given.cutsOut;
    }
    return range;
}

bool TrimPanel::trimRangeUntouched() const
{
    QStringList texts;
    for (const TrimBox* box : {&trim.start, &trim.stop})
        for (const WQTextField* field : box->fields())
            texts << field->text();
    return texts == trim.given.shownTexts && host.cutProgressView()->isFanxuan() == trim.given.cutsOut;
}
