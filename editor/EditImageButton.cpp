#include "editor/EditImageButton.h"

#include <QPainter>

EditImageButton::EditImageButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void EditImageButton::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void EditImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image_.isNull())
        painter.drawImage(rect(), image_);
    // Dimmed while disabled; a pushed-in look while held, as a momentary
    // push-in button gives.
    if (!isEnabled())
        painter.fillRect(rect(), QColor(60, 62, 68, 150));
    else if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
}
