// The edit window's pictures: the bottom bar's previous, play, pause and
// next buttons, the plain buttons' backs, the trim panel's field and play
// buttons, the tab strip's backs and the right panel's brushed-metal back.
// Drawn at twice their display size, except the panel's background.
#include "ArtRegistry.h"
#include "Canvas.h"

#include <QRandomGenerator>

namespace {

const QColor kAccent(255, 81, 0);
const QColor kInk(236, 236, 240);

QImage roundPlayButton(bool pause, int side)
{
    Canvas c(side, side);
    QPainter& p = c.painter();
    const qreal s = side;
    p.setPen(QPen(QColor(0, 0, 0, 90), s * 0.03));
    p.setBrush(verticalGradient(s, QColor(255, 120, 50), QColor(220, 62, 0)));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (pause) {
        p.drawRoundedRect(QRectF(s * 0.34, s * 0.3, s * 0.11, s * 0.4), s * 0.02, s * 0.02);
        p.drawRoundedRect(QRectF(s * 0.55, s * 0.3, s * 0.11, s * 0.4), s * 0.02, s * 0.02);
    } else {
        QPolygonF triangle{QPointF(s * 0.4, s * 0.28), QPointF(s * 0.72, s * 0.5), QPointF(s * 0.4, s * 0.72)};
        p.drawPolygon(triangle);
    }
    return c.image();
}

QImage stepButton(bool next)
{
    Canvas c(62, 64);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(0, 0, 0, 70), 2));
    p.setBrush(verticalGradient(64, QColor(250, 250, 252), QColor(200, 202, 208)));
    p.drawEllipse(QRectF(3, 4, 56, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 62, 68));
    // A bar and a triangle pointing away from it.
    const qreal bar = next ? 40 : 18;
    p.drawRect(QRectF(bar, 20, 4, 24));
    QPolygonF triangle = next ? QPolygonF{QPointF(20, 20), QPointF(38, 32), QPointF(20, 44)}
                              : QPolygonF{QPointF(42, 20), QPointF(24, 32), QPointF(42, 44)};
    p.drawPolygon(triangle);
    return c.image();
}

// The panels' buttons (Reset, Apply To All Videos): graphite on the dark
// panel, under white or light grey titles.
QImage plainButtonBack(bool down)
{
    Canvas c(200, 60);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(0, 0, 0, down ? 170 : 130), 2));
    p.setBrush(down ? verticalGradient(60, QColor(44, 46, 51), QColor(66, 68, 74))
                    : verticalGradient(60, QColor(98, 100, 107), QColor(60, 62, 68)));
    p.drawRoundedRect(QRectF(2, 2, 196, 56), 12, 12);
    p.setPen(QPen(QColor(255, 255, 255, down ? 20 : 45), 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(14, 5), QPointF(186, 5));
    return c.image();
}

QImage smallPlayButton(bool pause)
{
    Canvas c(80, 60);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(0, 0, 0, 80), 2));
    p.setBrush(verticalGradient(60, QColor(252, 252, 253), QColor(210, 212, 218)));
    p.drawRoundedRect(QRectF(2, 2, 76, 56), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    if (pause) {
        p.drawRect(QRectF(29, 16, 8, 28));
        p.drawRect(QRectF(43, 16, 8, 28));
    } else {
        p.drawPolygon(QPolygonF{QPointF(30, 15), QPointF(54, 30), QPointF(30, 45)});
    }
    return c.image();
}

QImage tabBack(bool selected)
{
    Canvas c(160, 132);
    QPainter& p = c.painter();
    if (selected) {
        p.fillRect(QRectF(0, 0, 160, 132), verticalGradient(132, QColor(250, 250, 252), QColor(222, 224, 228)));
        p.fillRect(QRectF(0, 124, 160, 8), kAccent);
    } else {
        p.fillRect(QRectF(0, 0, 160, 132), verticalGradient(132, QColor(78, 80, 88), QColor(50, 52, 58)));
    }
    p.fillRect(QRectF(158, 0, 2, 132), QColor(0, 0, 0, 60));
    return c.image();
}

}  // namespace

ART_PIECE("Resources/edit_btnplay_normal.png") { return roundPlayButton(false, 80); }
ART_PIECE("Resources/edit_btnpause_normal.png") { return roundPlayButton(true, 80); }
ART_PIECE("Resources/edit_frontMedia_normal.png") { return stepButton(false); }
ART_PIECE("Resources/edit_nextMedia_normal.png") { return stepButton(true); }
ART_PIECE("Resources/edit_btnCancel_normal.png") { return plainButtonBack(false); }
ART_PIECE("Resources/edit_btnCancel_down.png") { return plainButtonBack(true); }
ART_PIECE("Resources/preview_btnplay_normal.png") { return smallPlayButton(false); }
ART_PIECE("Resources/preview_btnpause_normal.png") { return smallPlayButton(true); }
ART_PIECE("Resources/edit_navigation_normal.png") { return tabBack(false); }
ART_PIECE("Resources/edit_navigation_down.png") { return tabBack(true); }

// A time box's field: a dark inset strip (151 by 26 points).
ART_PIECE("Resources/trim_textfield.png")
{
    Canvas c(302, 52);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(0, 0, 0, 150), 2));
    p.setBrush(verticalGradient(52, QColor(22, 23, 26), QColor(44, 46, 52)));
    p.drawRoundedRect(QRectF(1, 1, 300, 50), 8, 8);
    return c.image();
}

// The right panel: dark brushed metal, fine horizontal grain (396 by 534).
ART_PIECE("Resources/metal_background.tif")
{
    Canvas c(396, 534);
    QPainter& p = c.painter();
    p.fillRect(QRectF(0, 0, 396, 534), verticalGradient(534, QColor(70, 72, 78), QColor(44, 45, 50)));
    // A fixed seed keeps the picture the same from build to build.
    QRandomGenerator grain(20261214);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < 534; ++y) {
        const int shade = int(grain.bounded(18));
        p.setPen(QColor(255, 255, 255, shade));
        const int x = int(grain.bounded(120));
        p.drawLine(x, y, x + 150 + int(grain.bounded(240)), y);
    }
    p.fillRect(QRectF(0, 0, 1, 534), QColor(0, 0, 0, 120));
    return c.image();
}
