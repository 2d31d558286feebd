// The crop and rotate panels' pictures: the panels' inset box, the separator
// line, and the rotate panel's four buttons (turn left, turn right, mirror
// left to right, mirror top to bottom) in their normal and pressed looks.
// Buttons are drawn at twice their display size (56 by 42 points).
#include "ArtRegistry.h"
#include "Canvas.h"

#include <QtMath>

namespace {

const QColor kAccent(255, 81, 0);
const QColor kIcon(60, 62, 68);

enum class Glyph { TurnLeft, TurnRight, MirrorAcross, MirrorDown };

// A quarter-turn arrow: three quarters of a circle with a head at its end.
void drawTurn(QPainter& p, bool clockwise)
{
    const QRectF circle(34, 20, 44, 44);
    p.setPen(roundPen(kIcon, 6));
    p.setBrush(Qt::NoBrush);
    // The open quarter sits at the top, the head on the side the turn goes to.
    const int start = clockwise ? 135 * 16 : 45 * 16;
    const int span = clockwise ? -270 * 16 : 270 * 16;
    p.drawArc(circle, start, span);
    const qreal endAngle = qDegreesToRadians(clockwise ? 135.0 - 270.0 : 45.0 + 270.0);
    const QPointF end(circle.center().x() + 22 * std::cos(endAngle), circle.center().y() - 22 * std::sin(endAngle));
    const qreal dir = clockwise ? -1 : 1;  // the arrow's tangent turns with the arc
    const QPointF tangent(-std::sin(endAngle) * dir, -std::cos(endAngle) * dir);
    const QPointF normal(-tangent.y(), tangent.x());
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF{end + tangent * 12, end + normal * 9, end - normal * 9});
}

// Two triangles mirrored across a dashed axis.
void drawMirror(QPainter& p, bool across)
{
    QPen axis(kIcon, 3, Qt::DashLine);
    p.setPen(axis);
    if (across)
        p.drawLine(QPointF(56, 14), QPointF(56, 70));
    else
        p.drawLine(QPointF(26, 42), QPointF(86, 42));
    p.setPen(Qt::NoPen);
    if (across) {
        p.setBrush(kIcon);
        p.drawPolygon(QPolygonF{QPointF(50, 20), QPointF(50, 64), QPointF(24, 64)});
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF{QPointF(62, 20), QPointF(62, 64), QPointF(88, 64)});
    } else {
        p.setBrush(kIcon);
        p.drawPolygon(QPolygonF{QPointF(34, 36), QPointF(78, 36), QPointF(78, 14)});
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF{QPointF(34, 48), QPointF(78, 48), QPointF(78, 70)});
    }
}

QImage rotateButton(Glyph glyph, bool down)
{
    Canvas c(112, 84);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(0, 0, 0, down ? 110 : 70), 2));
    p.setBrush(down ? verticalGradient(84, QColor(196, 198, 204), QColor(226, 228, 232))
                    : verticalGradient(84, QColor(252, 252, 253), QColor(214, 216, 221)));
    p.drawRoundedRect(QRectF(2, 2, 108, 80), 14, 14);
    switch (glyph) {
    case Glyph::TurnLeft:
        drawTurn(p, false);
        break;
    case Glyph::TurnRight:
        drawTurn(p, true);
        break;
    case Glyph::MirrorAcross:
        drawMirror(p, true);
        break;
    case Glyph::MirrorDown:
        drawMirror(p, false);
        break;
    }
    return c.image();
}

}  // namespace

ART_PIECE("Resources/edit_leftRotate_normal.png") { return rotateButton(Glyph::TurnLeft, false); }
ART_PIECE("Resources/edit_leftRotate_down.png") { return rotateButton(Glyph::TurnLeft, true); }
ART_PIECE("Resources/edit_rightRotate_normal.png") { return rotateButton(Glyph::TurnRight, false); }
ART_PIECE("Resources/edit_rightRotate_down.png") { return rotateButton(Glyph::TurnRight, true); }
ART_PIECE("Resources/edit_flip_normal.png") { return rotateButton(Glyph::MirrorAcross, false); }
ART_PIECE("Resources/edit_flip_down.png") { return rotateButton(Glyph::MirrorAcross, true); }
ART_PIECE("Resources/edit_vertical_normal.png") { return rotateButton(Glyph::MirrorDown, false); }
ART_PIECE("Resources/edit_vertical_down.png") { return rotateButton(Glyph::MirrorDown, true); }

// The crop panel's box and the rotate notice's back: a dark inset panel,
// scaled on both axes to its frame (316 by 328 and 316 by 45 points), so
// its corners are kept small.
ART_PIECE("Resources/edit_cropViewbackground.png")
{
    Canvas c(316, 328);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.5));
    p.setBrush(verticalGradient(328, QColor(34, 35, 40, 200), QColor(26, 27, 31, 220)));
    p.drawRoundedRect(QRectF(1, 1, 314, 326), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawLine(QPointF(4, 2.5), QPointF(312, 2.5));
    return c.image();
}

// The crop panel's separator: a light line, stretched to its length. Its
// bytes are PNG's like every other picture; readers go by content.
ART_PIECE("Resources/blankBkg.bmp")
{
    Canvas c(4, 2);
    QPainter& p = c.painter();
    p.fillRect(QRectF(0, 0, 4, 2), QColor(255, 255, 255, 70));
    return c.image();
}
