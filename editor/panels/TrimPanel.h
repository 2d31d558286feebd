#pragma once
// The trim tool: the start and end time boxes (four fields and a stepper
// each), the keep/delete mode pop-up, play selection and Reset, and the
// callbacks of the range bar under the preview. The edits hold the range and
// its mode; the range bar and the boxes show them, and every change by the
// user goes into the edits through one path (storeRange), so a range shown
// and handed back without a change is the very same value. Only what is
// typed into a box may stand apart from the edits for a while: an end typed
// digit by digit that passes below the start keeps its digits.
//
// The panel and the range bar (TrimPanel.cpp), the time fields and steppers
// (TrimFields.cpp), the range shown and judged (TrimRange.cpp).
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
        QStringList writtenTexts;  // what the panel last wrote: the box shows the edits while it holds them
        QList<WQTextField*> fields() const { return {hour, minute, second, hundredth}; }
    };
    struct TrimState {
        // The user changed the range or its mode since the file was shown: a
        // file the player cannot open has no duration to judge a range by,
        // so one the user never changed is handed back as it came.
        bool touched = false;
        bool writingFields = false;  // the panel itself is writing a field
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
    // The edits' range (a stop of 0 is the whole file; kept to 0..duration
    // when the duration is known) shown on the range bar and both time boxes.
    void restoreTrimRange();
    // Play selection shows playing or paused.
    void showPlaying(bool playing);

    // The trim range and its mode as the edits hold them, kept to
    // 0..duration, and whether it may be handed on: Done and a step to
    // another file judge it by this one rule.
    struct TrimRangeRead {
        enum Problem { Fine, StopNotAfterStart, NothingLeft };
        qint64 start = 0;
        qint64 stop = 0;
        bool cutsOut = false;
        Problem problem = Fine;
    };
    TrimRangeRead trimRange() const;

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
    // The time a box shows: the edits' while its fields are as the panel
    // wrote them, else the typed value (integer arithmetic, no drift).
    qint64 startBoxMicroseconds() const;
    qint64 stopBoxMicroseconds() const;

private:
    // The one path by which the user's moves change the range: the edits
    // take it, then the views named show it (the one the move came from
    // already does).
    enum RangeView { NoView = 0, StartFields = 1, StopFields = 2, RangeBar = 4, EveryView = 7 };
    void storeRange(qint64 start, qint64 stop, int views);
    // The mode the same way: into the edits, then onto the bar and the pop-up.
    void storeMode(bool cutsOut);
    void writeBox(TrimBox& box, qint64 us);
    // Text the panel writes into a field is not the user's typing.
    void writeField(WQTextField* field, const QString& text);
    qint64 readBox(const TrimBox& box, qint64 edited) const;
    void stepEdittingField(const QSpinBox* stepper);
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
