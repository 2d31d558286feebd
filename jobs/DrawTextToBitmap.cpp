#include "jobs/DrawTextToBitmap.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <cstring>

namespace {
// A NUL-terminated UTF-8 field of a record, never read past its end.
QString fieldText(const char* field, size_t size)
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, size)));
}
}  // namespace

void DrawTextToBitmap(int32_t width, int32_t height, uint8_t* pixels, TEXT_WATERMARK_PARAM param)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    const QString text = fieldText(param.text, sizeof param.text);
    const int alpha = qBound(0, 255 - qRound(param.transparence * 255 / 100.0), 255);
    if (text.isEmpty() || alpha == 0 || param.fontsize <= 0)
        return;

    // Premultiplied ARGB32 is blue, green, red, alpha in memory on this
    // (little-endian) machine: the buffer's own layout.
    QImage canvas(pixels, width, height, qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied);
    QFont font(fieldText(param.szFontName, sizeof param.szFontName));
    font.setPixelSize(param.fontsize);
    const QRawFont rawFont = QRawFont::fromFont(font);
    if (!rawFont.isValid())
        return;

    // One glyph per UTF-16 unit through the font's character map, placed with
    // the font's own advances: no shaping, no kerning.
    QList<quint32> glyphs(text.size());
    int count = int(text.size());
    if (!rawFont.glyphIndexesForChars(text.constData(), int(text.size()), glyphs.data(), &count))
        return;
    glyphs.resize(count);
    QList<QPointF> advances(count);
    rawFont.advancesForGlyphIndexes(glyphs.data(), advances.data(), count);
    QList<QPointF> positions(count);
    qreal x = 0;
    for (int i = 0; i < count; ++i) {
        positions[i] = QPointF(x, 0);
        x += advances[i].x();
    }

    QGlyphRun run;
    run.setRawFont(rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);

    const uint32_t word = param.fontclr;
    QColor colour(int((word >> 24) & 0xFF), int((word >> 16) & 0xFF), int((word >> 8) & 0xFF), alpha);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(colour);
    // The baseline starts at (left, top + 8) measured from the bottom edge.
    painter.drawGlyphRun(QPointF(param.rect.left, height - (param.rect.top + 8)), run);
}
