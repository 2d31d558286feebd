#pragma once
// The knob of a slider on its track, the same on either axis: where a value
// puts it, and where a drag step takes it. Positions run along the axis in the
// control's y-up points (x for a horizontal slider, y from the bottom for a
// vertical one); fractions are in single precision, as the controls report them.
#include <QtGlobal>
#include <qnamespace.h>
#include <optional>

class QWidget;

// Moves `knob` (a part of its control) to `fraction` of its travel over the
// whole control, stopping at the control's ends; answers the knob's new start.
float placeKnob(QWidget* knob, Qt::Orientation axis, float fraction);

// A drag step with the pointer at `along`: the knob's centre follows it, held
// between half a knob from the control's start and half a knob from the end
// of `track`. Answers the fraction of the travel from the track's start, or
// nothing when the track leaves the knob no travel.
std::optional<float> dragKnob(QWidget* knob, const QWidget* track, Qt::Orientation axis, qreal along);
