/*
 * Static helpers that keep nothing between calls. Three pass straight to foundation functions.
 * retButtonTitle builds an attributed title step by step and stops early when the title is empty
 * or the font is missing. getHeightOfText measures one line of text and hands the measured
 * rectangle to extentOfMeasuredRect for its final height.
 */
#include "controls/HelpClass.h"

#include "foundation/ClockText.h"
#include "foundation/ColourWord.h"
#include "foundation/Fonts.h"
#include "foundation/TimeStamp.h"

#include <QFontMetricsF>

QString HelpClass::createFilename() { return timeStampName(); }

QString HelpClass::retrnTimeToStr(int32_t hours, int32_t min, int32_t sec, int32_t miosec)
{
    return clockText(hours, min, sec, miosec);
}

AttributedString HelpClass::retButtonTitle(const QString& title, const std::optional<QColor>& color,
                                           const QString& fontName, qint64 fontsize, bool shadow, qint64 textAlignment)
{
    AttributedString result;
    // An empty or null title returns before any attribute is set, so the caller gets a
    // default-constructed AttributedString.
    if (title.isEmpty())
        return result;
    const QColor textColor = color.value_or(QColor(Qt::black));
    result.string = title;
    result.foregroundColor = textColor;
    // An alignment of 0 becomes 2, the centred code; any other value passes through unchanged.
    result.alignment = textAlignment == 0 ? 2 : textAlignment;

    bool exists = false;
    // A size of 0 or less falls back to 12. When fontWithName reports no such font, the result
    // keeps its string, colour and alignment but gets no font and no shadow.
    const QFont font = fontWithName(fontName, fontsize > 0 ? fontsize : 12, &exists);
    if (!exists)
        return result;
    result.font = font;

    TextShadow textShadow;
    if (shadow) {
        textShadow.blurRadius = 2.0;
        textShadow.color = QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3);
        textShadow.offset = QPointF(1.0, 2.0);
    } else {
        textShadow.color = textColor;
    }
    result.shadow = textShadow;
    return result;
}

uint32_t HelpClass::retDwordColorVolue(const QColor& color) { return colourWord(color); }

QRectF HelpClass::getHeightOfText(const QString& text, double width, double height, const QFont& font)
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    // Only a null text takes this branch; an empty but non-null text is measured normally and gets
    // width 0.
    if (text.isNull())
        return QRectF(0, 0, 0, 4);
    // Single-line measurement with the font's leading: the rectangle starts at
    // the descent below the baseline and spans ascent, descent and leading.
    const QFontMetricsF metrics(font);
    const qreal x = 0;
    const qreal y = -metrics.descent();
    const qreal w = metrics.horizontalAdvance(text);
    const qreal h = metrics.ascent() + metrics.descent() + metrics.leading();
    // Example: ascent 10, descent 3, leading 1 give y -3 and h 14, so the extent's height is 2 *
    // -3 + 14 + 4 = 12.
    return extentOfMeasuredRect(QRectF(x, y, w, h));
}

QRectF HelpClass::extentOfMeasuredRect(const QRectF& measured)
{
    // With y equal to minus the descent, this height works out to ascent - descent + leading + 4.
    return QRectF(measured.x(), measured.y(), measured.width(), 2 * measured.y() + measured.height() + 4);
}
