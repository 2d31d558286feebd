// The trim tool's eight time fields and two steppers. A box shows the edits'
// time until one of its fields is typed in; what is typed goes into the
// edits through storeRange.
#include "editor/panels/TrimPanel.h"
#include "editor/EditorLogging.h"

#include "editor/EditPreview.h"
#include "editor/TrimStepper.h"
#include "editor/TrimTime.h"

#include <algorithm>
#include <utility>

void TrimPanel::writeField(WQTextField* field, const QString& text)
{
    const bool writing = std::exchange(trim.writingFields, true);
    field->setText(text);
    trim.writingFields = writing;
}

void TrimPanel::writeBox(TrimBox& box, qint64 us)
{
    const QStringList texts = trimtime::fieldTexts(us);
    const QList<WQTextField*> fields = box.fields();
    for (int i = 0; i < 4; ++i)
        writeField(fields[i], texts[i]);
    box.writtenTexts = texts;
}

qint64 TrimPanel::readBox(const TrimBox& box, qint64 edited) const
{
    QStringList texts;
    for (const WQTextField* field : box.fields())
        texts << field->text();
    if (texts == box.writtenTexts)
        return edited;
    return trimtime::fromFields(box.hour->integerValue(), box.minute->integerValue(), box.second->integerValue(),
                                box.hundredth->integerValue());
}

qint64 TrimPanel::startBoxMicroseconds() const { return readBox(trim.start, edits().cutTimeRange_start); }
qint64 TrimPanel::stopBoxMicroseconds() const { return readBox(trim.stop, edits().cutTimeRange_stop); }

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

void TrimPanel::touchUpStartStepper() { stepEdittingField(trim.start.stepper); }
void TrimPanel::touchUpStopStepper() { stepEdittingField(trim.stop.stepper); }

void TrimPanel::stepEdittingField(const QSpinBox* stepper)
{
    // A step writes into the field clicked last while the range is not
    // empty; it neither moves the handles nor seeks.
    if (!trim.edittingField || startBoxMicroseconds() >= stopBoxMicroseconds())
        return;
    writeField(trim.edittingField, QString::asprintf("%02d", stepper->value()));
    storeRange(startBoxMicroseconds(), stopBoxMicroseconds(), NoView);
    for (TrimBox* box : {&trim.start, &trim.stop})
        if (box->fields().contains(trim.edittingField))
            writeBox(*box, box == &trim.start ? edits().cutTimeRange_start : edits().cutTimeRange_stop);
}

void TrimPanel::controlTextDidChange(WQTextField* field)
{
    // A field losing the focus as the window closes changes nothing any more;
    // nor does text the panel writes itself.
    if (host.isClosed() || trim.writingFields || (!isStartField(field) && !isStopField(field)))
        return;
    if (field->text().size() >= 4)
        writeField(field, field->text().left(2));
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
    storeRange(edits().cutTimeRange_start, us, box == RewriteBox ? RangeBar | StopFields : RangeBar);
    host.preview().seekToMicroseconds(us);
    host.cutProgressView()->setProgress(host.preview().fractionOf(us));
    host.wqPlayerRightTimeLabel()->setText(trimtime::text(us));
}

void TrimPanel::changeCureentTime(qint64 us)
{
    const qint64 D = host.preview().durationMicroseconds();
    const float f = host.preview().fractionOf(us);
    const qint64 stop = edits().cutTimeRange_stop;
    // A stored end before the new start goes to the file's end.
    if (stop != 0 && stop < us)
        storeRange(us, D, EveryView);
    else
        storeRange(us, stop, StartFields | RangeBar);
    qCDebug(lcEditor, "_startSecondsField:%s", qPrintable(trim.start.second->text()));
    host.preview().seekToMicroseconds(us);
    host.cutProgressView()->setProgress(f);
    host.wqPlayerLeftTimeLabel()->setText(trimtime::text(us));
}
