#pragma once
// A vertical slider whose knob the owner places and which reports drags: the
// effect list's scroll bar. Values exchanged with the owner count from the
// top: 0 with the knob at the top, 1 at the bottom. The stored rulerValue is
// the last value a drag reported; after setVerticalRulerValue(v) it holds
// 1 - v. The slot and the knob are each a container of three pieces (top
// cap, stretching middle, bottom cap).
#include <QRectF>
#include <QWidget>

class ImageView;
class VerticalRuler;

class WQVerticalRulerDelegate {
public:
    virtual ~WQVerticalRulerDelegate() = default;
    virtual void actionMouseUpForVerticalRulerBlock(VerticalRuler* ruler, float rulerValue) {}
    virtual void actionMouseDownForVerticalRulerBlock(VerticalRuler* ruler, float rulerValue) {}
    virtual void actionMouseMovedForVerticalRulerBlock(VerticalRuler* ruler, float rulerValue) {}
    // Whether actionMouseDownForVerticalRulerBlock is implemented: only then
    // does a press report and move the knob to the pointer.
    virtual bool respondsToMouseDownForVerticalRuler() const { return false; }
};

class VerticalRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kKnobHeight = 50;

    // `frame` is y-up in the parent. The knob starts at the bottom. The parts
    // do not follow later changes of the ruler's frame.
    explicit VerticalRuler(const QRectF& frame, QWidget* parent = nullptr);
    ~VerticalRuler() override;

    // Places the knob for `value` (0 top, 1 bottom), stopping at the ends.
    // Sends nothing.
    void setVerticalRulerValue(float value);

    float rulerValue() const { return rulerValue_; }
    // Stores without moving the knob.
    void setRulerValue(float value) { rulerValue_ = value; }

    ImageView* rulerBackView() const { return rulerBackView_; }
    ImageView* tickMarkView() const { return tickMarkView_; }

    WQVerticalRulerDelegate* delegate() const { return delegate_; }
    void setDelegate(WQVerticalRulerDelegate* delegate) { delegate_ = delegate; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Moves the knob's centre to the pointer's y (from the bottom), stores
    // the value and reports it.
    void dragTo(qreal y);

    float rulerValue_ = 0;
    ImageView* rulerBackView_ = nullptr;
    ImageView* tickMarkView_ = nullptr;
    ImageView* rulerBackTopView_ = nullptr;
    ImageView* rulerBackMiddleView_ = nullptr;
    ImageView* rulerBackBottomView_ = nullptr;
    ImageView* tickMarkTopView_ = nullptr;
    ImageView* tickMarkMiddleView_ = nullptr;
    ImageView* tickMarkBottomView_ = nullptr;
    WQVerticalRulerDelegate* delegate_ = nullptr;
};
