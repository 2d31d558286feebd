#include "jobs/DrawTextToBitmap.h"

#include "foundation/ColourWord.h"
#include "jobs/WatermarkText.h"

#include <QImage>
#include <QPainter>
#include <cstring>

namespace {
// A NUL-terminated UTF-8 field of a record, never read past its end.
QString fieldText(const char* field, size_t size)
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, size)));
}
}  // namespace

QColor watermarkTextColour(uint32_t word, int32_t transparence)
{
    const int alpha = 255 - qRound(qBound(0, transparence, 100) * 255 / 100.0);
    return QColor(int((word >> 24) & 0xFF), int((word >> 16) & 0xFF), int((word >> 8) & 0xFF), alpha);
}

uint32_t textColourWord(const QColor& colour)
{
    return colourWord(colour.isValid() ? colour : QColor(Qt::white));
}

void DrawTextToBitmap(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    const QString text = fieldText(param.text, sizeof param.text);
    const QColor colour = watermarkTextColour(param.fontclr, param.transparence);
    if (text.isEmpty() || colour.alpha() == 0 || param.fontsize <= 0)
        return;
    const WatermarkTextLine line =
        layoutWatermarkText(text, fieldText(param.szFontName, sizeof param.szFontName), param.fontsize);
    if (line.runs.isEmpty())
        return;

    // Premultiplied ARGB32 is blue, green, red, alpha in memory on this
    // (little-endian) machine: the buffer's own layout.
    QImage canvas(pixels, width, height, qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(colour);
    // The baseline starts at (left, top + 8) measured from the bottom edge.
    const QPointF origin(param.rect.left, qreal(height) - (qreal(param.rect.top) + 8));
    for (const QGlyphRun& run : line.runs)
        painter.drawGlyphRun(origin, run);
}
