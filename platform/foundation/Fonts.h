#pragma once
// Fonts named by the window code. "STSong", the labels' font, is not on
// Linux: it is substituted by a Noto CJK serif family that also covers Latin.
#include <QFont>
#include <QString>

void installFontSubstitutions();

// Sizes in the window code are screen points, one pixel each at scale 1, so
// fonts are sized in pixels; a size of 0 or below means 12.
void setFontPoints(QFont& font, qreal points);

// The label font at `points` ("STSong" through its substitute).
QFont stSongFont(qreal points);
// The system font at `points`.
QFont systemFont(qreal points);
// A font by family name; `exists` tells whether that family (or a
// substitute) is installed, as the platform's fontWithName:size: would.
QFont fontWithName(const QString& family, qreal points, bool* exists = nullptr);
