/*
 * Paints a picture-only button: an optional rounded frame whose shade follows the enabled and
 * pressed states, then the image scaled into the room that is left and dimmed when disabled.
 */
#include "app/StripImageButton.h"

#include "foundation/Geometry.h"

#include <QPainter>

StripImageButton::StripImageButton(const QImage& image, bool bordered, QWidget* parent)
    : QAbstractButton(parent), image_(image), bordered_(bordered)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void StripImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset keeps the one-pixel frame on pixel centres, so antialiasing draws it
    // sharp.
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (bordered_) {
        painter.setPen(QColor(0, 0, 0, isEnabled() ? 60 : 30));
        painter.setBrush(isDown() ? QColor(0, 0, 0, 25) : QColor(255, 255, 255, 140));
        painter.drawRoundedRect(area, 4, 4);
        area.adjust(3, 3, -3, -3);
    }
    if (image_.isNull())
        return;
    if (!isEnabled())
        painter.setOpacity(0.4);
    else if (isDown() && !bordered_)
        painter.setOpacity(0.7);
    painter.drawImage(fittedRect(image_.deviceIndependentSize(), area), image_);
}
