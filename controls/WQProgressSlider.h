#pragma once
// A horizontal slider for a fraction of its track: a track, a played part
// from the track's left end to the knob's centre, and the knob
// (tickMarkView). The parts are public: owners may re-frame and re-skin
// them; any resize puts them back at the default geometry.
#include <QRectF>
#include <QWidget>

class ImageView;
class WQProgressSlider;

class WQProgressSliderDelegate {
public:
    virtual ~WQProgressSliderDelegate() = default;
    virtual void actionMouseUpForProgressSliderBlock(WQProgressSlider* slider, float progress) {}
    virtual void actionMouseDownForProgressSliderBlock(WQProgressSlider* slider, float progress) {}
    virtual void actionProgressForProgressSliderBlock(WQProgressSlider* slider, float progress) {}
    // Whether actionMouseDownForProgressSliderBlock is implemented. A press
    // moves the knob only for a listener that takes presses; one that does
    // not sees the knob move with the first drag instead.
    virtual bool respondsToMouseDownForProgressSlider() const { return false; }
};

class WQProgressSlider : public QWidget {
    Q_OBJECT
public:
    // `frame` is y-up in the parent. Progress starts at 0, yet the played
    // part covers the whole track until the first setProgress or drag.
    explicit WQProgressSlider(const QRectF& frame, QWidget* parent = nullptr);
    ~WQProgressSlider() override;

    // Places the slider (y-up) and lays the parts out again.
    void setFrame(const QRectF& frame);

    float progress() const { return progress_; }
    // Stores `progress` unchanged (not limited) and places knob and played
    // part, the knob stopping at the track's ends. Sends nothing.
    void setProgress(float progress);

    ImageView* progressBackView() const { return progressBackView_; }
    ImageView* progressTintView() const { return progressTintView_; }
    ImageView* tickMarkView() const { return tickMarkView_; }

    WQProgressSliderDelegate* delegate() const { return delegate_; }
    void setDelegate(WQProgressSliderDelegate* delegate) { delegate_ = delegate; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutParts();
    // Moves the knob to the pointer's x, updates progress and reports it.
    void dragTo(qreal x);

    QSize laidOutSize_;
    float progress_ = 0;
    ImageView* progressBackView_ = nullptr;
    ImageView* progressTintView_ = nullptr;
    ImageView* tickMarkView_ = nullptr;
    WQProgressSliderDelegate* delegate_ = nullptr;
};
