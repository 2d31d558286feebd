// Pictures of the sliders and bars: tracks and fills (stretched on both axes
// to 10-point strips), the slider knob, the trim bar's handles and play head,
// and the pieces of the vertical ruler's slot and knob. Drawn at twice their
// display size.
#include "ArtRegistry.h"
#include "Canvas.h"

namespace {
// A strip that is stretched to any length; only its vertical shading shows.
QImage strip(const QColor& top, const QColor& bottom)
{
    Canvas c(40, 20);
    c.painter().fillRect(QRectF(0, 0, 40, 20), verticalGradient(20, top, bottom));
    return c.image();
}

// A trim handle 9 by 12 points: rounded on its outer side, its inner edge
// straight and marked in the accent colour, where the range begins or ends.
QImage trimHandle(bool markOnRight)
{
    Canvas c(18, 24);
    QPainter& p = c.painter();
    QPainterPath body;
    body.addRoundedRect(QRectF(1, 1, 16, 22), 5, 5);
    // Square off the marked side.
    body.addRect(markOnRight ? QRectF(9, 1, 8, 22) : QRectF(1, 1, 8, 22));
    body.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 252));
    p.drawPath(body.simplified());
    p.setBrush(QColor(255, 81, 0));
    p.drawRect(markOnRight ? QRectF(13, 1, 4, 22) : QRectF(1, 1, 4, 22));
    p.setPen(QPen(QColor(150, 154, 164), 1.5));
    const qreal x = markOnRight ? 7.5 : 10.5;
    p.drawLine(QPointF(x - 2, 7), QPointF(x - 2, 17));
    p.drawLine(QPointF(x + 1, 7), QPointF(x + 1, 17));
    return c.image();
}

// The ends and middle of a vertical pill `width` pixels wide.
enum class Piece { Top, Middle, Bottom };
QImage pillPiece(Piece piece, int height, const QColor& left, const QColor& right)
{
    const int width = 20;
    Canvas c(width, height);
    QPainter& p = c.painter();
    QLinearGradient shading(0, 0, width, 0);
    shading.setColorAt(0, left);
    shading.setColorAt(1, right);
    QPainterPath shape;
    const qreal radius = width / 2.0;
    switch (piece) {
    case Piece::Top:
        shape.addRoundedRect(QRectF(0, 0, width, height + radius * 2), radius, radius);
        break;
    case Piece::Bottom:
        shape.addRoundedRect(QRectF(0, -radius * 2, width, height + radius * 2), radius, radius);
        break;
    case Piece::Middle:
        shape.addRect(QRectF(0, 0, width, height));
        break;
    }
    p.setClipRect(QRectF(0, 0, width, height));
    p.fillPath(shape, shading);
    return c.image();
}

const QColor kSlotLeft(255, 255, 255, 30);
const QColor kSlotRight(255, 255, 255, 55);
const QColor kKnobLeft(214, 217, 224);
const QColor kKnobRight(176, 181, 191);
}  // namespace

ART_PIECE("Resources/play_notplayed_bkg.png") { return strip(QColor(208, 211, 218), QColor(186, 190, 199)); }
ART_PIECE("Resources/play_played_bkg.png") { return strip(QColor(255, 128, 60), QColor(240, 78, 8)); }
ART_PIECE("Resources/progress_seek.png") { return strip(QColor(96, 166, 255), QColor(52, 122, 236)); }
ART_PIECE("Resources/edit_trim_focus.png") { return strip(QColor(255, 186, 82), QColor(250, 140, 30)); }

ART_PIECE("Resources/play_drag_normal.png")
{
    // The slider knob, 17 points round.
    Canvas c(34, 34);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(17, 18), 15, 15);
    p.setPen(QPen(QColor(160, 164, 174), 1.5));
    p.setBrush(verticalGradient(34, QColor(255, 255, 255), QColor(232, 234, 238)));
    p.drawEllipse(QPointF(17, 16.5), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 81, 0));
    p.drawEllipse(QPointF(17, 16.5), 5, 5);
    return c.image();
}

ART_PIECE("Resources/edit_trimleft_normal.png") { return trimHandle(true); }
ART_PIECE("Resources/edit_trimright_normal.png") { return trimHandle(false); }

ART_PIECE("Resources/edit_trimknob_normal.png")
{
    // The play head, 15 by 24 points: a flag at the top pointing down into a
    // thin stem whose centre marks the playing position.
    Canvas c(30, 48);
    QPainter& p = c.painter();
    QPainterPath head;
    head.moveTo(3, 2);
    head.lineTo(27, 2);
    head.lineTo(27, 14);
    head.lineTo(15, 24);
    head.lineTo(3, 14);
    head.closeSubpath();
    p.setPen(QPen(QColor(70, 74, 84), 2));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(12.5, 18, 5, 29), 2, 2);
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 81, 0));
    p.drawRect(QRectF(14, 20, 2, 26));
    return c.image();
}

ART_PIECE("Resources/Edit_knobslotTopImage_.png") { return pillPiece(Piece::Top, 22, kSlotLeft, kSlotRight); }
ART_PIECE("Resources/Edit_knobslotCenterImage_.png") { return pillPiece(Piece::Middle, 8, kSlotLeft, kSlotRight); }
ART_PIECE("Resources/Edit_knobslotBottomImage_.png") { return pillPiece(Piece::Bottom, 22, kSlotLeft, kSlotRight); }
ART_PIECE("Resources/Edit_knobTopImage_.png") { return pillPiece(Piece::Top, 16, kKnobLeft, kKnobRight); }
ART_PIECE("Resources/Edit_knobCenterImage_.png") { return pillPiece(Piece::Middle, 8, kKnobLeft, kKnobRight); }
ART_PIECE("Resources/Edit_knobBottomImage_.png") { return pillPiece(Piece::Bottom, 16, kKnobLeft, kKnobRight); }
