// The trim tool's panel, its range bar callbacks, the mode pop-up, play
// selection and Reset. The time fields and steppers are in +TrimFields.cpp.
#include "editor/EditVideoWindowController.h"
#include "editor/EditorLogging.h"

#include "controls/HelpClass.h"
#include "controls/ImageView.h"
#include "controls/PopUpButton.h"
#include "editor/PanelParts.h"
#include "editor/TrimStepper.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QComboBox>
#include <QLabel>

using namespace panelparts;

void EditVideoWindowController::initTrimView()
{
    QWidget* panel = frame.trimView;
    const qreal W = panel->width();
    const qreal H = panel->height();

    // The time-box background is 273 wide and centred in the panel, so for a panel 400 wide its
    // left edge is at (400 - 273) / 2 = 63.5; the two text-field backs and their labels are placed
    // inside it.
    trim.trimTimeBackImageV = holdingPicture(panel, "WSBoxA1.png", QRectF((W - 273) / 2, H - 161, 273, 81));
    ImageView* startBack = holdingPicture(trim.trimTimeBackImageV, "trim_textfield.png", QRectF(95, 46, 151, 26));
    ImageView* stopBack = holdingPicture(trim.trimTimeBackImageV, "trim_textfield.png", QRectF(95, 10, 151, 26));
    whiteLabel(trim.trimTimeBackImageV, mainText("End time:"), QRectF(5, 8, 80, 26), Qt::AlignLeft);
    whiteLabel(trim.trimTimeBackImageV, mainText("Start time:"), QRectF(5, 43, 80, 26), Qt::AlignLeft);

    // buildBox gives one box four two-digit fields at x 5, 35, 70 and 105, each 30 wide, with
    // colons at 30, 65 and 100 between them and a stepper at x 131; the member-function pointer
    // lets one lambda wire either box's stepper handler.
    const auto buildBox = [this](ImageView* back, TrimBox& box, void (EditVideoWindowController::*step)()) {
        for (qreal x : {30, 65, 100})
            whiteLabel(back, QStringLiteral(":"), QRectF(x, 3, 10, 20), Qt::AlignHCenter);
        // The order hour, minute, second, hundredth must match the order of xs, because field i is
        // stored into the slot fields[i] points at.
        WQTextField** fields[] = {&box.hour, &box.minute, &box.second, &box.hundredth};
        const qreal xs[] = {5, 35, 70, 105};
        for (int i = 0; i < 4; ++i) {
            auto* field = new WQTextField(back);
            field->setText(QStringLiteral("00"));
            field->setFont(stSongFont(13));
            field->setAlignment(Qt::AlignCenter);
            field->setFrame(false);
            field->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
            field->setMouseDelegate(this);
            setUpFrame(field, QRectF(xs[i], 3, 30, 20));
            // QLineEdit emits textEdited only for user typing and not for setText, so writing the
            // box from code does not re-enter controlTextDidChange; editingFinished fires on
            // Return or focus loss.
            connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
            connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
            *fields[i] = field;
        }
        auto* stepper = new TrimStepper(back);
        setUpFrame(stepper, QRectF(131, 0, 20, 26));
        // Every change of the stepper's value, up or down, calls the same handler, which reads the
        // new value from the stepper itself.
        connect(stepper, &QSpinBox::valueChanged, this, [this, step] { (this->*step)(); });
        box.stepper = stepper;
    };
    buildBox(startBack, trim.start, &EditVideoWindowController::touchUpStartStepper);
    buildBox(stopBack, trim.stop, &EditVideoWindowController::touchUpStopStepper);

    whiteLabel(panel, mainText("Preference:"), QRectF(60, H - 207, 80, 20), Qt::AlignLeft);
    trim.preferenceBtn = new PopUpButton(panel);
    trim.preferenceBtn->setFont(stSongFont(13));
    // A key whose localized title is empty adds no item; actionPreferencesBtn reads index 0 as
    // keep and any other index as delete.
    for (const char* key : {"Keep the selected section", "Delete the selected section"}) {
        const QString title = mainText(key);
        if (!title.isEmpty())
            trim.preferenceBtn->addItem(title);
    }
    setUpFrame(trim.preferenceBtn, QRectF(140, H - 213, 200, 31));
    connect(trim.preferenceBtn, &QComboBox::activated, this, [this](int index) { actionPreferencesBtn(index); });

    // The play button shows the play image normally and the pause image while selected; it ends at
    // W - 160, leaving a 20-pixel gap before Reset at W - 140.
    trim.playTrimBtn = new WQCustomButton(QRectF(W - 200, H - 271, 40, 30), panel);
    trim.playTrimBtn->setNormalBackImage(resource("preview_btnplay_normal.png"));
    trim.playTrimBtn->setSelectedBackImage(resource("preview_btnpause_normal.png"));
    trim.playTrimBtn->setTitleLab(true);
    trim.playTrimBtn->setCellTextPosition(WQCustomButton::TitleBelow);
    trim.playTrimBtn->setTitle(QString());
    trim.playTrimBtn->setDelegate(this);
    trim.playTrimBtn->setSelected(false);

    trim.resetTrimBtn = new WQCustomButton(QRectF(W - 140, H - 271, 80, 30), panel);
    trim.resetTrimBtn->setNormalBackImage(resource("edit_btnCancel_normal.png"));
    trim.resetTrimBtn->setSelectedBackImage(resource("edit_btnCancel_normal.png"));
    trim.resetTrimBtn->setTitleLab(true);
    trim.resetTrimBtn->setCellTextPosition(WQCustomButton::TitleBelow);
    trim.resetTrimBtn->setTitle(mainText("Reset"));
    trim.resetTrimBtn->setDelegate(this);
    trim.resetTrimBtn->setSelected(false);
}

