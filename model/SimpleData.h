#pragma once
// One entry of the main file list: the file, what it is, what it is to
// become, and its edits. Entries are shared by reference between the list and
// the windows that edit or play them.
#include "model/ExportStatus.h"
#include "model/FileData.h"
#include "model/SubtitleParam.h"
#include "model/WaterParam.h"

#include "MediaCore.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

class SimpleData {
public:
    SimpleData();
    SimpleData(const SimpleData&) = delete;
    SimpleData& operator=(const SimpleData&) = delete;
    ~SimpleData();

    QImage thumbImage;
    QString name;  // last path component
    QString path;  // absolute; also the key of the known paths
    FileData sourceData;
    FileData targetData;
    ExportStatus exportStatus = ExportStatus::None;  // None, Waiting, Finished or Fail; the conversion queue writes it
    QString exportStatues() const { return exportStatusText(exportStatus); }
    QString exportFailure;             // with "Fail": why, in the user's words; empty otherwise
    qint64 cutTimeRange_start = 0;     // microseconds
    qint64 cutTimeRange_stop = 0;      // microseconds; 0 = no trim
    QRectF clipRect;                   // pixels of the turned picture (all turns and flips), y-up; zero = no crop
    RECT convertCropSize{0, 0, 0, 0};  // margins of that turned picture, even; used only when clipRect is set
    int32_t convertRateAngle = 0;      // the user's rotation, degrees
    bool keepAspectratio = false;
    bool isTrimFanxuan = false;  // false keeps the range, true cuts it out
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t saturation = 0;
    double volume = 1.0;  // previews only
    int32_t hFlip = 0;
    int32_t vFlip = 0;
    QList<int32_t> effectTypes;
    std::shared_ptr<WaterParam> waterParam;
    std::shared_ptr<SubtitleParam> subtitleParam;
    QString exportPath;
    QString exportbeforPath;
    QString exportbehandPath;
};

using SimpleDataPtr = std::shared_ptr<SimpleData>;
// The main window's ordered file list; windows are handed a pointer to it.
using FileList = QList<SimpleDataPtr>;
