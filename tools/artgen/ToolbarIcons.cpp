// The six tool-bar icons, each in a normal and a dimmed colouring. Drawn at
// twice their 27-point display size.
#include "ArtRegistry.h"
#include "Canvas.h"

#include <QtMath>

namespace {
// Every tool-bar icon is drawn on this one square, and all coordinates below assume it.
constexpr int kSide = 54;

// line draws the main strokes and accent the highlights. The dimmed ink swaps both for light
// greys, so a dimmed icon keeps its shapes but loses the orange.
struct Ink {
    QColor line;
    QColor accent;
};
const Ink kNormal{QColor(58, 58, 58), QColor(255, 81, 0)};
const Ink kDimmed{QColor(190, 190, 190), QColor(205, 205, 205)};

QImage addIcon(const Ink& ink)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    // A film frame with sprocket holes, and a plus badge.
    p.setPen(roundPen(ink.line, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 9, 36, 30), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.line);
    // Four holes at x = 10, 18, 26 and 34 line each of the frame's inner edges, at y = 12 and y =
    // 33.
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(10 + i * 8, 12, 4, 3));
        p.drawRect(QRectF(10 + i * 8, 33, 4, 3));
    }
    p.setBrush(ink.accent);
    // The badge, centred at (40, 39) with radius 11, overlaps the frame's lower-right corner. It
    // is drawn afterwards so it covers that corner, and its cross stays white in both inks.
    p.drawEllipse(QPointF(40, 39), 11, 11);
    p.setPen(roundPen(Qt::white, 3));
    p.drawLine(QPointF(40, 33), QPointF(40, 45));
    p.drawLine(QPointF(34, 39), QPointF(46, 39));
    return c.image();
}

QImage trimIcon(const Ink& ink)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    // Scissors: two crossing blades and two finger rings.
    p.setPen(roundPen(ink.line, 3.5));
    // The blades cross near (27, 22), where the pivot dot is drawn last over them.
    p.drawLine(QPointF(14, 8), QPointF(36, 36));
    p.drawLine(QPointF(40, 8), QPointF(18, 36));
    // The brush is cleared so the finger rings stay hollow.
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(ink.accent, 3.5));
    p.drawEllipse(QPointF(15, 42), 7, 7);
    p.drawEllipse(QPointF(39, 42), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.line);
    p.drawEllipse(QPointF(27, 22), 2.5, 2.5);
    return c.image();
}

QImage rotateIcon(const Ink& ink)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    // A three-quarter circle with an arrow head, around a small frame.
    p.setPen(roundPen(ink.line, 3.5));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree and count counter-clockwise. The arc starts at 12
    // o'clock and sweeps 270° through the left and bottom to 3 o'clock, leaving the top-right
    // quarter open.
    p.drawArc(QRectF(8, 8, 38, 38), 90 * 16, 270 * 16);
    QPainterPath head;
    // The circle's top point is (27, 8), since its centre is (27, 27) and radius 19. The head
    // straddles that point and points right, the arrow's clockwise direction.
    head.moveTo(27, 2);
    head.lineTo(36, 8);
    head.lineTo(27, 15);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.line);
    p.drawPath(head);
    p.setBrush(ink.accent);
    p.drawRoundedRect(QRectF(20, 20, 14, 14), 2, 2);
    return c.image();
}