void EditVideoWindowController::actionSeekToTimeForCutProgressViewBlock(WQCutProgressView* view, float progress)
{
    if (view != frame.cutProgressView)
        return;
    // seekToFraction returns the time reached in microseconds; the log shows it in seconds, so
    // 2500000 prints as 2.5.
    const qint64 t = playback.transport()->seekToFraction(progress);
    qCDebug(lcEditor, "cureent:%f", double(t) / 1e6);
}

void EditVideoWindowController::actionMouseDownForCutProgressViewBlock(WQCutProgressView* view, float)
{
    // The transport is held only when a player exists, and the mouse-up handler resumes it after
    // its seek when playback was running.
    if (view == frame.cutProgressView && wqPlayer())
        playback.transport()->holdForSeek();
}

void EditVideoWindowController::actionMouseMovedForCutProgressViewBlock(WQCutProgressView* view, float startvalue,
                                                                        float stopvalue, qint64 handleType)
{
    if (view != frame.cutProgressView)
        return;
    // Both ends are stored on every move; handle 2 moves the playhead, the right label and the
    // stop box to the end, handle 1 moves them to the start, and any other value stores the range
    // without seeking.
    const qint64 start = playback.microsecondsAt(startvalue);
    const qint64 stop = playback.microsecondsAt(stopvalue);
    edits.cutTimeRange_start = start;
    edits.cutTimeRange_stop = stop;
    if (handleType == 2) {
        playback.seekToMicroseconds(stop);
        frame.wqPlayerRightTimeLabel->setText(trimtime::text(stop));
        writeStopBox(stop);
    } else if (handleType == 1) {
        playback.seekToMicroseconds(start);
        writeStartBox(start);
        frame.wqPlayerLeftTimeLabel->setText(trimtime::text(start));
    }
}

void EditVideoWindowController::actionMouseUpForCutProgressViewBlock(WQCutProgressView* view, float progress)
{
    if (view != frame.cutProgressView || !wqPlayer())
        return;
    const qint64 t = playback.microsecondsAt(progress);
    // While playing, the player is paused before the seek and resumed after it; when stopped, only
    // the seek is done.
    if (playback.isPlaying()) {
        wqPlayer()->pause();
        playback.seekToMicroseconds(t);
        playback.transport()->resumeAfterSeek();
    } else {
        playback.seekToMicroseconds(t);
    }
}

void EditVideoWindowController::actionPreferencesBtn(int index)
{
    WQCutProgressView* bar = frame.cutProgressView;
    playPreview(true);
    // The current handle positions are read before the mode changes and passed back, so switching
    // keep or delete keeps the selected span; keep puts the playhead at the lower handle, delete
    // puts it at zero.
    const float low = bar->lowerValue();
    const float up = bar->upperValue();
    if (index == 0) {
        bar->setIsFanxuan(false);
        bar->setLowerValue(low, up);
        bar->setProgress(low);
        playback.seekToMicroseconds(playback.microsecondsAt(low));
    } else {
        bar->setIsFanxuan(true);
        bar->setLowerValue(low, up);
        bar->setProgress(0);
        playback.seekToMicroseconds(0);
    }
}

void EditVideoWindowController::playTrimBtnTouchUp()
{
    if (!wqPlayer())
        return;
    wqPlayer()->pause();
    // readBox returns the exact microseconds last written when the fields are unchanged, so
    // playback starts exactly where the start box was set.
    const qint64 start = startBoxMicroseconds();
    playback.seekToMicroseconds(start);
    frame.cutProgressView->setProgress(playback.fractionOf(start));
    // The left label is built from the four start fields' integer values rather than from the
    // microseconds read above.
    frame.wqPlayerLeftTimeLabel->setText(HelpClass::retrnTimeToStr(
        int32_t(trim.start.hour->integerValue()), int32_t(trim.start.minute->integerValue()),
        int32_t(trim.start.second->integerValue()), int32_t(trim.start.hundredth->integerValue())));
    action_playPauseBtn();
}

void EditVideoWindowController::resetTrimBtnTouchUp()
{
    // Reset writes both boxes and spreads the bar over the whole clip, 0 to 1.
    writeStartBox(0);
    writeStopBox(playback.durationMicroseconds());
    frame.cutProgressView->setLowerValue(0.0f, 1.0f);
}
