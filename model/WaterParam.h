#pragma once
// Watermark settings of one list entry. Copies are shallow and independent:
// the edit window works on a copy and hands a copy back.
#include <QColor>
#include <QRectF>
#include <QString>

class WaterParam {
public:
    enum Type : qint64 { None = 1, Image = 2, Text = 4 };

    WaterParam() = default;
    WaterParam(const WaterParam&) = default;
    WaterParam& operator=(const WaterParam&) = default;
    ~WaterParam();
    bool operator==(const WaterParam&) const = default;

    qint64 waterType = None;
    double waterAlph = 0.2;       // transparency in percent; jobs truncate it
    QRectF waterRect;             // preview points; zero = no image placed
    QRectF waterPercentClipRect;  // fractions 0-1 of the preview
    QString waterText;
    QString waterImagePath;
    QString waterFontName = QStringLiteral("Tahoma");
    QColor waterFontColor = QColor::fromRgbF(0, 0, 1, 1);
    float waterFontSize = 34.0f;       // points, as chosen in the preview
    float waterViewFrameWidth = 0.0f;  // preview width when the size was chosen
};
