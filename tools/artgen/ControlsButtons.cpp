// Pictures of the self-drawn buttons: the plain button's backgrounds, the
// check boxes of the effect list and the keep-aspect switch, and the merge
// slide switch. All drawn at twice their display size.
#include "ArtRegistry.h"
#include "Canvas.h"

namespace {
const QColor kAccent(255, 81, 0);
const QColor kBlue(58, 135, 248);

// A button face stretched over buttons of about 100 by 30 points.
QImage buttonFace(const QColor& top, const QColor& bottom, const QColor& edge)
{
    Canvas c(200, 60);
    QPainter& p = c.painter();
    const QRectF face(1.5, 1.5, 197, 57);
    p.setPen(QPen(edge, 2));
    p.setBrush(verticalGradient(60, top, bottom));
    p.drawRoundedRect(face, 9, 9);
    // A thin highlight along the top edge.
    p.setPen(QPen(QColor(255, 255, 255, 150), 2));
    p.drawLine(QPointF(10, 4), QPointF(190, 4));
    return c.image();
}

QImage checkBox(bool checked)
{
    Canvas c(40, 40);
    QPainter& p = c.painter();
    const QRectF box(4, 4, 32, 32);
    if (!checked) {
        p.setPen(QPen(QColor(206, 209, 216), 3));
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawRoundedRect(box, 6, 6);
        return c.image();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(40, QColor(255, 120, 50), kAccent));
    p.drawRoundedRect(box, 6, 6);
    QPainterPath tick;
    tick.moveTo(11, 20.5);
    tick.lineTo(17.5, 27);
    tick.lineTo(29, 13);
    p.setPen(roundPen(Qt::white, 4.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return c.image();
}
}  // namespace

ART_PIECE("Resources/edit_cancel_normal.png")
{
    return buttonFace(QColor(255, 255, 255), QColor(233, 235, 239), QColor(190, 194, 202));
}

ART_PIECE("Resources/edit_cancel_alternate.png")
{
    return buttonFace(QColor(214, 217, 223), QColor(198, 202, 210), QColor(160, 165, 175));
}

ART_PIECE("Resources/checkNoFiles.png") { return checkBox(false); }
ART_PIECE("Resources/checkFiles.png") { return checkBox(true); }

ART_PIECE("Resources/MergeBackground.png")
{
    // A pill for a 54 by 24 switch: its left half shows while on (the knob
    // sits right), its right half while off.
    Canvas c(108, 48);
    QPainter& p = c.painter();
    const QRectF pill(1, 1, 106, 46);
    QPainterPath shape;
    shape.addRoundedRect(pill, 23, 23);
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, 54, 48), verticalGradient(48, QColor(86, 156, 255), kBlue));
    p.fillRect(QRectF(54, 0, 54, 48), verticalGradient(48, QColor(214, 217, 223), QColor(196, 200, 207)));
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // "On" bar and "off" ring.
    p.setPen(roundPen(Qt::white, 4));
    p.drawLine(QPointF(27, 16), QPointF(27, 32));
    p.setPen(QPen(QColor(140, 145, 155), 3.5));
    p.drawEllipse(QPointF(81, 24), 7.5, 7.5);
    return c.image();
}

ART_PIECE("Resources/MergeKnob.png")
{
    // The knob covering half of the switch.
    Canvas c(54, 48);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(QRectF(3, 4, 48, 43), 21, 21);
    p.setPen(QPen(QColor(170, 175, 185), 1.5));
    p.setBrush(verticalGradient(48, QColor(255, 255, 255), QColor(236, 238, 242)));
    p.drawRoundedRect(QRectF(3, 2, 48, 42), 21, 21);
    return c.image();
}
