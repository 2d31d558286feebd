// The font a watermark text is stored by and drawn in.
#include "jobs/WatermarkText.h"

#include <QFontInfo>
#include <gtest/gtest.h>

// The stored name of a watermark's font names its face, and names back the
// same face: the family alone for a regular face, the style after it else.
TEST(WatermarkFace, NameAndFontNameTheSameFace)
{
    struct Case {
        const char* family;
        const char* style;
        const char* name;
    };
    const Case cases[] = {
        {"DejaVu Sans", "Bold", "DejaVu Sans Bold"},
        {"DejaVu Sans", "Book", "DejaVu Sans"},
        {"DejaVu Sans Mono", "Bold Oblique", "DejaVu Sans Mono Bold Oblique"},
        {"DejaVu Serif", "Italic", "DejaVu Serif Italic"},
    };
    for (const Case& c : cases) {
        QFont chosen(QString::fromLatin1(c.family));
        chosen.setStyleName(QString::fromLatin1(c.style));
        const QString name = watermarkFaceName(chosen);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        const QFontInfo drawn(watermarkFont(name, 40));
        EXPECT_EQ(drawn.family(), QString::fromLatin1(c.family)) << c.name;
        EXPECT_EQ(drawn.styleName(), QString::fromLatin1(c.style)) << c.name;
        const QFont face = watermarkInstalledFace(name);
        EXPECT_EQ(face.family(), QString::fromLatin1(c.family)) << c.name;
        EXPECT_EQ(face.styleName(), QString::fromLatin1(c.style)) << c.name;
    }
    // A bold weight without a style name is named by the face it gives.
    QFont heavy(QStringLiteral("DejaVu Sans"));
    heavy.setWeight(QFont::Bold);
    EXPECT_EQ(watermarkFaceName(heavy), "DejaVu Sans Bold");
    // A substituted name stays as it is, and the dialog is shown its substitute.
    EXPECT_EQ(watermarkFaceName(QFont(QStringLiteral("STSong"))), "STSong");
    EXPECT_EQ(watermarkInstalledFace(QStringLiteral("STSong")).family(),
              QFontInfo(QFont(QStringLiteral("STSong"))).family());
    EXPECT_NE(watermarkInstalledFace(QStringLiteral("STSong")).family(), "Sans Serif");
}
