// The target-format picker: the panel background, the header tab with its
// fold and unfold arrows, the page arrows, the chosen category's pill, the
// chosen preset's highlight and the settings gear. Drawn at twice their size.
#include "ArtRegistry.h"
#include "Canvas.h"

#include <QtMath>

namespace {
// Both page arrows share one 56-pixel drawing; enabled only changes opacity: the disc alpha is 60
// rather than 20, and the chevron is opaque white rather than alpha 80. The right chevron mirrors
// the left about x = 28, so the left tip at 20 becomes 56 − 20 = 36 and the back at 33 becomes 23.
QImage arrow(bool left, bool enabled)
{
    Canvas c(56, 56);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? QColor(255, 255, 255, 60) : QColor(255, 255, 255, 20));
    p.drawEllipse(QRectF(2, 2, 52, 52));
    p.setPen(roundPen(enabled ? QColor(255, 255, 255) : QColor(255, 255, 255, 80), 5));
    QPainterPath chevron;
    const qreal tip = left ? 20 : 36, back = left ? 33 : 23;
    chevron.moveTo(back, 16);
    chevron.lineTo(tip, 28);
    chevron.lineTo(back, 40);
    p.drawPath(chevron);
    return c.image();
}

// With pointsDown the apex (8, 13) sits below the arms at y = 6, giving a V. Otherwise the apex
// (8, 7) sits above arms at y = 14. The shrink picture uses the V and the Extend picture uses the
// other.
QImage foldChevron(bool pointsDown)
{
    Canvas c(16, 20);
    QPainter& p = c.painter();
    p.setPen(roundPen(QColor(90, 90, 90), 2.6));
    QPainterPath chevron;
    if (pointsDown) {
        chevron.moveTo(2, 6);
        chevron.lineTo(8, 13);
        chevron.lineTo(14, 6);
    } else {
        chevron.moveTo(2, 14);
        chevron.lineTo(8, 7);
        chevron.lineTo(14, 14);
    }
    p.drawPath(chevron);
    return c.image();
}
}  // namespace

ART_PIECE("Resources/WSCategoryBack.png")
{
    Canvas c(64, 304);
    // The panel is a vertical gradient 304 pixels tall; the 2-pixel translucent white band over
    // its top row makes a faint highlight edge.
    c.painter().fillRect(QRectF(0, 0, 64, 304), verticalGradient(304, QColor(98, 104, 113), QColor(66, 71, 79)));
    c.painter().fillRect(QRectF(0, 0, 64, 2), QColor(255, 255, 255, 40));
    return c.image();
}

ART_PIECE("Resources/CategoryHead.png")
{
    // A tab rising from the panel's top edge.
    Canvas c(560, 60);
    QPainter& p = c.painter();
    // The path starts at the bottom-left corner, curves up to y = 6 by x = 56, runs flat to x =
    // 504 and curves back down to (560, 60). The two ends mirror each other (560 − 56 = 504, 560 −
    // 24 = 536), and closeSubpath closes the shape along the bottom edge.
    QPainterPath tab;
    tab.moveTo(0, 60);
    tab.cubicTo(24, 60, 24, 6, 56, 6);
    tab.lineTo(504, 6);
    tab.cubicTo(536, 6, 536, 60, 560, 60);
    tab.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(60, QColor(252, 252, 253), QColor(228, 230, 234)));
    p.drawPath(tab);
    return c.image();
}

ART_PIECE("Resources/shrink.png") { return foldChevron(true); }
ART_PIECE("Resources/Extend.png") { return foldChevron(false); }
// The _nor pictures pass enabled = true and the _dis pictures pass false.
ART_PIECE("Resources/left_nor.png") { return arrow(true, true); }
ART_PIECE("Resources/right_nor.png") { return arrow(false, true); }
ART_PIECE("Resources/left_dis.png") { return arrow(true, false); }
ART_PIECE("Resources/right_dis.png") { return arrow(false, false); }

ART_PIECE("Resources/selImageView.png")
{
    Canvas c(240, 48);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(48, QColor(255, 120, 50), QColor(235, 81, 0)));
    // A corner radius of 20 on a rectangle 40 tall makes both ends fully round, and the 2- and
    // 4-pixel insets leave a margin inside the 240 × 48 canvas.
    p.drawRoundedRect(QRectF(2, 4, 236, 40), 20, 20);
    return c.image();
}

ART_PIECE("Resources/selDVDItemBack.png")
{
    Canvas c(180, 190);
    QPainter& p = c.painter();
    // The 4-pixel pen is centred on an edge inset by 3, so the stroke covers pixels 1 to 5 and
    // stays inside the canvas.
    p.setPen(QPen(QColor(255, 120, 50), 4));
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawRoundedRect(QRectF(3, 3, 174, 184), 14, 14);
    return c.image();
}

ART_PIECE("Resources/setingParam.png")
{
    // A gear on an orange disc.
    Canvas c(56, 56);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 81, 0));
    p.drawEllipse(QRectF(4, 4, 48, 48));
    QPainterPath gear;
    const QPointF centre(28, 28);
    // Sixteen steps alternate radius 17 (tooth tops) and 12.5 (gaps between teeth), which gives
    // eight teeth. Each step is a flat chord from i × 22.5 − 8° to i × 22.5 + 8°, and the line
    // joining one step to the next forms a tooth flank. For example, i = 0 spans −8° to 8° at
    // radius 17, and i = 1 spans 14.5° to 30.5° at radius 12.5.
    for (int i = 0; i < 16; ++i) {
        const qreal radius = (i % 2 == 0) ? 17 : 12.5;
        const qreal a0 = qDegreesToRadians(i * 22.5 - 8), a1 = qDegreesToRadians(i * 22.5 + 8);
        const QPointF from(centre.x() + radius * qCos(a0), centre.y() + radius * qSin(a0));
        const QPointF to(centre.x() + radius * qCos(a1), centre.y() + radius * qSin(a1));
        if (i == 0)
            gear.moveTo(from);
        else
            gear.lineTo(from);
        gear.lineTo(to);
    }
    // Closing the path joins the end of step 15 (radius 12.5, 345.5°) back to the start at −8°,
    // which completes the last flank.
    gear.closeSubpath();
    gear.addEllipse(centre, 5.5, 5.5);
    // Under odd-even filling the added circle of radius 5.5 becomes a hole, so the orange disc
    // shows through the gear's hub.
    gear.setFillRule(Qt::OddEvenFill);
    p.setBrush(Qt::white);
    p.drawPath(gear);
    return c.image();
}
