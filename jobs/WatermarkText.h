#pragma once
// One layout of a watermark text for everyone who draws it: the renderer
// handed to the engine and the player (DrawTextToBitmap) and the edit
// window's overlay. The text is shaped as one string, so a character the
// named font lacks is drawn by a fallback font in both places alike.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

struct WatermarkTextLine {
    QList<QGlyphRun> runs;  // positioned from the origin on the baseline (y down)
    qreal width = 0;        // the line's advance
    qreal ascent = 0;
    qreal descent = 0;
    qreal leading = 0;
};

// The name a watermark's font is stored by: its face, the family followed by
// the style ("DejaVu Sans Bold"), or the family alone for its regular face.
QString watermarkFaceName(const QFont& font);

// The font a watermark text is drawn in: the face `faceName` names (a
// family, or a family followed by one of its styles) at `pixelSize` pixels,
// without kerning, as the record names it.
QFont watermarkFont(const QString& faceName, int pixelSize);

// The installed family and style `faceName` is drawn with, as a font dialog
// lists them (a substituted name such as "STSong" gives its substitute).
// Interface thread only.
QFont watermarkInstalledFace(const QString& faceName);

// `text` on one line in `faceName` at `pixelSize` pixels. Safe on any
// thread: it reads only its arguments and the font system.
WatermarkTextLine layoutWatermarkText(const QString& text, const QString& faceName, int pixelSize);
