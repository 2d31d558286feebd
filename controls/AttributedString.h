#pragma once
// A title with its drawing attributes, as the button titles are built. An
// attribute that was not set is absent (the platform builds the attribute set
// in order and stops at the first missing value).
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <optional>

struct TextShadow {
    qreal blurRadius = 0;
    QColor color;
    QPointF offset;  // width, height
};

struct AttributedString {
    QString string;
    std::optional<QColor> foregroundColor;
    std::optional<qint64> alignment;  // paragraph alignment code: 0 left, 1 right, 2 centre, 3 justified, 4 natural
    std::optional<QFont> font;
    std::optional<TextShadow> shadow;

    bool isEmpty() const { return string.isEmpty(); }
    // The paragraph alignment as Qt's horizontal alignment (centre when unset).
    Qt::Alignment qtAlignment() const;
};

class QPainter;
class QRectF;

// Draws `title` in `rect` (Qt coordinates) with its own attributes: its font
// (the platform's default, the system font at 12, when it has none), its
// colour (black when none), its alignment and its shadow. Lines wrap at words.
void drawAttributedString(QPainter& painter, const QRectF& rect, const AttributedString& title);
// The rectangle that drawAttributedString's text takes in `rect`; larger
// than `rect` where the text does not fit.
QRectF attributedStringBounds(const QRectF& rect, const AttributedString& title);
