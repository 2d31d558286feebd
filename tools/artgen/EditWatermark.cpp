// The watermark panel's pictures: the font and image buttons beside the
// text field, and the transparency box's title icon (normal and selected).
// Drawn at twice their display size.
#include "ArtRegistry.h"
#include "Canvas.h"

namespace {

// A light rounded button face, 30 by 30 points.
void buttonFace(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 0, 90), 2));
    p.setBrush(verticalGradient(60, QColor(250, 250, 252), QColor(204, 206, 212)));
    p.drawRoundedRect(QRectF(2, 2, 56, 56), 9, 9);
}

// Half of a disc solid, half chequered: what transparency looks like.
QImage transparencyIcon(const QColor& ink)
{
    Canvas c(84, 84);
    QPainter& p = c.painter();
    const QRectF disc(14, 14, 56, 56);
    QPainterPath circle;
    circle.addEllipse(disc);
    p.save();
    p.setClipPath(circle);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(14, 14, 28, 56), ink);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 0)
                p.fillRect(QRectF(42 + col * 7, 14 + row * 8, 7, 8), ink);
    p.restore();
    p.setPen(QPen(ink, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc);
    return c.image();
}

}  // namespace

// The font button: a serif-less capital A with a small a.
ART_PIECE("Resources/edit_font_normal.png")
{
    Canvas c(60, 60);
    QPainter& p = c.painter();
    buttonFace(p);
    p.setPen(roundPen(QColor(52, 54, 62), 5));
    p.drawLine(QPointF(12, 46), QPointF(24, 14));
    p.drawLine(QPointF(24, 14), QPointF(36, 46));
    p.drawLine(QPointF(17, 35), QPointF(31, 35));
    p.setPen(roundPen(QColor(255, 81, 0), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(37, 31, 12, 14));
    p.drawLine(QPointF(49, 31), QPointF(49, 46));
    return c.image();
}

// The image button: a framed picture with a hill and a sun.
ART_PIECE("Resources/edit_openImage_normal.png")
{
    Canvas c(60, 60);
    QPainter& p = c.painter();
    buttonFace(p);
    p.setPen(QPen(QColor(52, 54, 62), 3));
    p.setBrush(QColor(236, 240, 246));
    p.drawRoundedRect(QRectF(12, 15, 36, 30), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 81, 0));
    p.drawEllipse(QRectF(35, 19, 8, 8));
    p.setBrush(QColor(70, 140, 90));
    p.drawPolygon(QPolygonF{QPointF(14, 43), QPointF(25, 27), QPointF(33, 37), QPointF(38, 32), QPointF(46, 43)});
    return c.image();
}

ART_PIECE("Resources/edit_transparency_2.png") { return transparencyIcon(QColor(136, 136, 136)); }
ART_PIECE("Resources/edit_transparency.png") { return transparencyIcon(QColor(255, 255, 255)); }
