// The cut-out export: a file whose selected range is cut out is converted in
// two parts, before and behind the range, into part files that a join copies
// into the file's output; the parts are deleted afterwards. The parts are
// conversion jobs with their own ranges (ViewController+Conversion.cpp).
#include "app/ViewController.h"

#include "app/CustomTableCellView.h"
#include "foundation/MainStrings.h"

#include <QFile>
#include <QThreadPool>
#include <QTimer>

void ViewController::exportFileFanxuan(const QString& path, qint64 row, int32_t index,
                                       std::function<void()> finishBlock)
{
    runConversionJob(path, row, index == 0 ? 0 : 1, std::move(finishBlock));
}

void ViewController::cutOutJoin(const SimpleDataPtr& entry, qint64 row, quint64 batch,
                                std::function<void()> finishBlock)
{
    conversion.joinHVC = nullptr;
    const MediaJoinHandle join = apiMediaJoinCreate();
    conversion._currentConvertPath = entry->exportPath;
    apiMediaJoinSetOutputPath(join, QFile::encodeName(entry->exportPath).constData());
    conversion.ownedFiles.insert(entry->exportPath);
    for (const QString& part : {entry->exportbeforPath, entry->exportbehandPath}) {
        if (apiMediaJoinAddMediaClip(join, QFile::encodeName(part).constData(), 0, 0) == 0)
            qDebug("添加失败");
    }
    int32_t result = apiMediaJoinSetAudioCodec(join, "copy");
    if (result < 0)
        qDebug("errorcode:%d", result);
    result = apiMediaJoinSetVideoCodec(join, "copy");
    if (result < 0)
        qDebug("errorcode:%d", result);

    conversion._convertProgress = 0;
    stopTimer(conversion._exportJoinTimer);
    if (CustomTableCellView* cell = rowViewForEntry(entry)) {
        cell->setexportProgressHidden(false);
        cell->setExportStatues(mainText("Amalgamating"));  // the row only, not the entry
    }
    conversion.joinHVC = join;
    auto* timer = new QTimer(this);
    timer->setInterval(200);
    connect(timer, &QTimer::timeout, this, [this, entry] { convertJoinGetProgress_one(entry); });
    timer->start();
    conversion._exportJoinTimer = timer;

    QThreadPool::globalInstance()->start([this, entry, row, batch, join, finishBlock] {
        const int32_t started = apiMediaJoinStart(join);
        QMetaObject::invokeMethod(
            this, [=, this] { cutOutJoinEnded(entry, row, batch, join, finishBlock, started); }, Qt::QueuedConnection);
    });
}

void ViewController::convertJoinGetProgress_one(const SimpleDataPtr& entry)
{
    const int32_t percent = static_cast<int32_t>(apiMediaJoinGetProgress(conversion.joinHVC));
    conversion._convertProgress = percent;
    qDebug("selectRow:%ld progress:%d", long(fileList._fileArray.indexOf(entry)), percent);
    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setexportProgress(percent / 100.0f);
}

void ViewController::cutOutJoinEnded(const SimpleDataPtr& entry, qint64 row, quint64 batch, MediaJoinHandle join,
                                     std::function<void()> finishBlock, int32_t result)
{
    const bool ownBatch = batchRuns(batch);
    const bool lacksFootage = conversion.failedFirstParts.remove(entry.get());
    if (result >= 0 && !lacksFootage) {
        showStatus(entry, ownBatch ? mainText("Finished") : QString(QLatin1String("")));
    } else {
        if (result < 0)
            qDebug("errorcode:%d", result);
        showStatus(entry, mainText("Fail"));
    }
    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setexportProgressHidden(true);
    apiMediaJoinClose(join);
    if (conversion.joinHVC == join) {
        stopTimer(conversion._exportJoinTimer);
        conversion.joinHVC = nullptr;
        conversion._currentConvertPath.clear();
    }
    deletePartFiles(*entry);
    if (!ownBatch)
        return;
    exportNextFile(row, std::move(finishBlock));
}
