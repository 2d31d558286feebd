/*
 * A spin box restyled as a bare pair of arrow buttons that counts 0 through 59 and wraps. The
 * constructor hides the text field and installs a proxy style. The style's hit areas and its
 * drawing both come from one inset rectangle, so each drawn half is exactly the area that steps.
 * setValueQuietly sets a value kept in range while signals are blocked, so code can move the
 * stepper without it reporting a step.
 */
#include "editor/TrimStepper.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionSpinBox>
#include <algorithm>

namespace {

// Draws the stepper as two stacked arrow buttons filling its frame, and
// answers hit tests with the same two halves, so that what is drawn is
// exactly where a click steps.
class StepperStyle : public QProxyStyle {
public:
    // For a 20 by 30 frame the inset rectangle is 3,1, 14 by 28: up is 3,1, 14 by 14 and down is
    // 3,15, 14 by 14; with an odd height the down half gets the extra pixel.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        if (control != CC_SpinBox)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect bezel = bezelRect(option->rect);
        switch (sub) {
        case SC_SpinBoxUp:
            return QRect(bezel.left(), bezel.top(), bezel.width(), bezel.height() / 2);
        case SC_SpinBoxDown:
            return QRect(bezel.left(), bezel.top() + bezel.height() / 2, bezel.width(),
                         bezel.height() - bezel.height() / 2);
        case SC_SpinBoxFrame:
            return option->rect;
        default:
            // Every other part, the text field included, gets an empty rectangle, so nothing but
            // the two halves takes space or clicks.
            return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (control != CC_SpinBox || !spin) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel so the 1-pixel outline lands on pixel centres under antialiasing.
        const QRectF bezel = QRectF(bezelRect(spin->rect)).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath outline;
        outline.addRoundedRect(bezel, 4, 4);
        QLinearGradient fill(bezel.topLeft(), bezel.bottomLeft());
        fill.setColorAt(0, QColor(252, 252, 252));
        fill.setColorAt(1, QColor(212, 212, 214));
        painter->fillPath(outline, fill);
        for (SubControl half : {SC_SpinBoxUp, SC_SpinBoxDown}) {
            // A half looks pressed only while it is the active part and the control is sunken.
            const bool pressed = (spin->activeSubControls & half) && (spin->state & State_Sunken);
            const QRectF rect = subControlRect(CC_SpinBox, spin, half, widget);
            if (pressed) {
                painter->save();
                // Clipped to the rounded outline so the pressed fill does not spill past the
                // corners.
                painter->setClipPath(outline);
                painter->fillRect(rect, QColor(168, 168, 172));
                painter->restore();
            }
            drawArrow(painter, rect, half == SC_SpinBoxUp, spin->state & State_Enabled);
        }
        painter->setPen(QPen(QColor(96, 96, 100), 1));
        painter->drawPath(outline);
        const qreal middle = bezel.top() + std::floor(bezel.height() / 2) + 0.5;
        painter->setPen(QPen(QColor(150, 150, 154), 1));
        painter->drawLine(QPointF(bezel.left() + 1, middle), QPointF(bezel.right() - 1, middle));
        painter->restore();
    }

private:
    // The buttons are narrower than the frame, centred in it.
    static QRect bezelRect(const QRect& frame) { return frame.adjusted(3, 1, -3, -1); }

    // A triangle 7 wide and 3 tall, centred in its half; with y growing downward, the up arrow's
    // tip is the smaller y.
    static void drawArrow(QPainter* painter, const QRectF& half, bool up, bool enabled)
    {
        const QPointF c = half.center();
        const qreal w = 3.5;
        const qreal h = 3;
        QPainterPath arrow;
        if (up) {
            arrow.moveTo(c.x() - w, c.y() + h / 2);
            arrow.lineTo(c.x() + w, c.y() + h / 2);
            arrow.lineTo(c.x(), c.y() - h / 2);
        } else {
            arrow.moveTo(c.x() - w, c.y() - h / 2);
            arrow.lineTo(c.x() + w, c.y() - h / 2);
            arrow.lineTo(c.x(), c.y() + h / 2);
        }
        arrow.closeSubpath();
        painter->fillPath(arrow, enabled ? QColor(40, 40, 44) : QColor(150, 150, 150));
    }
};

}  // namespace

TrimStepper::TrimStepper(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 59);
    setWrapping(true);
    setFocusPolicy(Qt::NoFocus);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only the arrows show; the number lives in the field clicked last.
    lineEdit()->hide();
    // Parented to the stepper so it is deleted with it; setStyle does not take ownership.
    auto* style = new StepperStyle;
    style->setParent(this);
    setStyle(style);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void TrimStepper::setValueQuietly(int value)
{
    // The blocker silences valueChanged until the end of this scope; 75 becomes 59 and -3 becomes
    // 0.
    const QSignalBlocker quiet(this);
    setValue(std::clamp(value, 0, 59));
}
