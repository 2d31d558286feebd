#pragma once
// A horizontal slider over a range of real numbers (the panels' volume,
// picture adjustment and subtitle position). Qt's slider counts whole steps,
// so the range is divided into `steps` equal steps; values set in code move
// the knob without reporting, only the user's moves report.
#include <QSlider>

class ValueSlider : public QSlider {
    Q_OBJECT
public:
    ValueSlider(double minimum, double maximum, int steps, QWidget* parent = nullptr);

    double doubleValue() const;
    // The value as a whole number, truncated toward zero.
    int integerValue() const;
    // Moves the knob to the step nearest `value`, kept in the range; reports nothing.
    void setDoubleValue(double value);
    // The step that stands for `value` (what setValue takes).
    int stepFor(double value) const;

signals:
    // The user moved the knob (by pointer or keys) to `value`.
    void valueMoved(double value);

private:
    double minimum_;
    double maximum_;
    int steps_;
};
