/*
 * Places and drags a slider knob along one axis, working in the y-up frames read by upFrame and
 * written by setPartFrame. placeKnob measures travel against the knob's parent control. dragKnob
 * measures it against a given track. Both change only the knob's start on the axis and keep its
 * size and its other coordinate.
 */
#include "controls/KnobTravel.h"

#include "controls/ControlSupport.h"
#include "foundation/Geometry.h"

#include <QRectF>
#include <QWidget>

namespace {
// A frame's start and length along the axis.
qreal startOf(const QRectF& frame, Qt::Orientation axis) { return axis == Qt::Horizontal ? frame.x() : frame.y(); }
qreal lengthOf(const QRectF& frame, Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? frame.width() : frame.height();
}

void moveKnob(QWidget* knob, Qt::Orientation axis, qreal start)
{
    QRectF frame = upFrame(knob);
    if (axis == Qt::Horizontal)
        frame.moveLeft(start);
    else
        frame.moveTop(start);
    setPartFrame(knob, frame);
}
}  // namespace

float placeKnob(QWidget* knob, Qt::Orientation axis, float fraction)
{
    const QWidget* control = knob->parentWidget();
    const float length = float(axis == Qt::Horizontal ? control->width() : control->height());
    // Travel is the control's length minus the knob's. Fraction 0.5 in a 100-long control with a
    // 20-long knob puts the start at 40. Fractions outside 0..1 are clamped to the ends.
    const float travel = length - float(lengthOf(upFrame(knob), axis));
    float start = fraction * travel;
    if (start < 0)
        start = 0;
    if (start > travel)
        start = travel;
    moveKnob(knob, axis, start);
    return start;
}

std::optional<float> dragKnob(QWidget* knob, const QWidget* track, Qt::Orientation axis, qreal along)
{
    const QRectF slot = upFrame(track);
    const qreal k = lengthOf(upFrame(knob), axis);
    // The lower limit counts from 0 and the upper limit from the track's end. Example: track at 0,
    // length 100, knob 20, pointer at 95: the centre is held at 90, the start is 80, and the
    // fraction is 80 / 80 = 1.
    qreal centre = qMax(along, k / 2);
    centre = qMin(centre, startOf(slot, axis) + lengthOf(slot, axis) - k / 2);
    const qreal start = centre - k / 2;
    moveKnob(knob, axis, start);
    const float travel = float(lengthOf(slot, axis) - k);
    // The knob has already been moved by the time no fraction is returned.
    if (travel <= 0)
        return std::nullopt;
    return (float(start) - float(startOf(slot, axis))) / travel;
}
