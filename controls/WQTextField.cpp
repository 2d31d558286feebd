#include "controls/WQTextField.h"

#include "controls/ControlsLogging.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>

// The application-wide watch of left and right presses. An application
// filter sees a press once at its window and once per widget it is offered
// to; the decision it takes is the same each time, so seeing one press
// several times does no harm. It never swallows a press.
class WQTextFieldMonitor : public QObject {
public:
    explicit WQTextFieldMonitor(WQTextField* field) : QObject(field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
            return false;
        if (field_)
            field_->pressSeen(mouse->globalPosition());
        return false;
    }

private:
    WQTextField* field_;
};

namespace {
QRectF globalRect(const QWidget* widget)
{
    return QRectF(QPointF(widget->mapToGlobal(QPoint(0, 0))), QSizeF(widget->size()));
}

// The last stepper among `field`'s siblings, in child order.
const QWidget* siblingStepper(const QWidget* field)
{
    const QWidget* parent = field->parentWidget();
    if (!parent)
        return nullptr;
    const QWidget* stepper = nullptr;
    for (const QObject* child : parent->children()) {
        if (auto* spin = qobject_cast<const QAbstractSpinBox*>(child))
            stepper = spin;
    }
    return stepper;
}
}  // namespace

WQTextField::WQTextField(QWidget* parent) : QLineEdit(parent) {}

WQTextField::~WQTextField()
{
    qCDebug(lcControls, "%s", Q_FUNC_INFO);
    removeMonitor();
}

void WQTextField::addLocalMonitor()
{
    if (mEventMonitor_)
        return;
    mEventMonitor_ = new WQTextFieldMonitor(this);
    qApp->installEventFilter(mEventMonitor_);
}

void WQTextField::removeMonitor()
{
    if (!mEventMonitor_)
        return;
    // The watch may be the caller (an outside press ends the editing from
    // inside its filter), so it goes once the event has been handled.
    qApp->removeEventFilter(mEventMonitor_);
    mEventMonitor_->deleteLater();
    mEventMonitor_ = nullptr;
}

void WQTextField::pressSeen(const QPointF& globalPosition)
{
    if (const QWidget* stepper = siblingStepper(this)) {
        const QRectF stepperRect = globalRect(stepper);
        if (stepperRect.width() > 0 && stepperRect.contains(globalPosition))
            return;
    }
    if (globalRect(this).contains(globalPosition))
        return;
    // Ends the editing; the focus-out commits the text and removes the watch.
    clearFocus();
    removeMonitor();
}

void WQTextField::focusInEvent(QFocusEvent* event)
{
    addLocalMonitor();
    pressStartsEditing_ = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void WQTextField::focusOutEvent(QFocusEvent* event)
{
    // A popup (the context menu) leaves the editing going.
    if (event->reason() != Qt::PopupFocusReason)
        removeMonitor();
    pressStartsEditing_ = false;
    QLineEdit::focusOutEvent(event);
}

void WQTextField::mousePressEvent(QMouseEvent* event)
{
    qCDebug(lcControls, "down");
    if (mouseDelegate_)
        mouseDelegate_->actionMouseDownForTextFieldBlock(this);
    // The press that starts the editing is the field's alone; once editing,
    // presses place the caret and select as the text editor does.
    if (pressStartsEditing_) {
        pressStartsEditing_ = false;
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void WQTextField::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press too.
    qCDebug(lcControls, "down");
    if (mouseDelegate_)
        mouseDelegate_->actionMouseDownForTextFieldBlock(this);
    QLineEdit::mouseDoubleClickEvent(event);
}

qint64 WQTextField::integerValue() const
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(text());
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

float WQTextField::floatValue() const
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = leading.match(text());
    return match.hasMatch() ? match.captured(1).toFloat() : 0.0f;
}
