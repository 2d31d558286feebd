#pragma once
// The time boxes' stepper: two arrow buttons, up over down, filling its
// frame; it counts 0 to 59 and wraps, as the platform's stepper does with its
// defaults. It takes no focus, so a press on it keeps the field being edited
// (see WQTextField).
#include <QSpinBox>

class TrimStepper : public QSpinBox {
    Q_OBJECT
public:
    explicit TrimStepper(QWidget* parent = nullptr);
    // Sets the value without reporting a step.
    void setValueQuietly(int value);
};
