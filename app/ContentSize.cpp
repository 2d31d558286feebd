/*
 * Holds one shared content size, and scales 1250x604 down, never up, for screens smaller than
 * 1280x720.
 */
#include "app/ContentSize.h"

#include <algorithm>

ContentSize& contentSize()
{
    static ContentSize size;
    return size;
}

ContentSize contentSizeForScreen(const QSizeF& screen)
{
    ContentSize size;
    size.W = static_cast<int>(1250 * std::min(screen.width() / 1280, 1.0));
    size.H = static_cast<int>(604 * std::min(screen.height() / 720, 1.0));
    return size;
}
