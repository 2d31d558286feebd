#pragma once
// The two-state slide switch: a track with a knob in its left half when off
// and its right half when on. It reports through clicked(); the owner
// toggles it with setselected() and reads selected().
#include <QAbstractButton>
#include <QImage>

class ImageView;

class MergeButton : public QAbstractButton {
    Q_OBJECT
public:
    // `frame` is y-up in the parent.
    explicit MergeButton(const QRectF& frame, QWidget* parent = nullptr);
    ~MergeButton() override;

    bool selected() const { return selected_; }
    // Stores the state and moves the knob: the owner's setter.
    void setselected(bool selected);
    // Stores the flag only; the knob stays where it is.
    void setSelected(bool selected) { selected_ = selected; }

    // The track, drawn as the button's image.
    const QImage& image() const { return image_; }
    ImageView* knobView() const { return knobView_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
    QImage image_;
    ImageView* knobView_ = nullptr;
};
