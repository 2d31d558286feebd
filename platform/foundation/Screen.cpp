#include "foundation/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QSizeF>& injected()
{
    static std::optional<QSizeF> size;
    return size;
}
}  // namespace

QSizeF mainScreenSize()
{
    if (injected())
        return *injected();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return QSizeF(screen->geometry().size());
    return QSizeF(1280, 720);
}

void setMainScreenSizeForTesting(std::optional<QSizeF> size) { injected() = size; }
