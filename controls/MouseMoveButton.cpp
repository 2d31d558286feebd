#include "controls/MouseMoveButton.h"

MouseMoveButton::MouseMoveButton(QWidget* parent) : QPushButton(parent)
{
    // The platform button takes no keyboard focus; clicks come from the pointer.
    setFocusPolicy(Qt::NoFocus);
}
