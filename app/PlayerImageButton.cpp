/*
 * Paints the image centred, switching to the alternate image while the button is enabled and
 * pressed or hovered. The enter and leave events keep hovered_ current, and every change schedules
 * a repaint.
 */
#include "app/PlayerImageButton.h"

#include <QPainter>

PlayerImageButton::PlayerImageButton(QWidget* parent) : QAbstractButton(parent)
{
    // Takes no keyboard focus, so it is used by pointer only.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void PlayerImageButton::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void PlayerImageButton::setAlternateImage(const QImage& image)
{
    alternateImage_ = image;
    update();
}

const QImage& PlayerImageButton::shownImage() const
{
    // A null alternate keeps the plain image, so a button with one image never goes blank on
    // hover.
    const bool alternate = isEnabled() && (isDown() || hovered_) && !alternateImage_.isNull();
    return alternate ? alternateImage_ : image_;
}

void PlayerImageButton::paintEvent(QPaintEvent*)
{
    const QImage& picture = shownImage();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.35);
    // Scaled down proportionally when larger than the button, centred.
    QSizeF drawn = picture.deviceIndependentSize();
    // A 64 x 32 image in a 32 x 32 button scales to 32 x 16 and is drawn at y 8. A smaller image
    // keeps its own size and is never enlarged.
    if (drawn.width() > width() || drawn.height() > height())
        drawn.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
    painter.drawImage(target, picture);
}

void PlayerImageButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PlayerImageButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
