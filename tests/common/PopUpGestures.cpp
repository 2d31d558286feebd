/*
 * Sends a combo box what stray user gestures would send, namely wheel notches through
 * QApplication::sendEvent and keys through QTest. It also picks an item through the opened view.
 * strayGestures pairs each name with a function to apply to the box.
 */
#include "common/PopUpGestures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

namespace popupgesture {

void turnWheel(QWidget* widget, int angle)
{
    const QPointF at = QRectF(widget->rect()).center();
    // The event sits at the widget's centre with a vertical angle delta only; 120 is one notch,
    // positive turning up.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

QString typeAheadLetter(const QComboBox* popUp)
{
    // Letters are compared lowercase. With empty current text, any other non-empty item qualifies,
    // and the result is empty when every other item starts like the shown one.
    const QChar shown = popUp->currentText().isEmpty() ? QChar() : popUp->currentText().front().toLower();
    for (int i = 0; i < popUp->count(); ++i) {
        const QString text = popUp->itemText(i);
        if (i != popUp->currentIndex() && !text.isEmpty() && text.front().toLower() != shown)
            return text.left(1);
    }
    return {};
}

QList<Gesture> strayGestures()
{
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QComboBox* popUp) {
            QTest::keyClick(popUp, k, modifiers);
            // If the key opened the list, Escape closes it, so the next gesture again finds it
            // closed.
            if (popUp->view()->isVisible())
                QTest::keyClick(popUp->view(), Qt::Key_Escape);
        };
    };
    return {
        {"wheel up", [](QComboBox* popUp) { turnWheel(popUp, 120); }},
        {"wheel down", [](QComboBox* popUp) { turnWheel(popUp, -120); }},
        {"Down", key(Qt::Key_Down)},
        {"Up", key(Qt::Key_Up)},
        {"Home", key(Qt::Key_Home)},
        {"End", key(Qt::Key_End)},
        {"Page Up", key(Qt::Key_PageUp)},
        {"Page Down", key(Qt::Key_PageDown)},
        {"type-ahead", [](QComboBox* popUp) { QTest::keyClicks(popUp, typeAheadLetter(popUp)); }},
    };
}

void chooseFromList(QComboBox* popUp, int item)
{
    popUp->showPopup();
    QAbstractItemView* list = popUp->view();
    // The view's current row is set first so that Return takes that row.
    list->setCurrentIndex(list->model()->index(item, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace popupgesture
