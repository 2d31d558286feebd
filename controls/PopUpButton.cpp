#include "controls/PopUpButton.h"

#include <QKeyEvent>
#include <QWheelEvent>

void PopUpButton::wheelEvent(QWheelEvent* event) { event->ignore(); }

void PopUpButton::keyPressEvent(QKeyEvent* event)
{
    // The opened list handles its own keys (moving, type-ahead, Return to
    // choose); only keys pressed while it is closed arrive here.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool plainOpener = modifiers == Qt::NoModifier
                             && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space || key == Qt::Key_F4);
    const bool altOpener = modifiers == Qt::AltModifier && (key == Qt::Key_Up || key == Qt::Key_Down);
    if (plainOpener || altOpener) {
        showPopup();
        return;
    }
    // Return, Escape and every other key go on to the window.
    event->ignore();
}
