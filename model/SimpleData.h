#pragma once
// One entry of the main file list: the file, what it is, and its edits.
// What it is to become is worked out from these and the target settings
// when it is asked for (model/TargetPlan.h). Entries are shared by reference between the list and
// the windows that edit or play them.
#include "model/ExportStatus.h"
#include "model/FileData.h"
#include "model/FileEdits.h"

#include <QImage>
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
    ExportStatus exportStatus = ExportStatus::None;  // None, Waiting, Finished or Fail; the conversion queue writes it
    QString exportStatues() const { return exportStatusText(exportStatus); }
    QString exportFailure;             // with "Fail": why, in the user's words; empty otherwise
    // The file's edits, held once. The names below reach them as the list,
    // the rows and the conversion call them.
    FileEdits edits;
    qint64& cutTimeRange_start = edits.cutTimeRange_start;
    qint64& cutTimeRange_stop = edits.cutTimeRange_stop;
    QRectF& clipRect = edits.clipRect;
    RECT& convertCropSize = edits.convertCropSize;
    int32_t& convertRateAngle = edits.convertRateAngle;
    bool& keepAspectratio = edits.keepAspectratio;
    bool& isTrimFanxuan = edits.isTrimFanxuan;
    int32_t& brightness = edits.brightness;
    int32_t& contrast = edits.contrast;
    int32_t& saturation = edits.saturation;
    double& volume = edits.volume;
    int32_t& hFlip = edits.hFlip;
    int32_t& vFlip = edits.vFlip;
    QList<int32_t>& effectTypes = edits.effectTypes;
    WaterParam& waterParam = edits.waterParam;
    SubtitleParam& subtitleParam = edits.subtitleParam;
    QString exportPath;
    QString exportbeforPath;
    QString exportbehandPath;
};

using SimpleDataPtr = std::shared_ptr<SimpleData>;
// The main window's ordered file list; windows are given lists of their own
// holding the same entries, and hand edits back to the list's owner.
using FileList = QList<SimpleDataPtr>;
