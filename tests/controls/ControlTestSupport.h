#pragma once
// Synthetic pointer events for the control tests. Positions are given the
// way the controls reckon them, in the control's own y-up coordinates, and
// may be fractional; events are sent straight to the control, as the window
// does for the widget under the pointer (and, during a press, for the
// pressed one).
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace controltest {

inline QPointF qtPoint(const QWidget* widget, const QPointF& up) { return QPointF(up.x(), widget->height() - up.y()); }

inline bool sendMouse(QWidget* widget, QEvent::Type type, const QPointF& up, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    const QPointF local = qtPoint(widget, up);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

inline void press(QWidget* widget, const QPointF& up, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, up, button, button);
}

inline void drag(QWidget* widget, const QPointF& up, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseMove, up, Qt::NoButton, button);
}

inline void release(QWidget* widget, const QPointF& up, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonRelease, up, button, Qt::NoButton);
}

inline void click(QWidget* widget, const QPointF& up, Qt::MouseButton button = Qt::LeftButton)
{
    press(widget, up, button);
    release(widget, up, button);
}

// What Qt delivers for a double click: press, release, then the second press
// as a double-click event, and its release.
inline void doubleClick(QWidget* widget, const QPointF& up)
{
    click(widget, up);
    sendMouse(widget, QEvent::MouseButtonDblClick, up, Qt::LeftButton, Qt::LeftButton);
    release(widget, up);
}

inline QPointF centre(const QWidget* widget) { return QPointF(widget->width() / 2.0, widget->height() / 2.0); }

}  // namespace controltest
