/*
 * Draws a square bezel, light at rest and darker while held, with the stored colour in a swatch
 * inset 5 pixels; setColor stores the colour and repaints, and a disabled well is greyed over.
 */
#include "editor/EditColorWell.h"

#include <QPainter>

EditColorWell::EditColorWell(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void EditColorWell::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void EditColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(0, 0, 0, 140));
    painter.setBrush(isDown() ? QColor(200, 200, 204) : QColor(236, 236, 240));
    painter.drawRect(outer);
    const QRectF swatch = outer.adjusted(5, 5, -5, -5);
    painter.setPen(QColor(0, 0, 0, 90));
    // The colour's own alpha is kept here, unlike in ColorWell.
    painter.setBrush(color_);
    painter.drawRect(swatch);
    // A disabled well is greyed over, as the platform draws it.
    if (!isEnabled())
        painter.fillRect(rect(), QColor(128, 128, 128, 120));
}
