/*
 * Draws a button from one of four looks picked by a numeric state. Each look's corner radius,
 * border, background, title colour and image are stored per look; updateButtonApperaceWithState
 * copies the chosen look's values into appearance_, and paintEvent draws only from appearance_.
 * Pointer enter, leave and press move the state between normal, hover and highlight, unless it is
 * selected. The enabled_ flag, separate from QWidget's, makes mouse and key events be swallowed,
 * while clicked() comes from the base class.
 */
#include "controls/ZQButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The look of a button state; none for a state the button does not know.
std::optional<LookState> lookOf(quint64 state)
{
    // Only 0 to 3 map to a look; any other number gives nullopt, and with it the empty values
    // below.
    switch (state) {
    case ZQButton::Normal:
        return LookState::Normal;
    case ZQButton::Hover:
        return LookState::Hover;
    case ZQButton::Highlight:
        // The highlight state uses the look store's heighted slot.
        return LookState::Heighted;
    case ZQButton::Selected:
        return LookState::Selected;
    default:
        return std::nullopt;
    }
}

// A look's value; an unset one for no look.
template <typename T>
T valueOf(const PerLookState<T>& values, std::optional<LookState> look)
{
    // With no look this is a default-built T: 0 for a radius or width, an invalid QColor for a
    // colour.
    return look ? values[*look] : T{};
}
}  // namespace

ZQButton::ZQButton(QWidget* parent) : QAbstractButton(parent)
{
    // Overrides the member's initial width of 1 for the selected look only.
    borderWidth_[LookState::Selected] = 2;
    // Every look's title colour starts transparent until the owner sets one.
    for (LookState state : {LookState::Normal, LookState::Hover, LookState::Heighted, LookState::Selected})
        look_.setColor(state, Qt::transparent);
    // The platform button takes no keyboard focus; clicks come from the pointer.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    updateButtonApperaceWithState(buttonState_);
    setFontColor(normalColor());
}

void ZQButton::setButtonState(quint64 state)
{
    // Repeating the current state reapplies nothing; call updateButtonApperaceWithState to force a
    // refresh.
    if (state == buttonState_)
        return;
    buttonState_ = state;
    // selected_ follows state 3 only, and the hover and press handlers consult it to keep a
    // selected button's look.
    selected_ = state == Selected;
    updateButtonApperaceWithState(state);
}

void ZQButton::setHasBorder(bool hasBorder)
{
    hasBorder_ = hasBorder;
    updateButtonApperaceWithState(buttonState_);
}

void ZQButton::setTitle(const QString& title)
{
    setText(title);
    // Clearing the colour makes the comparison in setFontColor fail, so the normal colour is
    // applied and a repaint scheduled even when it equals the previous colour.
    titleColor_.reset();
    setFontColor(normalColor());
}

void ZQButton::setFontColor(const QColor& color)
{
    if (text().isEmpty() || titleColor_ == color)
        return;
    titleColor_ = color;
    update();
}

void ZQButton::updateButtonApperaceWithState(quint64 state)
{
    // A state the button does not know shows an empty look.
    const std::optional<LookState> look = lookOf(state);
    // A look without its own image keeps the last one shown. Example: normal has image A and hover
    // none, so hovering still shows A.
    if (look && !look_.image(*look).isNull())
        defaultImage_ = look_.image(*look);
    // While defaultImage_ is null, appearance_.image keeps whatever it held before.
    if (!defaultImage_.isNull())
        appearance_.image = defaultImage_;
    setFontColor(look ? look_.color(*look) : QColor());
    appearance_.cornerRadius = valueOf(cornerRadius_, look);
    // Without a border the width is 0 and the colour transparent, so paintEvent's border test
    // fails and none is drawn.
    appearance_.borderWidth = hasBorder_ ? valueOf(borderWidth_, look) : 0;
    appearance_.borderColor = hasBorder_ ? valueOf(borderColor_, look) : QColor(Qt::transparent);
    appearance_.backgroundColor = valueOf(backgroundColor_, look);
    update();
}

void ZQButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    // The radius is capped at half the shorter side. Example: a 40 by 20 button with radius 15
    // gets min(15, 10) = 10, a pill.
    const qreal radius = qMin(appearance_.cornerRadius, qMin(bounds.width(), bounds.height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    if (appearance_.backgroundColor.isValid())
        painter.fillPath(shape, appearance_.backgroundColor);
    if (!appearance_.image.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        QSizeF size = appearance_.image.deviceIndependentSize();
        // Images are only shrunk, never enlarged. Example: a 200 by 100 image in a 50 by 50 button
        // is drawn at 50 by 25, centred.
        if (size.width() > bounds.width() || size.height() > bounds.height())
            size.scale(bounds.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size),
                          appearance_.image);
        painter.restore();
    }
    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(titleColor_.value_or(QColor(Qt::black)));
        painter.drawText(bounds, Qt::AlignCenter, text());
    }
    // A transparent or invalid border colour skips the stroke even when the width is positive.
    if (appearance_.borderWidth > 0 && appearance_.borderColor.isValid() && appearance_.borderColor.alpha() > 0) {
        // The border lies inside the bounds, as a layer draws it.
        const qreal inset = appearance_.borderWidth / 2;
        QPainterPath border;
        border.addRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), qMax<qreal>(0, radius - inset),
                              qMax<qreal>(0, radius - inset));
        painter.setPen(QPen(appearance_.borderColor, appearance_.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(border);
    }
}

void ZQButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // hover_ is recorded even while selected, when the look itself does not change.
    hover_ = true;
    if (!selected_)
        setButtonState(Hover);
}

void ZQButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hover_ = false;
    if (!selected_)
        setButtonState(Normal);
}

void ZQButton::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the press from propagating to the parent.
    if (!enabled_) {
        // Swallowed: a disabled button neither highlights nor clicks.
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    // The base runs first so the button is down and a later release can click; only a left press
    // on an unselected button shows the highlight look.
    if (event->button() == Qt::LeftButton && !selected_)
        setButtonState(Highlight);
}

void ZQButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!enabled_) {
        event->accept();
        return;
    }
    // The base emits clicked() once when the release lies inside.
    QAbstractButton::mouseReleaseEvent(event);
}

void ZQButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Swallowed, the button is not down, so the release that follows clicks nothing.
    if (doubleClickActsOnce_) {
        // The base would treat the double click as another press.
        event->accept();
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

void ZQButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!enabled_) {
        event->accept();
        return;
    }
    // The base tracks whether the pointer is still over the button while it is held down.
    QAbstractButton::mouseMoveEvent(event);
}

void ZQButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // Reapplying on a parent change refreshes appearance_ from the stored per-look values.
    if (event->type() == QEvent::ParentChange)
        updateButtonApperaceWithState(buttonState_);
}

bool ZQButton::event(QEvent* event)
{
    // Polish arrives before the first show, after the owner has set the per-look values.
    if (event->type() == QEvent::Polish)
        updateButtonApperaceWithState(buttonState_);
    // A button disabled by its own flag ignores the keyboard as well.
    if (!enabled_
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            || event->type() == QEvent::Shortcut))
        return true;
    // Key and shortcut events are only swallowed while enabled_ is off; everything else reaches
    // the base.
    return QAbstractButton::event(event);
}
