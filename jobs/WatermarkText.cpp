#include "jobs/WatermarkText.h"

#include <QTextLayout>

QFont watermarkFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(qMax(1, pixelSize));
    font.setKerning(false);
    return font;
}

WatermarkTextLine layoutWatermarkText(const QString& text, const QString& family, int pixelSize)
{
    WatermarkTextLine line;
    if (pixelSize <= 0)
        return line;
    const QFont font = watermarkFont(family, pixelSize);
    // The record holds one line; a line break the text may carry is a blank.
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    QTextLayout layout(oneLine, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    if (textLine.isValid())
        textLine.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (!textLine.isValid())
        return line;
    line.width = textLine.naturalTextWidth();
    line.ascent = textLine.ascent();
    line.descent = textLine.descent();
    line.leading = textLine.leading();
    // The runs are placed from the line's top; move them onto the baseline.
    const qreal baseline = textLine.ascent();
    for (QGlyphRun run : textLine.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= baseline;
        run.setPositions(positions);
        line.runs << run;
    }
    return line;
}
