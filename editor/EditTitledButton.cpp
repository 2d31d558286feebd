/*
 * Paints the inherited image with its dim and press look, then a dark wash when checked, then the
 * title in a one-line band centred in the height.
 */
#include "editor/EditTitledButton.h"

#include <QPainter>

EditTitledButton::EditTitledButton(QWidget* parent) : EditImageButton(parent) {}

void EditTitledButton::setAttributedTitle(const AttributedString& title)
{
    title_ = title;
    update();
}

void EditTitledButton::paintEvent(QPaintEvent* event)
{
    EditImageButton::paintEvent(event);
    QPainter painter(this);
    if (isCheckable() && isChecked())
        painter.fillRect(rect(), QColor(0, 0, 0, 60));
    // One line, centred in the button's height.
    const QFontMetricsF metrics(title_.font.value_or(font()));
    const qreal lineHeight = metrics.height();
    // A height of 40 and a line height of 16 give a band starting at y 12 that is 17 high.
    drawAttributedString(painter, QRectF(0, (height() - lineHeight) / 2, width(), lineHeight + 1), title_);
}
