/*
 * Packs a colour into the engine's word, logging a debug message for an invalid colour and leaving
 * that word 0.
 */
#include "foundation/ColourWord.h"

#include "foundation/FoundationLogging.h"

#include <QtDebug>

uint32_t colourWord(const QColor& color)
{
    int red = 0, green = 0, blue = 0;
    if (!color.isValid()) {
        qCDebug(lcFoundation, "exception:%s", "colour has no red, green and blue components");
    } else {
        const QColor rgb = color.toRgb();
        // Each component is truncated rather than rounded, so red 1.0 gives 255 and the word
        // 0xFF000000.
        red = static_cast<int>(rgb.redF() * 255.0);
        green = static_cast<int>(rgb.greenF() * 255.0);
        blue = static_cast<int>(rgb.blueF() * 255.0);
    }
    qCDebug(lcFoundation, "传入的颜色值：red:%d green:%d blue:%d", red, green, blue);
    return (static_cast<uint32_t>(red) << 24) + (static_cast<uint32_t>(green) << 16)
           + (static_cast<uint32_t>(blue) << 8);
}
