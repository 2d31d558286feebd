#pragma once
// Frames as the window code states them: origin at the parent's lower-left
// corner, y growing upward. Qt's widgets grow downward, so every child placed
// with setUpFrame keeps its up-frame and is moved again whenever its parent
// is resized, the way a non-flipped view keeps its distance from the bottom.
#include <QRectF>
#include <QSizeF>

class QWidget;

// Which parts of an up-frame stretch when the parent's size changes
// (the platform's autoresizing mask).
enum Autoresize : unsigned {
    ResizeNone = 0,
    MinXMargin = 1,
    WidthSizable = 2,
    MaxXMargin = 4,
    MinYMargin = 8,
    HeightSizable = 16,
    MaxYMargin = 32,
};

// Places `child` at `frame` in its parent's y-up coordinates.
void setUpFrame(QWidget* child, const QRectF& frame, unsigned autoresize = ResizeNone);
// The up-frame last given to `child` (or derived from its geometry).
QRectF upFrame(const QWidget* child);
void setAutoresize(QWidget* child, unsigned autoresize);
// The autoresizing mask last given to `child` (ResizeNone when none was).
unsigned autoresizeMask(const QWidget* child);

// Converts a rectangle between y-up and y-down for a parent of `parentHeight`.
QRectF flipRect(const QRectF& rect, qreal parentHeight);

// A frame moved by the parent's resize from `oldSize` to `newSize` following
// the autoresizing rules: each axis' change is shared equally by its flexible
// parts (left margin, width, right margin; bottom margin, height, top margin).
QRectF autoresizedFrame(const QRectF& frame, unsigned autoresize, const QSizeF& oldSize, const QSizeF& newSize);

// The largest rectangle of `aspect`'s proportions that fits in `bounds`,
// centred in it. An empty aspect or bounds gives a null rectangle.
QRectF fittedRect(const QSizeF& aspect, const QRectF& bounds);

// True when all four values are zero (the "no crop", "not placed" rectangle).
inline bool isZeroRect(const QRectF& r) { return r.x() == 0 && r.y() == 0 && r.width() == 0 && r.height() == 0; }
