#pragma once
// Registration of the pictures the generator draws. A drawing file defines
// its pictures with ART_PIECE; main() renders every registered piece.
#include <QImage>
#include <QList>
#include <QString>

struct ArtPiece {
    QString path;      // relative to Brisvale.bundle, e.g. "Resources/bg.png"
    QImage (*draw)();  // draws the whole picture
};

QList<ArtPiece>& artPieces();

struct ArtRegistrar {
    ArtRegistrar(const char* path, QImage (*draw)()) { artPieces().append({QString::fromUtf8(path), draw}); }
};

#define ART_CONCAT_(a, b) a##b
#define ART_CONCAT(a, b) ART_CONCAT_(a, b)
// ART_PIECE("MainImages/x.png") { return image; }
#define ART_PIECE(path)                                                                                   \
    static QImage ART_CONCAT(artDraw_, __LINE__)();                                                       \
    static const ArtRegistrar ART_CONCAT(artRegistrar_, __LINE__)(path, &ART_CONCAT(artDraw_, __LINE__)); \
    static QImage ART_CONCAT(artDraw_, __LINE__)()
