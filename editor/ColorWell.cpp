/*
 * Paints a colour swatch as a clickable button: setColor stores the colour and repaints, and
 * paintEvent draws a rounded bezel with an opaque swatch inset 4 pixels within it, then shades the
 * whole button when it is disabled or held.
 */
#include "editor/ColorWell.h"

#include <QPainter>

ColorWell::ColorWell(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void ColorWell::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void ColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel insets put the 1-pixel antialiased outline on whole pixel rows.
    const QRectF outer = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(QColor(20, 20, 24), 1));
    painter.setBrush(QColor(214, 216, 221));
    painter.drawRoundedRect(outer, 4, 4);
    // The colour as the text is drawn in it: opaque.
    QColor shown = color_.isValid() ? color_ : QColor(Qt::white);
    shown.setAlpha(255);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
    painter.setBrush(shown);
    painter.drawRect(outer.adjusted(4, 4, -4, -4));
    // The disabled shade wins over the pressed one, so only one overlay is drawn.
    if (!isEnabled())
        painter.fillRect(rect(), QColor(60, 62, 68, 150));
    else if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
}
