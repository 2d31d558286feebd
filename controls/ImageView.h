#pragma once
// The image part every self-drawn control is made of: a view that draws one
// image scaled to its frame, optionally clipped to rounded corners. It takes
// no pointer events, so presses reach the control that owns it.
#include <QImage>
#include <QWidget>

class ImageView : public QWidget {
    Q_OBJECT
public:
    // How the image fills the view (the platform's image-scaling codes).
    enum ImageScaling {
        ScaleProportionallyDown = 0,      // fitted when larger than the view, else natural size; centred
        ScaleAxesIndependently = 1,       // stretched to the view on both axes
        ScaleNone = 2,                    // natural size, centred
        ScaleProportionallyUpOrDown = 3,  // fitted, centred
    };

    explicit ImageView(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    // A null image leaves the view empty.
    void setImage(const QImage& image);

    ImageScaling imageScaling() const { return imageScaling_; }
    void setImageScaling(ImageScaling scaling);

    // Corners rounded with this radius, the image clipped to them (0: square).
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);

    // The rectangle the image is drawn in, in the view's own (Qt) coordinates.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    ImageScaling imageScaling_ = ScaleProportionallyDown;
    qreal cornerRadius_ = 0;
};
