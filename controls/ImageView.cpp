/*
 * A widget that draws one image in a rectangle that imageRect derives from the scaling mode, the
 * image's device-independent size and the widget's bounds. Each setter stores its value and
 * schedules a repaint. paintEvent draws nothing when that rectangle is empty, and clips to a
 * rounded rectangle of the whole view when the radius is positive.
 */
#include "controls/ImageView.h"

#include <QPainter>
#include <QPainterPath>

// Mouse events pass through to whatever lies beneath the view.
ImageView::ImageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ImageView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void ImageView::setImageScaling(ImageScaling scaling)
{
    imageScaling_ = scaling;
    update();
}

void ImageView::setCornerRadius(qreal radius)
{
    cornerRadius_ = radius;
    update();
}

QRectF ImageView::imageRect() const
{
    const QRectF bounds(rect());
    // A null image or a zero-size view yields an empty rectangle, which paintEvent reads as
    // nothing to draw.
    if (image_.isNull() || bounds.isEmpty())
        return {};
    const QSizeF natural = image_.deviceIndependentSize();
    QSizeF size = natural;
    switch (imageScaling_) {
    case ScaleAxesIndependently:
        return bounds;
    case ScaleNone:
        break;
    case ScaleProportionallyDown:
        // A 40x20 image in a 100x100 view stays 40x20. A 200x100 image is scaled to 100x50 and
        // centred at y 25.
        if (natural.width() <= bounds.width() && natural.height() <= bounds.height())
            break;
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
        break;
    case ScaleProportionallyUpOrDown:
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
        break;
    }
    return QRectF(bounds.x() + (bounds.width() - size.width()) / 2, bounds.y() + (bounds.height() - size.height()) / 2,
                  size.width(), size.height());
}

void ImageView::paintEvent(QPaintEvent*)
{
    const QRectF target = imageRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (cornerRadius_ > 0) {
        QPainterPath clip;
        // The clip follows the view's bounds, not the image rectangle, so a smaller centred image
        // is cut only where it reaches the corners.
        clip.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
        painter.setClipPath(clip);
    }
    painter.drawImage(target, image_);
}
