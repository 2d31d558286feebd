/*
 * Maps QSlider's whole positions 0 through steps linearly onto minimum through maximum. steps is
 * at least 1, so the division never meets zero, and each unblocked valueChanged is passed on as
 * valueMoved.
 */
#include "editor/ValueSlider.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

ValueSlider::ValueSlider(double minimum, double maximum, int steps, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), minimum_(minimum), maximum_(maximum), steps_(std::max(1, steps))
{
    setRange(0, steps_);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QSlider::valueChanged, this, [this] { emit valueMoved(doubleValue()); });
}

// Over 0 to 2 in 20 steps, position 5 reads 0.5.
double ValueSlider::doubleValue() const { return minimum_ + (maximum_ - minimum_) * value() / steps_; }

int ValueSlider::integerValue() const { return int(std::trunc(doubleValue())); }

int ValueSlider::stepFor(double value) const
{
    // An empty or inverted range maps every value to step 0.
    if (maximum_ <= minimum_)
        return 0;
    const double step = std::round((value - minimum_) / (maximum_ - minimum_) * steps_);
    return int(std::clamp(step, 0.0, double(steps_)));
}

void ValueSlider::setDoubleValue(double value)
{
    const QSignalBlocker quiet(this);
    setValue(stepFor(value));
}
