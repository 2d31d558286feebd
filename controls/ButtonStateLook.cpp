#include "controls/ButtonStateLook.h"

void ButtonStateLook::setNormalColor(const QColor& color)
{
    normalColor_ = color;
    normalColorChanged();
}

QColor ButtonStateLook::titleColor(bool enabled, bool selected) const
{
    if (!enabled)
        return disabledColor_;
    return selected ? selectedColor_ : normalColor_;
}
