// The trim tool's eight time fields and two steppers. The fields are the
// authority on the range (Done reads them); a box keeps the microseconds it
// was last written from until one of its fields changes, so a range shown
// and handed back without a change is the very same value.
#include "editor/EditVideoWindowController.h"
#include "editor/EditorLogging.h"

#include "editor/TrimStepper.h"

#include <algorithm>

void EditVideoWindowController::writeBox(TrimBox& box, qint64 us)
{
    const QStringList texts = trimtime::fieldTexts(us);
    const QList<WQTextField*> fields = box.fields();
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(texts[i]);
    box.writtenMicroseconds = us;
    box.writtenTexts = texts;
}

qint64 EditVideoWindowController::readBox(const TrimBox& box) const
{
    QStringList texts;
    for (const WQTextField* field : box.fields())
        texts << field->text();
    if (texts == box.writtenTexts)
        return box.writtenMicroseconds;
    return trimtime::fromFields(box.hour->integerValue(), box.minute->integerValue(), box.second->integerValue(),
                                box.hundredth->integerValue());
}

void EditVideoWindowController::writeStartBox(qint64 us) { writeBox(trim.start, us); }
void EditVideoWindowController::writeStopBox(qint64 us) { writeBox(trim.stop, us); }
qint64 EditVideoWindowController::startBoxMicroseconds() const { return readBox(trim.start); }
qint64 EditVideoWindowController::stopBoxMicroseconds() const { return readBox(trim.stop); }

bool EditVideoWindowController::isStartField(const WQTextField* field) const
{
    return field && trim.start.fields().contains(const_cast<WQTextField*>(field));
}

bool EditVideoWindowController::isStopField(const WQTextField* field) const
{
    return field && trim.stop.fields().contains(const_cast<WQTextField*>(field));
}

bool EditVideoWindowController::showsWrittenText(const WQTextField* field) const
{
    for (const TrimBox* box : {&trim.start, &trim.stop}) {
        const qsizetype i = box->fields().indexOf(const_cast<WQTextField*>(field));
        if (i >= 0)
            return i < box->writtenTexts.size() && box->writtenTexts[i] == field->text();
    }
    return false;
}

void EditVideoWindowController::actionMouseDownForTextFieldBlock(WQTextField* field)
{
    if (!isStartField(field) && !isStopField(field))
        return;
    trim.edittingField = field;
    QSpinBox* stepper = isStartField(field) ? trim.start.stepper : trim.stop.stepper;
    static_cast<TrimStepper*>(stepper)->setValueQuietly(int(std::clamp<qint64>(field->integerValue(), 0, 59)));
}

void EditVideoWindowController::touchUpStartStepper()
{
    edits.cutTimeRange_start = startBoxMicroseconds();
    edits.cutTimeRange_stop = stopBoxMicroseconds();
    if (edits.cutTimeRange_start < edits.cutTimeRange_stop && trim.edittingField) {
        trim.edittingField->setText(QString::asprintf("%02d", trim.start.stepper->value()));
        edits.cutTimeRange_start = startBoxMicroseconds();
    }
}

void EditVideoWindowController::touchUpStopStepper()
{
    edits.cutTimeRange_start = startBoxMicroseconds();
    edits.cutTimeRange_stop = stopBoxMicroseconds();
    if (edits.cutTimeRange_start < edits.cutTimeRange_stop && trim.edittingField) {
        trim.edittingField->setText(QString::asprintf("%02d", trim.stop.stepper->value()));
        edits.cutTimeRange_stop = stopBoxMicroseconds();
    }
}

void EditVideoWindowController::controlTextDidChange(WQTextField* field)
{
    // A field losing the focus as the window closes changes nothing any more.
    if (closing.closed || (!isStartField(field) && !isStopField(field)))
        return;
    if (field->text().size() >= 4)
        field->setText(field->text().left(2));
    const qint64 D = playback.durationMicroseconds();
    const qint64 S = startBoxMicroseconds();
    const qint64 E = stopBoxMicroseconds();
    if (isStartField(field)) {
        changeCureentTime(std::min(S, E));
        return;
    }
    const qint64 typed = D > 0 ? std::min(E, D) : E;
    // An end typed digit by digit passes below the start on its way ("0" of
    // "06"): the range follows the start, but the fields keep what is typed.
    if (typed < S)
        moveStopTo(S, KeepBox);
    else
        moveStopTo(typed);
}

void EditVideoWindowController::controlTextDidEndEditing(WQTextField* field)
{
    // A field losing the focus as the window closes changes nothing any more;
    // nor does one left as the window last wrote it: only a change ends an edit.
    if (closing.closed || (!isStartField(field) && !isStopField(field)) || showsWrittenText(field))
        return;
    const qint64 D = playback.durationMicroseconds();
    const qint64 S = startBoxMicroseconds();
    const qint64 E = stopBoxMicroseconds();
    if (isStartField(field))
        changeCureentTime(D > 0 ? std::min(S, D) : S);
    else
        moveStopTo(D > 0 ? std::min(E, D) : E);
}

void EditVideoWindowController::moveStopTo(qint64 us, StopBox box)
{
    frame.cutProgressView->setUpperValue(playback.fractionOf(us));
    if (box == RewriteBox)
        writeStopBox(us);
    edits.cutTimeRange_stop = us;
    playback.seekToMicroseconds(us);
    frame.cutProgressView->setProgress(playback.fractionOf(us));
    frame.wqPlayerRightTimeLabel->setText(trimtime::text(us));
}

void EditVideoWindowController::changeCureentTime(qint64 us)
{
    const qint64 D = playback.durationMicroseconds();
    const float f = playback.fractionOf(us);
    writeStartBox(us);
    qCDebug(lcEditor, "_startSecondsField:%s", qPrintable(trim.start.second->text()));
    edits.cutTimeRange_start = us;
    if (edits.cutTimeRange_stop != 0 && edits.cutTimeRange_stop < us) {
        frame.cutProgressView->setLowerValue(f, 1.0f);
        writeStopBox(D);
        edits.cutTimeRange_stop = D;
    } else {
        frame.cutProgressView->setLowerValue(f);
    }
    playback.seekToMicroseconds(us);
    frame.cutProgressView->setProgress(f);
    frame.wqPlayerLeftTimeLabel->setText(trimtime::text(us));
}
