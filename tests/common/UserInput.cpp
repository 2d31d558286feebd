/*
 * Mouse input is sent to the widget's top-level QWindow at window coordinates, so it passes
 * through Qt's window-level handling rather than going straight to the widget. `typeLikeUser`
 * replaces a line edit's text by focusing it, selecting everything, typing, then dropping focus.
 */
#include "common/UserInput.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
// Rewrites `pos` in place from the widget's coordinates to its top-level window's, which is what
// the QTest window overloads expect.
QWindow* windowOf(QWidget* widget, QPoint& pos)
{
    QWidget* top = widget->window();
    pos = widget->mapTo(top, pos);
    return top->windowHandle();
}
}  // namespace

void clickLikeUser(QWidget* widget, const QPoint& pos)
{
    QPoint at = pos;
    QWindow* window = windowOf(widget, at);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

void doubleClickLikeUser(QWidget* widget, const QPoint& pos)
{
    QPoint at = pos;
    QWindow* window = windowOf(widget, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
}

void dragLikeUser(QWidget* widget, const QPoint& from, const QPoint& to, int steps)
{
    QPoint start = from;
    QWindow* window = windowOf(widget, start);
    // The release is shifted by the same window offset so it lands where the last move went; with
    // 4 steps from (0,0) to (40,0), the moves go to 10, 20, 30 and 40 plus the offset.
    const QPoint offset = start - from;
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, start + (to - from) * i / steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to + offset);
}

void typeLikeUser(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    // Losing focus is what ends the edit; processing events lets whatever it queued run before the
    // caller checks.
    field->clearFocus();
    QCoreApplication::processEvents();
}
