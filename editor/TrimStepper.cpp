#include "editor/TrimStepper.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

TrimStepper::TrimStepper(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 59);
    setWrapping(true);
    setFocusPolicy(Qt::NoFocus);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only the arrows show; the number lives in the field clicked last.
    lineEdit()->hide();
    setStyleSheet(QStringLiteral("QSpinBox { background: transparent; border: none; }"));
}

void TrimStepper::setValueQuietly(int value)
{
    const QSignalBlocker quiet(this);
    setValue(std::clamp(value, 0, 59));
}
