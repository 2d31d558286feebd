// artgen <bundle folder> [<catalogue source folder>]: draws every registered
// picture into the bundle, and an icon for every preset of the catalogue.
#include "ArtRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int drawPresetIcons(const QString& catalogueSource, const QString& catalogueOut);

QList<ArtPiece>& artPieces()
{
    static QList<ArtPiece> pieces;
    return pieces;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: artgen <Brisvale.bundle folder> [<catalogue source folder>]\n");
        return 2;
    }
    const QDir bundle(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const ArtPiece& piece : artPieces()) {
        const QString path = bundle.filePath(piece.path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QImage image = piece.draw();
        // The right panel's background is a TIFF, like the watermark pictures users choose.
        const char* format = QFileInfo(path).suffix() == QLatin1String("tif") ? "TIFF" : "PNG";
        if (image.isNull() || !image.save(path, format)) {
            std::fprintf(stderr, "artgen: could not write %s\n", qPrintable(path));
            ++failures;
        }
    }
    if (argc == 3)
        failures += drawPresetIcons(QString::fromLocal8Bit(argv[2]), bundle.filePath(QStringLiteral("functionFolder")));
    return failures == 0 ? 0 : 1;
}
