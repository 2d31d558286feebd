#include "foundation/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>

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

namespace {
// Whether `family` or one of its substitutes is installed. Each answer asks
// fontconfig, which takes a while, and every button's title asks again (a
// long list has thousands), so the answers are kept, by the family with its
// substitutes; the installed fonts do not change while the program runs.
bool familyInstalled(const QString& family)
{
    static QMutex mutex;
    static QHash<QStringList, bool> answers;  // guarded by mutex
    const QStringList substitutes = QFont::substitutes(family);
    const QStringList asked = QStringList{family} + substitutes;
    const QMutexLocker lock(&mutex);
    const auto known = answers.constFind(asked);
    if (known != answers.cend())
        return *known;
    bool found = QFontDatabase::hasFamily(family);
    for (const QString& substitute : substitutes)
        found = found || QFontDatabase::hasFamily(substitute);
    answers.insert(asked, found);
    return found;
}
}  // namespace

QFont fontWithName(const QString& family, qreal points, bool* exists)
{
    QFont font(family);
    setFontPoints(font, points);
    if (exists)
        *exists = familyInstalled(family);
    return font;
}
