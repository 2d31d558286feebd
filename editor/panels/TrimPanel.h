#pragma once
// The trim tool: the start and end time boxes (four fields and a stepper
// each), the keep/delete mode pop-up, play selection and Reset, and the
// callbacks of the range bar under the preview. The fields are the authority
// on the range (Done and a step to another file read it here); a box keeps
// the microseconds it was last written from until one of its fields changes,
// so a range shown and handed back without a change is the very same value.
//
// The panel and the range bar (TrimPanel.cpp), the time fields and steppers
// (TrimFields.cpp), the range shown and read back (TrimRange.cpp).
#include "controls/WQCustomButton.h"
#include "controls/WQCutProgressView.h"
#include "controls/WQTextField.h"
#include "editor/panels/ToolPanel.h"

#include <QStringList>

class ImageView;
class QComboBox;
class QSpinBox;

class TrimPanel : public ToolPanel,
                  public WQTextFieldDelegate,
                  public WQCustomButtonDelegate,
                  public WQCutProgressViewDelegate {
    Q_OBJECT
public:
    TrimPanel(PanelHost& host, QObject* parent);

    struct TrimBox {
        WQTextField* hour = nullptr;
        WQTextField* minute = nullptr;
        WQTextField* second = nullptr;
        WQTextField* hundredth = nullptr;
        QSpinBox* stepper = nullptr;
        qint64 writtenMicroseconds = 0;  // what the fields were last written from
        QStringList writtenTexts;        // and the texts written then
        QList<WQTextField*> fields() const { return {hour, minute, second, hundredth}; }
    };
    // The range as the file came with it (a stop of 0 is the whole file) and
    // the eight texts it was first shown with: a file the player cannot open
    // has no duration to show or judge a range by, so one the user never
    // changed is handed back as it came.
    struct GivenRange {
        qint64 start = 0;
        qint64 stop = 0;
        bool cutsOut = false;
        QStringList shownTexts;
    };
    struct TrimState {
        GivenRange given;
        TrimBox start;
        TrimBox stop;
        WQTextField* edittingField = nullptr;  // the time field clicked last
        QComboBox* preferenceBtn = nullptr;
        WQCustomButton* playTrimBtn = nullptr;
        WQCustomButton* resetTrimBtn = nullptr;
        ImageView* trimTimeBackImageV = nullptr;
    };
    const TrimState& state() const { return trim; }
    QWidget* trimView() const { return view(); }

    // Builds the controls; the range bar reports to this panel from then on.
    void initTrimView();
    // The mode as the edits say, on the range bar and the pop-up.
    void showEdits() override;
    // The range (a stop of 0 is the whole file; kept to 0..duration) into
    // the range bar and both time boxes.
    void restoreTrimRange();
    // Play selection shows playing or paused.
    void showPlaying(bool playing);

    // The trim range as the time fields and the range bar's mode give it,
    // kept to 0..duration, and whether it may be handed on: Done and a step
    // to another file judge it by this one rule.
    struct TrimRangeRead {
        enum Problem { Fine, StopNotAfterStart, NothingLeft };
        qint64 start = 0;
        qint64 stop = 0;
        bool cutsOut = false;
        Problem problem = Fine;
    };
    TrimRangeRead readTrimRange() const;
    // The boxes and the mode are as the range was first shown.
    bool trimRangeUntouched() const;

    // The position tick with the range bar shown, at `position`: playback is
    // kept to the range. True when it passed the end of a kept range and the
    // player is stopped: the window then ends playback.
    [[nodiscard]] bool keepToTrimRange(float position);

    void actionMouseDownForTextFieldBlock(WQTextField* field) override;
    // Play selection and Reset.
    void actionMouseUpForCustomButtonBlock(WQCustomButton* button) override;
    void touchUpStartStepper();
    void touchUpStopStepper();
    // Typing in and leaving a time field.
    void controlTextDidChange(WQTextField* field);
    void controlTextDidEndEditing(WQTextField* field);
    // Moves the start to `us`, pushing a stored stop that lies before it to the end.
    void changeCureentTime(qint64 us);
    void actionMouseDownForCutProgressViewBlock(WQCutProgressView* view, float progress) override;
    void actionMouseUpForCutProgressViewBlock(WQCutProgressView* view, float progress) override;
    void actionSeekToTimeForCutProgressViewBlock(WQCutProgressView* view, float progress) override;
    void actionMouseMovedForCutProgressViewBlock(WQCutProgressView* view, float startvalue, float stopvalue,
                                                 qint64 handleType) override;
    void actionPreferencesBtn(int index);
    void playTrimBtnTouchUp();
    void resetTrimBtnTouchUp();
    // The box's time: the stored microseconds while its fields are as last
    // written, else the fields' value (integer arithmetic, no drift).
    qint64 startBoxMicroseconds() const;
    qint64 stopBoxMicroseconds() const;
    void writeStartBox(qint64 us);
    void writeStopBox(qint64 us);

private:
    void writeBox(TrimBox& box, qint64 us);
    qint64 readBox(const TrimBox& box) const;
    bool isStartField(const WQTextField* field) const;
    bool isStopField(const WQTextField* field) const;
    // The field holds the text the panel last wrote into it.
    bool showsWrittenText(const WQTextField* field) const;
    // The stored end, the right handle, the preview, the knob and the right
    // label to `us`; the end box too unless it is being typed in.
    enum StopBox { RewriteBox, KeepBox };
    void moveStopTo(qint64 us, StopBox box = RewriteBox);

    TrimState trim;
};
