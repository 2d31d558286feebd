#pragma once
// Stateless helpers shared by the windows and controls: time-stamped names,
// clock texts, attributed button titles, colour words and text extents.
#include "controls/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>

class HelpClass {
public:
    HelpClass() = delete;

    // The local date and time as "yyyy-MM-dd_HH-mm-ss".
    static QString createFilename();
    // "hh:mm:ss.cc"; negative fields become 0, nothing carries between fields.
    static QString retrnTimeToStr(int32_t hours, int32_t min, int32_t sec, int32_t miosec);
    // A title with colour, paragraph alignment (0 means centred), font and
    // shadow. A null or empty title gives an empty string without attributes;
    // a font name that names no installed font leaves font and shadow out.
    static AttributedString retButtonTitle(const QString& title, const std::optional<QColor>& color,
                                           const QString& fontName, qint64 fontsize, bool shadow, qint64 textAlignment);
    // The engine's colour word: red in bits 24-31, green 16-23, blue 8-15.
    // A colour without components (an invalid QColor) gives 0.
    static uint32_t retDwordColorVolue(const QColor& color);
    // The measured extent of `text` as a single line in `font`, its height
    // replaced by 2 * y + height + 4. A null text gives (0, 0, 0, 4).
    static QRectF getHeightOfText(const QString& text, double width, double height, const QFont& font);
    // The second half of getHeightOfText: (x, y, w, 2 * y + h + 4) of a measured rectangle.
    static QRectF extentOfMeasuredRect(const QRectF& measured);
};
