// The trim tool's eight time fields and two steppers. The fields are the
// authority on the range (Done reads them); a box keeps the microseconds it
// was last written from until one of its fields changes, so a range shown
// and handed back without a change is the very same value.
#include "editor/panels/TrimPanel.h"
#include "editor/EditorLogging.h"

#include "editor/EditPreview.h"
#include "editor/TrimStepper.h"
#include "editor/TrimTime.h"

#include <algorithm>

void TrimPanel::writeBox(TrimBox& box, qint64 us)
{
    const QStringList texts = trimtime::fieldTexts(us);
    const QList<WQTextField*> fields = box.fields();
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(texts[i]);
    box.writtenMicroseconds = us;
    box.writtenTexts = texts;
}

qint64 TrimPanel::readBox(const TrimBox& box) const
{
    QStringList texts;
    for (const WQTextField* field : box.fields())
        texts << field->text();
    if (texts == box.writtenTexts)
        return box.writtenMicroseconds;
    return trimtime::fromFields(box.hour->integerValue(), box.minute->integerValue(), box.second->integerValue(),
                                box.hundredth->integerValue());
}

void TrimPanel::writeStartBox(qint64 us) { writeBox(trim.start, us); }
void TrimPanel::writeStopBox(qint64 us) { writeBox(trim.stop, us); }
qint64 TrimPanel::startBoxMicroseconds() const { return readBox(trim.start); }
qint64 TrimPanel::stopBoxMicroseconds() const { return readBox(trim.stop); }

bool TrimPanel::isStartField(const WQTextField* field) const
{
    return field && trim.start.fields().contains(const_cast<WQTextField*>(field));
}

bool TrimPanel::isStopField(const WQTextField* field) const
{
    return field && trim.stop.fields().contains(const_cast<WQTextField*>(field));
}

bool TrimPanel::showsWrittenText(const WQTextField* field) const
{
    for (const TrimBox* box : {&trim.start, &trim.stop}) {
        const qsizetype i = box->fields().indexOf(const_cast<WQTextField*>(field));
        if (i >= 0)
            return i < box->writtenTexts.size() && box->writtenTexts[i] == field->text();
    }
    return false;
}

void TrimPanel::actionMouseDownForTextFieldBlock(WQTextField* field)
{
    if (!isStartField(field) && !isStopField(field))
        return;
    trim.edittingField = field;
    QSpinBox* stepper = isStartField(field) ? trim.start.stepper : trim.stop.stepper;
    static_cast<TrimStepper*>(stepper)->setValueQuietly(int(std::clamp<qint64>(field->integerValue(), 0, 59)));
}

void TrimPanel::touchUpStartStepper()
{
    edits().cutTimeRange_start = startBoxMicroseconds();
    edits().cutTimeRange_stop = stopBoxMicroseconds();
    if (edits().cutTimeRange_start < edits().cutTimeRange_stop && trim.edittingField) {
        trim.edittingField->setText(QString::asprintf("%02d", trim.start.stepper->value()));
        edits().cutTimeRange_start = startBoxMicroseconds();
    }
}

void TrimPanel::touchUpStopStepper()
{
    edits().cutTimeRange_start = startBoxMicroseconds();
    edits().cutTimeRange_stop = stopBoxMicroseconds();
    if (edits().cutTimeRange_start < edits().cutTimeRange_stop && trim.edittingField) {
        trim.edittingField->setText(QString::asprintf("%02d", trim.stop.stepper->value()));
        edits().cutTimeRange_stop = stopBoxMicroseconds();
    }
}

void TrimPanel::controlTextDidChange(WQTextField* field)
{
    // A field losing the focus as the window closes changes nothing any more.
    if (host.isClosed() || (!isStartField(field) && !isStopField(field)))
        return;
    if (field->text().size() >= 4)
        field->setText(field->text().left(2));
    const qint64 D = host.preview().durationMicroseconds();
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

void TrimPanel::controlTextDidEndEditing(WQTextField* field)
{
    // A field losing the focus as the window closes changes nothing any more;
    // nor does one left as the window last wrote it: only a change ends an edit.
    if (host.isClosed() || (!isStartField(field) && !isStopField(field)) || showsWrittenText(field))
        return;
    const qint64 D = host.preview().durationMicroseconds();
    const qint64 S = startBoxMicroseconds();
    const qint64 E = stopBoxMicroseconds();
    if (isStartField(field))
        changeCureentTime(D > 0 ? std::min(S, D) : S);
    else
        moveStopTo(D > 0 ? std::min(E, D) : E);
}

void TrimPanel::moveStopTo(qint64 us, StopBox box)
{
    host.cutProgressView()->setUpperValue(host.preview().fractionOf(us));
    if (box == RewriteBox)
        writeStopBox(us);
    edits().cutTimeRange_stop = us;
    host.preview().seekToMicroseconds(us);
    host.cutProgressView()->setProgress(host.preview().fractionOf(us));
    host.wqPlayerRightTimeLabel()->setText(trimtime::text(us));
}

void TrimPanel::changeCureentTime(qint64 us)
{
    const qint64 D = host.preview().durationMicroseconds();
    const float f = host.preview().fractionOf(us);
    writeStartBox(us);
    qCDebug(lcEditor, "_startSecondsField:%s", qPrintable(trim.start.second->text()));
    edits().cutTimeRange_start = us;
    if (edits().cutTimeRange_stop != 0 && edits().cutTimeRange_stop < us) {
        host.cutProgressView()->setLowerValue(f, 1.0f);
        writeStopBox(D);
        edits().cutTimeRange_stop = D;
    } else {
        host.cutProgressView()->setLowerValue(f);
    }
    host.preview().seekToMicroseconds(us);
    host.cutProgressView()->setProgress(f);
    host.wqPlayerLeftTimeLabel()->setText(trimtime::text(us));
}
