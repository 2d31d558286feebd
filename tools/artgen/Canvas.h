#pragma once
// Small drawing helpers shared by the artwork files.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// A transparent image of `w` by `h` pixels and a painter on it with
// antialiasing on; the painter ends when the Canvas goes out of scope.
class Canvas {
public:
    Canvas(int w, int h, const QColor& fill = Qt::transparent);
    QPainter& painter() { return painter_; }
    QImage image();

private:
    QImage image_;
    QPainter painter_;
};

QPen roundPen(const QColor& color, qreal width);
// A vertical gradient from `top` to `bottom` over `height`.
QBrush verticalGradient(qreal height, const QColor& top, const QColor& bottom);
