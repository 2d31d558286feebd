#pragma once
// Subtitle settings of one list entry; copied like WaterParam.
#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>

class SubtitleParam {
public:
    SubtitleParam() = default;
    SubtitleParam(const SubtitleParam&) = default;
    SubtitleParam& operator=(const SubtitleParam&) = default;
    ~SubtitleParam();
    bool operator==(const SubtitleParam&) const = default;

    double subtitleAlph = 1.0;  // set by the player window, read by nobody
    int32_t shadow = 1;
    int32_t positon = -1;  // position code handed to the engine and player
    QString subtitlePath;  // empty = no subtitle
    QString fontPath;
    QColor fontColor = QColor::fromRgbF(1, 1, 1, 1);
    int32_t fontSize = 30;
    QStringList fontPathList;
    qint64 fontSelectIndex = 0;
};
