/*
 * Reports the main screen's size and its available area. Values set by tests come first, then the
 * primary screen, then 1280x720 when there is no screen. fittedWindowGeometry shrinks a window and
 * centres it inside an area. The two test overrides are independent, but a size set alone also
 * defines the available area.
 */
#include "foundation/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {
// A function-local static exists on first use and is shared by every caller.
std::optional<QSizeF>& injected()
{
    static std::optional<QSizeF> size;
    return size;
}

std::optional<QRect>& injectedAvailable()
{
    static std::optional<QRect> available;
    return available;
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

QRect mainScreenAvailableGeometry()
{
    if (injectedAvailable())
        return *injectedAvailable();
    // A size set alone counts as wholly available from the origin.
    if (injected())
        return QRect(QPoint(0, 0), injected()->toSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1280, 720);
}

void setMainScreenSizeForTesting(std::optional<QSizeF> size) { injected() = size; }

void setMainScreenAvailableGeometryForTesting(std::optional<QRect> available) { injectedAvailable() = available; }

QRect fittedWindowGeometry(const QSize& wanted, const QMargins& frame, const QRect& available)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // The frame is taken off first so that the whole window fits, and the client is never below
    // 1x1. For example, available 1280x720, borders 1 on each side, a 30 title bar and wanted
    // 1600x900 give a client of 1278x689.
    const QSize client(std::max(1, std::min(wanted.width(), available.width() - frameWidth)),
                       std::max(1, std::min(wanted.height(), available.height() - frameHeight)));
    const QPoint frameOrigin(available.x() + (available.width() - client.width() - frameWidth) / 2,
                             available.y() + (available.height() - client.height() - frameHeight) / 2);
    // Continuing the example, the frame's origin is (0, 0), so the client starts at (1, 30), past
    // the left border and the title bar.
    return QRect(frameOrigin + QPoint(frame.left(), frame.top()), client);
}
