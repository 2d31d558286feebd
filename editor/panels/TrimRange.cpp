// The trim range: shown from the edits when a file is opened or stepped to,
// changed by the user's moves through one path, and judged by one rule for
// Done and a step to another file.
#include "editor/panels/TrimPanel.h"

#include "editor/EditPreview.h"
#include "model/KeptLength.h"

#include <algorithm>
#include <limits>

void TrimPanel::restoreTrimRange()
{
    FileEdits& edits = this->edits();
    EditPreview& playback = host.preview();
    trim.touched = false;
    const qint64 D = playback.durationMicroseconds();
    // A stop of 0 means the whole file; the range is kept to 0..duration.
    // Without a duration there is nothing to keep it to: it stays as it came.
    if (D > 0) {
        if (edits.cutTimeRange_stop <= 0 || edits.cutTimeRange_stop > D) {
            if (edits.cutTimeRange_stop <= 0)
                edits.cutTimeRange_start = 0;
            edits.cutTimeRange_stop = D;
        }
        edits.cutTimeRange_start = std::clamp<qint64>(edits.cutTimeRange_start, 0, edits.cutTimeRange_stop);
    }
    host.cutProgressView()->setLowerValue(playback.fractionOf(edits.cutTimeRange_start),
                                          playback.fractionOf(edits.cutTimeRange_stop));
    writeBox(trim.start, edits.cutTimeRange_start);
    writeBox(trim.stop, edits.cutTimeRange_stop);
    playback.transport()->showTimes(0);
}

void TrimPanel::storeRange(qint64 start, qint64 stop, int views)
{
    FileEdits& edits = this->edits();
    // A box left as it is while its time changes no longer shows the edits:
    // it reads as what is typed in it.
    if (!(views & StartFields) && start != edits.cutTimeRange_start)
        trim.start.writtenTexts.clear();
    if (!(views & StopFields) && stop != edits.cutTimeRange_stop)
        trim.stop.writtenTexts.clear();
    edits.cutTimeRange_start = start;
    edits.cutTimeRange_stop = stop;
    trim.touched = true;
    if (views & StartFields)
        writeBox(trim.start, start);
    if (views & StopFields)
        writeBox(trim.stop, stop);
    if (views & RangeBar)
        host.cutProgressView()->setLowerValue(host.preview().fractionOf(start), host.preview().fractionOf(stop));
}

void TrimPanel::storeMode(bool cutsOut)
{
    edits().isTrimFanxuan = cutsOut;
    trim.touched = true;
    showEdits();
}

TrimPanel::TrimRangeRead TrimPanel::trimRange() const
{
    const FileEdits& edits = this->edits();
    TrimRangeRead range;
    range.cutsOut = edits.isTrimFanxuan;
    const qint64 D = host.preview().durationMicroseconds();
    // Without a duration (the player could not open the file) the panel
    // cannot judge a range: one the user never changed goes back as it came.
    if (D <= 0 && !trim.touched) {
        range.start = edits.cutTimeRange_start;
        range.stop = edits.cutTimeRange_stop;
        return range;
    }
    const qint64 upper = D > 0 ? D : std::numeric_limits<qint64>::max();
    range.start = std::clamp<qint64>(edits.cutTimeRange_start, 0, upper);
    range.stop = std::clamp<qint64>(edits.cutTimeRange_stop, 0, upper);
    const qint64 left = keptLength(D, range.stop - range.start, range.cutsOut);
    if (range.stop <= range.start)
        range.problem = TrimRangeRead::StopNotAfterStart;
    else if (range.cutsOut && D > 0 && left < host.frameMicroseconds())
        range.problem = TrimRangeRead::NothingLeft;
    return range;
}
