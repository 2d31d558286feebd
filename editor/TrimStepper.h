#pragma once
// The time boxes' stepper: arrows only, counting 0 to 59 and wrapping, as
// the platform's stepper does with its defaults. It takes no focus, so a
// press on it keeps the field being edited (see WQTextField).
#include <QSpinBox>

class TrimStepper : public QSpinBox {
    Q_OBJECT
public:
    explicit TrimStepper(QWidget* parent = nullptr);
    // Sets the value without reporting a step.
    void setValueQuietly(int value);
};
