#include "foundation/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

void installFontSubstitutions()
{
    QFont::insertSubstitutions(
        QStringLiteral("STSong"),
        {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Serif")});
}

void setFontPoints(QFont& font, qreal points) { font.setPixelSize(qMax(1, qRound(points > 0 ? points : 12))); }

QFont stSongFont(qreal points)
{
    QFont font(QStringLiteral("STSong"));
    setFontPoints(font, points);
    return font;
}

QFont systemFont(qreal points)
{
    QFont font = QGuiApplication::font();
    setFontPoints(font, points);
    return font;
}

QFont fontWithName(const QString& family, qreal points, bool* exists)
{
    QFont font(family);
    setFontPoints(font, points);
    if (exists) {
        bool found = QFontDatabase::hasFamily(family);
        if (!found) {
            for (const QString& substitute : QFont::substitutes(family))
                found = found || QFontDatabase::hasFamily(substitute);
        }
        *exists = found;
    }
    return font;
}
