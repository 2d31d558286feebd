#include "controls/AttributedString.h"

Qt::Alignment AttributedString::qtAlignment() const
{
    switch (alignment.value_or(2)) {
    case 0: return Qt::AlignLeft;
    case 1: return Qt::AlignRight;
    case 3: return Qt::AlignJustify;
    case 4: return Qt::AlignLeading;
    default: return Qt::AlignHCenter;
    }
}
