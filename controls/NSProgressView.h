#pragma once
// A passive horizontal progress bar: a track and a fill from its left end.
// It keeps no value and has no listener.
#include <QRectF>
#include <QWidget>

class ImageView;

class NSProgressView : public QWidget {
    Q_OBJECT
public:
    // `frame` is y-up in the parent; the fill starts empty.
    explicit NSProgressView(const QRectF& frame, QWidget* parent = nullptr);
    ~NSProgressView() override;

    // Places the bar (y-up) and stretches the track; the fill keeps its
    // width until the next setProgress.
    void setFrame(const QRectF& frame);
    // The fill becomes `progress` times the track's width; callers pass
    // fractions from 0 to 1.
    void setProgress(float progress);

    ImageView* progressBackView() const { return progressBackView_; }
    ImageView* progressTintView() const { return progressTintView_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* progressBackView_ = nullptr;
    ImageView* progressTintView_ = nullptr;
};
