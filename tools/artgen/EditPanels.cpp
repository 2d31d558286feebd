// Pictures of the edit window's tool panels: the title icon of the
// watermark's transparency and the subtitle's position (a disc half clear,
// grey while off, white while on). Drawn at twice their display size.
#include "ArtRegistry.h"
#include "Canvas.h"

namespace {

QImage halfClearDisc(const QColor& ink)
{
    Canvas c(84, 84);
    QPainter& p = c.painter();
    const QRectF disc(22, 22, 40, 40);
    p.setPen(QPen(ink, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc);
    // The right half filled, the left half a checkerboard of clear squares.
    QPainterPath right;
    right.moveTo(disc.center());
    right.arcTo(disc, -90, 180);
    right.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(right);
    QPainterPath left;
    left.addEllipse(disc);
    left = left.subtracted(right);
    QColor faint = ink;
    faint.setAlpha(110);
    p.setClipPath(left);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if ((x + y) % 2 == 0)
                p.fillRect(QRectF(22 + x * 8, 22 + y * 8, 8, 8), faint);
    return c.image();
}

}  // namespace

ART_PIECE("Resources/edit_transparency_2.png") { return halfClearDisc(QColor(136, 136, 136)); }
ART_PIECE("Resources/edit_transparency.png") { return halfClearDisc(Qt::white); }
