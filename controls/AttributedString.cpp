/*
 * Turns an AttributedString's optional attributes into Qt drawing. Alignment codes become Qt
 * flags, and a missing font falls back to the system font at 12. Measuring and drawing share one
 * flag set (top-aligned, word-wrapped), so the bounds match what is drawn.
 */
#include "controls/AttributedString.h"

#include "foundation/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

Qt::Alignment AttributedString::qtAlignment() const
{
    // An unset alignment takes code 2; like any unknown code, it falls to the default, centred.
    switch (alignment.value_or(2)) {
    case 0:
        return Qt::AlignLeft;
    case 1:
        return Qt::AlignRight;
    case 3:
        return Qt::AlignJustify;
    case 4:
        return Qt::AlignLeading;
    default:
        return Qt::AlignHCenter;
    }
}

namespace {
int drawingFlags(const AttributedString& title) { return int(title.qtAlignment()) | Qt::AlignTop | Qt::TextWordWrap; }
QFont drawingFont(const AttributedString& title) { return title.font.value_or(systemFont(12)); }
}  // namespace

QRectF attributedStringBounds(const QRectF& rect, const AttributedString& title)
{
    return QFontMetricsF(drawingFont(title)).boundingRect(rect, drawingFlags(title), title.string);
}

void drawAttributedString(QPainter& painter, const QRectF& rect, const AttributedString& title)
{
    if (title.isEmpty())
        return;
    const int flags = drawingFlags(title);
    painter.save();
    painter.setFont(drawingFont(title));
    // No shadow is drawn when its offset is zero or its colour invalid.
    if (title.shadow && title.shadow->offset != QPointF() && title.shadow->color.isValid()) {
        // The shadow's offset is y-up; its blur is approximated by spreading
        // a faint copy over the blur radius.
        const TextShadow& shadow = *title.shadow;
        // Flipping y's sign turns the offset into Qt's downward y.
        const QPointF offset(shadow.offset.x(), -shadow.offset.y());
        // Worked example: blur radius 3 gives qRound(1.5) = 2, a 5 by 5 grid of 25 copies, each at
        // 2/25 of the colour's alpha. Blur 0 gives one copy at full alpha, since qMin caps the
        // factor at 1.
        const int spread = qMax(0, qRound(shadow.blurRadius / 2));
        const int copies = (2 * spread + 1) * (2 * spread + 1);
        QColor color = shadow.color;
        color.setAlphaF(color.alphaF() * qMin(1.0, 2.0 / copies));
        painter.setPen(color);
        for (int dx = -spread; dx <= spread; ++dx) {
            for (int dy = -spread; dy <= spread; ++dy)
                painter.drawText(rect.translated(offset + QPointF(dx, dy)), flags, title.string);
        }
    }
    painter.setPen(title.foregroundColor.value_or(QColor(Qt::black)));
    painter.drawText(rect, flags, title.string);
    // Undoes the font and pen changes, so the caller's painter state is kept.
    painter.restore();
}
