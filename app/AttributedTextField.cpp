/*
 * A passive label: pointer events pass through it, and each new value repaints its whole rect.
 */
#include "app/AttributedTextField.h"

#include <QPainter>

AttributedTextField::AttributedTextField(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AttributedTextField::setAttributedStringValue(const AttributedString& value)
{
    value_ = value;
    update();
}

void AttributedTextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawAttributedString(painter, QRectF(rect()), value_);
}
