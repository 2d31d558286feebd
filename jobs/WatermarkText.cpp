#include "jobs/WatermarkText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextLayout>

namespace {

// The names fonts give their plain face: the family alone names it.
bool isRegularStyle(const QString& style)
{
    static const QStringList regular = {QString(), QStringLiteral("Regular"), QStringLiteral("Book"),
                                        QStringLiteral("Normal"), QStringLiteral("Roman")};
    return regular.contains(style, Qt::CaseInsensitive);
}

// `faceName` as a font: a family (or a name with substitutes) as it is;
// else the longest installed family it begins with, and the rest of the
// name as one of that family's styles.
QFont faceFont(const QString& faceName)
{
    QFont font(faceName);
    if (QFontDatabase::hasFamily(faceName) || !QFont::substitutes(faceName).isEmpty())
        return font;
    QString family;
    for (const QString& candidate : QFontDatabase::families()) {
        if (candidate.size() > family.size() && faceName.startsWith(candidate + QLatin1Char(' '), Qt::CaseInsensitive))
            family = candidate;
    }
    if (family.isEmpty())
        return font;
    const QString style = faceName.mid(family.size() + 1);
    for (const QString& known : QFontDatabase::styles(family)) {
        if (known.compare(style, Qt::CaseInsensitive) == 0) {
            font.setFamily(family);
            font.setStyleName(known);
            break;
        }
    }
    return font;
}

}  // namespace

QString watermarkFaceName(const QFont& font)
{
    const QString style = font.styleName().isEmpty() ? QFontInfo(font).styleName() : font.styleName();
    return isRegularStyle(style) ? font.family() : font.family() + QLatin1Char(' ') + style;
}

QFont watermarkFont(const QString& faceName, int pixelSize)
{
    QFont font = faceFont(faceName);
    font.setPixelSize(qMax(1, pixelSize));
    font.setKerning(false);
    return font;
}

QFont watermarkInstalledFace(const QString& faceName)
{
    const QFontInfo drawn(faceFont(faceName));
    QFont face(drawn.family());
    face.setStyleName(drawn.styleName());
    return face;
}

WatermarkTextLine layoutWatermarkText(const QString& text, const QString& faceName, int pixelSize)
{
    WatermarkTextLine line;
    if (pixelSize <= 0)
        return line;
    const QFont font = watermarkFont(faceName, pixelSize);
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
