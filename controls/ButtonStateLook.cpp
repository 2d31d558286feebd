/*
 * Holds the resting-state rule and the normal colour setter, which then calls the subclass hook.
 */
#include "controls/ButtonStateLook.h"

LookState ButtonStateLook::restingState(bool enabled, bool selected)
{
    if (!enabled)
        return LookState::Disabled;
    return selected ? LookState::Selected : LookState::Normal;
}

void ButtonStateLook::setNormalColor(const QColor& color)
{
    setColor(LookState::Normal, color);
    normalColorChanged();
}
