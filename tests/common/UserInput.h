#pragma once
// Mouse input the way a user's clicks reach a widget: through its window, so
// that Qt turns the second press of a double click into a double-click event
// exactly as it does for real input. The widget must be shown.
#include <QPoint>
#include <QString>

class QLineEdit;
class QWidget;

void clickLikeUser(QWidget* widget, const QPoint& pos);
void doubleClickLikeUser(QWidget* widget, const QPoint& pos);
// A press at `from`, the pointer moved to `to` in `steps` even steps with the
// button held, and the release there.
void dragLikeUser(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4);
// Replaces the field's text by typing `text` key by key, then leaves the
// field, as a user ends an edit.
void typeLikeUser(QLineEdit* field, const QString& text);
