/*
 * Paints up to two titles: an attributed one centred at its measured size, and the plain text()
 * with an optional fill behind it. Left-button presses and releases go to a delegate instead of to
 * QAbstractButton; the base mouse handlers are never called here and key events are ignored.
 * setFrame places the widget through setUpFrame and repaints at once.
 */
#include "controls/WQTitleButton.h"

#include "controls/ControlsLogging.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {
QString rectText(const QRectF& r)
{
    // For a rectangle at (10, 20) sized 30 by 40 this gives {{10, 20}, {30, 40}}.
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}  // namespace

// Without focus the button never receives keys through focus, and the key handlers below ignore
// any that arrive anyway.
WQTitleButton::WQTitleButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void WQTitleButton::setAttributedStringTitle(const AttributedString& title)
{
    attributedStringTitle_ = title;
    // update() only schedules a paint, where setTitleFont and setFrame call repaint() and draw at
    // once.
    update();
}

void WQTitleButton::setTitleFont(const QFont& font)
{
    titleFont_ = font;
    repaint();
}

void WQTitleButton::setFrame(const QRectF& frame)
{
    setUpFrame(this, frame);
    repaint();
    qCDebug(lcControls, "frame:%s", qPrintable(rectText(frame)));
}

QRectF WQTitleButton::attributedTitleRect() const
{
    // Measured in the button's own face (the system font at 14 points), not
    // in the title's attributes, wrapping within the area.
    const QSizeF area(size());
    const QFontMetricsF metrics(systemFont(14));
    const QSizeF measured = metrics
                                .boundingRect(QRectF(QPointF(0, 0), area), Qt::AlignHCenter | Qt::TextWordWrap,
                                              attributedStringTitle_.string)
                                .size();
    // Example: a 100 by 40 area and a 60 by 17 measured title give the rectangle (20, 11.5, 60,
    // 17).
    return QRectF((area.width() - measured.width()) / 2, (area.height() - measured.height()) / 2, measured.width(),
                  measured.height());
}

void WQTitleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!attributedStringTitle_.isEmpty())
        drawAttributedString(painter, attributedTitleRect(), attributedStringTitle_);
    // The two titles are independent: an empty attributed string and an empty text() each skip
    // their own drawing, so either, both or neither may show.
    if (!text().isEmpty()) {
        if (backgroundColor_.isValid())
            painter.fillRect(rect(), backgroundColor_);
        // An unset titleFont_ falls back to Verdana at 12 on every paint.
        QFont font = titleFont_.value_or(fontWithName(QStringLiteral("Verdana"), 12));
        painter.setFont(font);
        painter.setPen(titleColor_.isValid() ? titleColor_ : QColor(Qt::black));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
}

void WQTitleButton::mousePressEvent(QMouseEvent* event)
{
    // Ignoring other buttons lets the event propagate to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // With no delegate a left press does nothing at all.
    if (delegate_)
        delegate_->actionMouseDownForTitleButtonBlock(this);
}

void WQTitleButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Same rule as the press: only the left button, and only when a delegate is set.
    if (delegate_)
        delegate_->actionMouseUpForTitleButtonBlock(this);
}

// No click tracking of the button's own: drags and keys do nothing.
void WQTitleButton::mouseMoveEvent(QMouseEvent*) {}
void WQTitleButton::keyPressEvent(QKeyEvent* event) { event->ignore(); }
void WQTitleButton::keyReleaseEvent(QKeyEvent* event) { event->ignore(); }
