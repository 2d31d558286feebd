#pragma once
// Mouse input the way a user's clicks reach a widget: through its window, so
// that Qt turns the second press of a double click into a double-click event
// exactly as it does for real input. The widget must be shown.
#include <QPoint>

class QWidget;

void clickLikeUser(QWidget* widget, const QPoint& pos);
void doubleClickLikeUser(QWidget* widget, const QPoint& pos);
// A press at `from`, the pointer moved to `to` in `steps` even steps with the
// button held, and the release there.
void dragLikeUser(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4);
