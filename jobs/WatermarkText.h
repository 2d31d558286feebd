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

// The font a watermark text is drawn in: `family` at `pixelSize` pixels,
// without kerning, as the record names it.
QFont watermarkFont(const QString& family, int pixelSize);

// `text` on one line in `family` at `pixelSize` pixels. Safe on any thread:
// it reads only its arguments and the font system.
WatermarkTextLine layoutWatermarkText(const QString& text, const QString& family, int pixelSize);
