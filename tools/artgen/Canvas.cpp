/*
 * Canvas fills a premultiplied ARGB image and opens an antialiased painter on it. image() ends
 * that painter before returning the picture, and two helpers build round-capped pens and vertical
 * gradient brushes.
 */
#include "Canvas.h"

#include <QLinearGradient>

Canvas::Canvas(int w, int h, const QColor& fill) : image_(w, h, QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(fill);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QImage Canvas::image()
{
    // Ending the painter finishes its pending drawing; later calls skip this and return the same
    // image.
    if (painter_.isActive())
        painter_.end();
    return image_;
}

QPen roundPen(const QColor& color, qreal width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush verticalGradient(qreal height, const QColor& top, const QColor& bottom)
{
    // The gradient runs from y 0 to `height`; below that it keeps the bottom colour.
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return QBrush(gradient);
}