QImage cropIcon(const Ink& ink)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    // Two crossing L-shaped crop marks with the kept area shaded.
    p.setPen(Qt::NoPen);
    // The shading reuses the accent colour at alpha 90. Its square, 15 to 39, spans the two points
    // where the L marks cross.
    p.setBrush(QColor(ink.accent.red(), ink.accent.green(), ink.accent.blue(), 90));
    p.drawRect(QRectF(15, 15, 24, 24));
    p.setPen(roundPen(ink.line, 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath first;
    first.moveTo(15, 4);
    first.lineTo(15, 39);
    first.lineTo(50, 39);
    p.drawPath(first);
    QPainterPath second;
    second.moveTo(4, 15);
    second.lineTo(39, 15);
    second.lineTo(39, 50);
    p.drawPath(second);
    return c.image();
}

QPainterPath star(const QPointF& centre, qreal outer, qreal inner)
{
    QPainterPath path;
    // Eight points sit 45° apart, alternating between the outer and inner radius. They start at
    // −90°, which is straight up with y growing downward, so the four tips point up, right, down
    // and left.
    for (int i = 0; i < 8; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const qreal angle = qDegreesToRadians(-90.0 + i * 45.0);
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QImage effectIcon(const Ink& ink)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    // A wand with sparkles.
    p.setPen(roundPen(ink.line, 5));
    p.drawLine(QPointF(10, 46), QPointF(32, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    // The large accent star sits just beyond the wand's upper end at (32, 24), and the two small
    // stars take the line colour.
    p.drawPath(star(QPointF(38, 17), 11, 4));
    p.setBrush(ink.line);
    p.drawPath(star(QPointF(16, 14), 6, 2.2));
    p.drawPath(star(QPointF(45, 40), 5, 1.8));
    return c.image();
}

QImage watermarkIcon(const Ink& ink)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    // A picture frame with a translucent drop stamped in its corner.
    p.setPen(roundPen(ink.line, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 8, 40, 32), 4, 4);
    // The hills are an open polyline, and with no brush only the stroke shows.
    QPainterPath hills;
    hills.moveTo(8, 36);
    hills.lineTo(19, 22);
    hills.lineTo(27, 31);
    hills.lineTo(32, 26);
    hills.lineTo(40, 36);
    p.drawPath(hills);
    QPainterPath drop;
    drop.moveTo(40, 22);
    drop.cubicTo(46, 31, 51, 36, 51, 41);
    // The arc's rectangle centres on (40, 41) with radius 11. A sweep of −180° runs clockwise on
    // screen from (51, 41), through the bottom, to (29, 41), which rounds the drop's base before
    // the curve returns to the tip at (40, 22).
    drop.arcTo(QRectF(29, 30, 22, 22), 0, -180);
    drop.cubicTo(29, 36, 34, 31, 40, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawPath(drop);
    return c.image();
}

QImage subtitleIcon(const Ink& ink)
{
    Canvas c(kSide, kSide);
    QPainter& p = c.painter();
    // A screen with two lines of caption text along its foot.
    p.setPen(roundPen(ink.line, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 8, 46, 34), 4, 4);
    // The short line below the screen, at y = 47, is its stand. The two accent lines at y = 30 and
    // 36 are the caption.
    p.drawLine(QPointF(20, 47), QPointF(34, 47));
    p.setPen(roundPen(ink.accent, 3.5));
    p.drawLine(QPointF(12, 30), QPointF(42, 30));
    p.drawLine(QPointF(18, 36), QPointF(36, 36));
    return c.image();
}
}  // namespace

// Each icon function is registered twice, once with the normal ink and once with the dimmed ink.
ART_PIECE("MainImages/Main(Added-Files)_09.png") { return addIcon(kNormal); }
ART_PIECE("MainImages/Main(Added-Files)_26_17.png") { return addIcon(kDimmed); }
ART_PIECE("MainImages/Main(Added-Files)_10.png") { return trimIcon(kNormal); }
ART_PIECE("MainImages/Main(Added-Files)_26_18.png") { return trimIcon(kDimmed); }
ART_PIECE("MainImages/Main(Added-Files)_15.png") { return rotateIcon(kNormal); }
ART_PIECE("MainImages/Main(Added-Files)_26_23.png") { return rotateIcon(kDimmed); }
ART_PIECE("MainImages/Main(Added-Files)_16.png") { return cropIcon(kNormal); }
ART_PIECE("MainImages/Main(Added-Files)_26_24.png") { return cropIcon(kDimmed); }
ART_PIECE("MainImages/Main(Added-Files)_12.png") { return effectIcon(kNormal); }
ART_PIECE("MainImages/Main(Added-Files)_26_20.png") { return effectIcon(kDimmed); }
ART_PIECE("MainImages/Main(Added-Files)_13.png") { return watermarkIcon(kNormal); }
ART_PIECE("MainImages/Main(Added-Files)_26_21.png") { return watermarkIcon(kDimmed); }
ART_PIECE("MainImages/Main(Added-Files)_14.png") { return subtitleIcon(kNormal); }
ART_PIECE("MainImages/Main(Added-Files)_26_22.png") { return subtitleIcon(kDimmed); }
