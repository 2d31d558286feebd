/*
 * Paints the latest picture fitted inside the view with its proportions kept, on black. It reports
 * size changes in device pixels so that pictures can be made at the size they are shown.
 */
#include "PlayerView.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

PlayerView::PlayerView(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PlayerView::showPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

QRectF PlayerView::pictureRect() const
{
    if (picture_.isNull() || width() <= 0 || height() <= 0)
        return {};
    // The smaller ratio wins. A 800×600 view and a 1280×720 picture give 0.625, so the picture is
    // drawn at 800×450 at y = 75.
    const qreal scale = std::min(qreal(width()) / picture_.width(), qreal(height()) / picture_.height());
    const QSizeF size(picture_.width() * scale, picture_.height() * scale);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void PlayerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull())
        return;
    const QRectF target = pictureRect();
    // Pictures are made at the view's size in device pixels; only while a
    // resize waits for a new one is the old one scaled.
    const QSizeF devicePixels = target.size() * devicePixelRatioF();
    // A difference of up to one pixel is taken as rounding, not as scaling.
    if (std::abs(devicePixels.width() - picture_.width()) > 1
        || std::abs(devicePixels.height() - picture_.height()) > 1)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

void PlayerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The callback is optional.
    if (resized)
        resized(event->size() * devicePixelRatioF());
}
