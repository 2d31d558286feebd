// The trim tool's panel, the range bar's callbacks and the playback it keeps
// to the range, the mode pop-up, play selection and Reset. The time fields
// and steppers are in TrimFields.cpp, the range shown, stored and judged in
// TrimRange.cpp.
#include "editor/panels/TrimPanel.h"
#include "editor/EditorLogging.h"

#include "controls/HelpClass.h"
#include "controls/ImageView.h"
#include "controls/PopUpButton.h"
#include "editor/EditPreview.h"
#include "editor/PanelParts.h"
#include "editor/TrimStepper.h"
#include "editor/TrimTime.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QComboBox>
#include <QLabel>

using namespace panelparts;

TrimPanel::TrimPanel(PanelHost& host, QObject* parent) : ToolPanel(host, parent) {}

void TrimPanel::initTrimView()
{
    QWidget* panel = trimView();
    const qreal W = panel->width();
    const qreal H = panel->height();
    host.cutProgressView()->setDelegate(this);

    // The time boxes' backdrop is centred across the panel and sits 161 points above its bottom.
    // For example, a panel 600 wide puts it at x = (600 - 273) / 2 = 163.5.
    trim.trimTimeBackImageV = holdingPicture(panel, "WSBoxA1.png", QRectF((W - 273) / 2, H - 161, 273, 81));
    // The start box sits below the end box (y 46 against 10), matching the "End time:" label at 8
    // and the "Start time:" label at 43.
    ImageView* startBack = holdingPicture(trim.trimTimeBackImageV, "trim_textfield.png", QRectF(95, 46, 151, 26));
    ImageView* stopBack = holdingPicture(trim.trimTimeBackImageV, "trim_textfield.png", QRectF(95, 10, 151, 26));
    whiteLabel(trim.trimTimeBackImageV, mainText("End time:"), QRectF(5, 8, 80, 26), Qt::AlignLeft);
    whiteLabel(trim.trimTimeBackImageV, mainText("Start time:"), QRectF(5, 43, 80, 26), Qt::AlignLeft);

    // Each box gets three colons at x 30, 65 and 100, between fields 30 wide at x 5, 35, 70 and
    // 105, and a stepper at x 131. The stepper calls whichever member function is passed in, so
    // one builder serves both boxes.
    const auto buildBox = [this](ImageView* back, TrimBox& box, void (TrimPanel::*step)()) {
        for (qreal x : {30, 65, 100})
            whiteLabel(back, QStringLiteral(":"), QRectF(x, 3, 10, 20), Qt::AlignHCenter);
        // Pointers to the box's own members let the loop fill hour, minute, second and hundredth
        // in that order.
        WQTextField** fields[] = {&box.hour, &box.minute, &box.second, &box.hundredth};
        const qreal xs[] = {5, 35, 70, 105};
        for (int i = 0; i < 4; ++i) {
            WQTextField* field = whiteField(back, QStringLiteral("00"), QRectF(xs[i], 3, 30, 20));
            field->setMouseDelegate(this);
            // Any change of the text counts, typed or set: the edits follow what the box shows.
            connect(field, &QLineEdit::textChanged, this, [this, field] { controlTextDidChange(field); });
            connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
            *fields[i] = field;
        }
        auto* stepper = new TrimStepper(back);
        setUpFrame(stepper, QRectF(131, 0, 20, 26));
        // The stepper's new value is not passed on; the handler reads what it needs from the
        // panel.
        connect(stepper, &QSpinBox::valueChanged, this, [this, step] { (this->*step)(); });
        box.stepper = stepper;
    };
    buildBox(startBack, trim.start, &TrimPanel::touchUpStartStepper);
    buildBox(stopBack, trim.stop, &TrimPanel::touchUpStopStepper);

    whiteLabel(panel, mainText("Preference:"), QRectF(60, H - 207, 80, 20), Qt::AlignLeft);
    trim.preferenceBtn = new PopUpButton(panel);
    trim.preferenceBtn->setFont(stSongFont(13));
    // The pop-up's index 0 means keep and 1 means delete. showEdits and actionPreferencesBtn both
    // rely on that order.
    for (const char* key : {"Keep the selected section", "Delete the selected section"}) {
        const QString title = mainText(key);
        if (!title.isEmpty())
            trim.preferenceBtn->addItem(title);
    }
    setUpFrame(trim.preferenceBtn, QRectF(140, H - 213, 200, 31));
    connect(trim.preferenceBtn, &QComboBox::activated, this, [this](int index) { actionPreferencesBtn(index); });

    // The play button's selected image is the pause picture, so showPlaying marks playback by
    // selecting it.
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

void TrimPanel::showEdits()
{
    // The edits' isTrimFanxuan flag drives both views: when it is true the bar is in delete mode
    // and the pop-up shows index 1.
    host.cutProgressView()->setIsFanxuan(edits().isTrimFanxuan);
    trim.preferenceBtn->setCurrentIndex(edits().isTrimFanxuan ? 1 : 0);
}

void TrimPanel::showPlaying(bool playing)
{
    // The button exists only once initTrimView has run, so a call before that does nothing.
    if (trim.playTrimBtn)
        trim.playTrimBtn->setSelected(playing);
}

void TrimPanel::actionMouseUpForCustomButtonBlock(WQCustomButton* button)
{
    if (button && button == trim.playTrimBtn)
        playTrimBtnTouchUp();
    else if (button && button == trim.resetTrimBtn)
        resetTrimBtnTouchUp();
}

// The knob always moves to p first. In keep mode a position before the start is pulled to the
// start, and one past the end stops the player. In delete mode a position inside the selection
// jumps to its end. The result is true only in the keep-mode stop.
bool TrimPanel::keepToTrimRange(float p)
{
    EditPreview& playback = host.preview();
    MoviePlayerControl* player = playback.player();
    WQCutProgressView* bar = host.cutProgressView();
    bar->setProgress(p);
    const float low = bar->lowerValue();
    const float up = bar->upperValue();
    if (!bar->isFanxuan()) {
        // About one frame of slack, so that a position just before the
        // handle (a seek lands on the frame at or before it) is not pulled
        // forward on every tick.
        const float slack = playback.fractionOf(host.frameMicroseconds());
        // With low 0.2 and a slack of 0.001, p = 0.1995 is left alone, while p = 0.15 pauses,
        // seeks to the start, resumes and sets the knob there. The end check then runs on the
        // corrected p.
        if (p < low - slack) {
            player->pause();
            playback.seekToMicroseconds(playback.microsecondsAt(low));
            player->play();
            bar->setProgress(low);
            p = low;
        }
        if (p > up) {
            // The player's stop rewinds without calling the end block: the
            // window ends playback, or the next tick would start the range
            // again forever.
            player->stop();
            return true;
        }
    } else if (low < p && p < up) {
        player->pause();
        playback.seekToMicroseconds(playback.microsecondsAt(up));
        player->play();
        bar->setProgress(up);
    }
    return false;
}

void TrimPanel::actionSeekToTimeForCutProgressViewBlock(WQCutProgressView* view, float progress)
{
    if (view != host.cutProgressView())
        return;
    // The seek returns the time reached in microseconds; the log shows it in seconds.
    const qint64 t = host.preview().transport()->seekToFraction(progress);
    qCDebug(lcEditor, "cureent:%f", double(t) / 1e6);
}

void TrimPanel::actionMouseDownForCutProgressViewBlock(WQCutProgressView* view, float)
{
    // This hold on press pairs with resumeAfterSeek on release, which runs only when playback was
    // playing.
    if (view == host.cutProgressView() && host.preview().player())
        host.preview().transport()->holdForSeek();
}

// handleType 1 is the left handle and 2 the right. Any other value stores the range without
// rewriting a box and without seeking. RangeBar is never passed here, since the bar is the view
// the move came from.
void TrimPanel::actionMouseMovedForCutProgressViewBlock(WQCutProgressView* view, float startvalue, float stopvalue,
                                                        qint64 handleType)
{
    if (view != host.cutProgressView())
        return;
    EditPreview& playback = host.preview();
    const qint64 start = playback.microsecondsAt(startvalue);
    const qint64 stop = playback.microsecondsAt(stopvalue);
    // The bar already shows the dragged handle; the handle's box follows.
    storeRange(start, stop, handleType == 2 ? StopFields : handleType == 1 ? StartFields : NoView);
    if (handleType == 2) {
        playback.seekToMicroseconds(stop);
        host.wqPlayerRightTimeLabel()->setText(trimtime::text(stop));
    } else if (handleType == 1) {
        playback.seekToMicroseconds(start);
        host.wqPlayerLeftTimeLabel()->setText(trimtime::text(start));
    }
}

// A release pauses before seeking and resumes afterwards only when the preview was playing; when
// paused it just seeks.
void TrimPanel::actionMouseUpForCutProgressViewBlock(WQCutProgressView* view, float progress)
{
    EditPreview& playback = host.preview();
    if (view != host.cutProgressView() || !playback.player())
        return;
    const qint64 t = playback.microsecondsAt(progress);
    if (playback.isPlaying()) {
        playback.player()->pause();
        playback.seekToMicroseconds(t);
        playback.transport()->resumeAfterSeek();
    } else {
        playback.seekToMicroseconds(t);
    }
}

// The range is read before storeMode and set back on the bar after the mode changes. Keep mode
// then moves the knob and preview to the start; delete mode moves them to the file's beginning,
// which lies outside the selection.
void TrimPanel::actionPreferencesBtn(int index)
{
    WQCutProgressView* bar = host.cutProgressView();
    EditPreview& playback = host.preview();
    host.playPreview(true);
    const float low = bar->lowerValue();
    const float up = bar->upperValue();
    storeMode(index != 0);
    if (index == 0) {
        bar->setLowerValue(low, up);
        bar->setProgress(low);
        playback.seekToMicroseconds(playback.microsecondsAt(low));
    } else {
        bar->setLowerValue(low, up);
        bar->setProgress(0);
        playback.seekToMicroseconds(0);
    }
}

// Playback restarts from the stored start rather than the knob. The left label is built from the
// start box's four fields, so it shows what that box holds even while typed digits differ from the
// edits.
void TrimPanel::playTrimBtnTouchUp()
{
    EditPreview& playback = host.preview();
    if (!playback.player())
        return;
    playback.player()->pause();
    const qint64 start = edits().cutTimeRange_start;
    playback.seekToMicroseconds(start);
    host.cutProgressView()->setProgress(playback.fractionOf(start));
    host.wqPlayerLeftTimeLabel()->setText(HelpClass::retrnTimeToStr(
        int32_t(trim.start.hour->integerValue()), int32_t(trim.start.minute->integerValue()),
        int32_t(trim.start.second->integerValue()), int32_t(trim.start.hundredth->integerValue())));
    // As the play button: playing if paused, else paused.
    host.playPreview(!playback.isPlaying());
}

// Reset keeps the mode and stores the whole file, 0..duration, rewriting both boxes and marking
// the range as changed. The bar is set to 0..1 directly instead of through the RangeBar flag.
void TrimPanel::resetTrimBtnTouchUp()
{
    storeRange(0, host.preview().durationMicroseconds(), StartFields | StopFields);
    host.cutProgressView()->setLowerValue(0.0f, 1.0f);
}
