#pragma once
// Small pieces shared by the self-drawn controls: their title labels, the
// accent colour and the conversion of pointer positions to y-up coordinates.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

class QLabel;
class QWidget;

// The accent of selected titles: red 255, green 81, blue 0.
QColor orangeColor();

// A control's title label: not editable, no border, clear background, the
// text at the top of its frame the way the platform's text field draws it.
// It takes no pointer events, so presses reach the control.
QLabel* makeTitleLabel(QWidget* parent, const QFont& font, Qt::Alignment horizontal);
// Colours a label's text; an invalid colour gives the default text colour.
void setLabelColor(QLabel* label, const QColor& color);
QColor labelColor(const QLabel* label);

// A position in `widget`'s Qt coordinates as the controls reckon it: origin
// at the lower-left corner, y growing upward.
QPointF upPoint(const QWidget* widget, const QPointF& qtPoint);

// Moves a control's part to `frame` (y-up, in its parent), keeping the
// autoresizing mask it was given, as setting a frame does on the platform.
void setPartFrame(QWidget* part, const QRectF& frame);
