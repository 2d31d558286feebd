#pragma once
// The trim range bar: a track on which two handles choose a range (left =
// start, right = stop) and a play-head knob shows and moves the playing
// position. Values are fractions of the track; the owner turns them into
// times. In normal mode the range is kept and highlighted between the
// handles, which sit outside it; in inverse mode (isFanxuan) the range is cut
// out, everything outside it is highlighted and the handles, their images
// exchanged, sit inside it.
//
// Hold state of one press: from the press to the release exactly one of
// handLeft, handRight and handtick is set; drags act on the held part only.
// A dragged handle never takes the start past the end.
#include <QRectF>
#include <QWidget>

class ImageView;
class WQCutProgressView;

class WQCutProgressViewDelegate {
public:
    virtual ~WQCutProgressViewDelegate() = default;
    // Every release: the play-head knob's value (not limited).
    virtual void actionMouseUpForCutProgressViewBlock(WQCutProgressView* view, float progress) {}
    // Every press, last: the play-head knob's value after the press.
    virtual void actionMouseDownForCutProgressViewBlock(WQCutProgressView* view, float progress) {}
    // After each drag step of a handle: the new range; handleType 1 for the
    // left handle, 2 for the right one.
    virtual void actionMouseMovedForCutProgressViewBlock(WQCutProgressView* view, float startvalue, float stopvalue,
                                                         qint64 handleType)
    {
    }
    // A press that takes the play-head, and each drag step of it.
    virtual void actionSeekToTimeForCutProgressViewBlock(WQCutProgressView* view, float progress) {}
};

class WQCutProgressView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kTrackInset = 9;
    static constexpr qreal kTrackHeight = 10;
    static constexpr qreal kKnobWidth = 15;
    static constexpr qreal kKnobHeight = 24;
    static constexpr qreal kHandleWidth = 9;
    static constexpr qreal kHandleHeight = 12;

    // `frame` is y-up in the parent. The selection covers the whole track and
    // the handles sit at its ends, while lowerValue and upperValue read 0,
    // until the owner sets a range.
    explicit WQCutProgressView(const QRectF& frame, QWidget* parent = nullptr);
    ~WQCutProgressView() override;

    // Places the bar (y-up); the parts get their building frames again, the
    // knob goes back to the value it showed (set, pressed or dragged there)
    // and the range is applied again.
    void setFrame(const QRectF& frame);

    bool isFanxuan() const { return isFanxuan_; }
    // Changes the images only; the owner sets the range again to move the
    // handles to the new mode's places.
    void setIsFanxuan(bool isFanxuan);

    // None of the setters limits, orders or reports its values.
    void setLowerValue(float lowerValue, float upperValue);
    void setLowerValue(float lowerValue);
    void setUpperValue(float upperValue);
    // Places the play-head; presses and drags of it, and of the handles it
    // follows, leave `progress` alone.
    void setProgress(float progress);

    float lowerValue() const { return lowerValue_; }
    float upperValue() const { return upperValue_; }
    float progress() const { return progress_; }

    bool handLeft() const { return handLeft_; }
    void setHandLeft(bool held) { handLeft_ = held; }
    bool handRight() const { return handRight_; }
    void setHandRight(bool held) { handRight_ = held; }
    bool handtick() const { return handtick_; }
    void setHandtick(bool held) { handtick_ = held; }

    ImageView* progressBackView() const { return progressBackView_; }
    ImageView* progressTintView() const { return progressTintView_; }
    ImageView* tickMarkView() const { return tickMarkView_; }
    ImageView* handLeftView() const { return handLeftView_; }
    ImageView* handRightView() const { return handRightView_; }

    WQCutProgressViewDelegate* delegate() const { return delegate_; }
    void setDelegate(WQCutProgressViewDelegate* delegate) { delegate_ = delegate; }

    // The fraction of the track at x (y-up coordinates of the bar); 0 for a
    // track of no width.
    float valueAt(qreal x) const;
    // The value at the play-head knob's centre.
    float knobValue() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutParts();
    void relayout();
    // The knob at `value`, kept inside the bar's right end.
    void placeKnob(float value);
    void applyModeImages();
    // Places the handles at the selection's ends for the current mode.
    void placeLeftHandle();
    void placeRightHandle();
    void moveKnobCentreTo(qreal x);
    void dragTick(qreal x);
    void dragLeft(qreal x);
    void dragRight(qreal x);
    void laySelectionBetweenHandles();

    QSize laidOutSize_;
    float lowerValue_ = 0;
    float upperValue_ = 0;
    float progress_ = 0;
    float knobAt_ = 0;  // the value the knob shows, kept through resizes
    bool isFanxuan_ = false;
    bool handLeft_ = false;
    bool handRight_ = false;
    bool handtick_ = false;
    ImageView* progressBackView_ = nullptr;
    ImageView* progressTintView_ = nullptr;
    ImageView* tickMarkView_ = nullptr;
    ImageView* handLeftView_ = nullptr;
    ImageView* handRightView_ = nullptr;
    WQCutProgressViewDelegate* delegate_ = nullptr;
};
