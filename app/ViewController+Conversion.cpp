// The batch conversion: the listed files in list order, one engine job at a
// time. A job is set up on the main thread, its blocking start runs as one
// task on the thread pool, a 0.2-second timer copies its progress into the
// file's row, and its completion, back on the main thread, shows the status,
// closes the job and starts the next file. Each job keeps the number of the
// batch that started it, so a completion that arrives after its batch was
// cancelled (also when a new batch runs meanwhile) touches nothing but its
// own row and job.
#include "app/ViewController.h"

#include "app/CustomTableCellView.h"
#include "app/QEBookmark.h"
#include "controls/MergeButton.h"
#include "foundation/Geometry.h"
#include "foundation/LeadingNumber.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "jobs/ConversionRules.h"
#include "jobs/DrawTextToBitmap.h"
#include "model/ProfileReader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

namespace {
// The numeric value of a target setting; 0 when it is not given.
double number(const QString& setting) { return TargetSettings::isGiven(setting) ? leadingDouble(setting) : 0; }
}  // namespace

struct ViewController::ConversionJob {
    quint64 batch = 0;
    SimpleDataPtr entry;
    qint64 row = 0;
    int part = -1;  // -1 the whole file; 0 or 1 a part of a cut-out
    MediaConvertHandle handle = nullptr;
    std::function<void()> finishBlock;
};

void ViewController::convertStartButtonAction()
{
    if (fileList._fileArray.isEmpty()) {
        qDebug("没有添加文件");
        return;
    }
    if (conversion._convertstart) {
        actionconvertStartBtn();
        return;
    }
    fileList._selectTableViewCellRow = 0;
    conversion._currentConvertRow = 0;
    actionconvertStartBtn();
}

void ViewController::actionconvertStartBtn()
{
    if (conversion._convertstart) {
        cancelBatch();
        return;
    }
    QString& output = bottomBar._outputPath;
    QEBookmark::defaultShareBookmark().BookmarkStartAccessingSecurityScopedResourceWithFilePath(output);
    const auto readable = [&output] {
        const QFileInfo folder(output);
        return !output.isEmpty() && folder.isDir() && folder.isReadable();
    };
    if (!readable()) {
        outputPopUpBtnAction(1);  // the folder chooser
        if (readable())
            actionconvertStartBtn();
        return;
    }
    FileList& files = fileList._fileArray;
    if (files.isEmpty()) {
        qDebug("没有添加文件");
        return;
    }
    for (const SimpleDataPtr& entry : std::as_const(files))
        showStatus(entry, QString(QLatin1String("")));

    if (bottomBar._outputPathPopUpBtn)
        bottomBar._outputPathPopUpBtn->setEnabled(false);
    conversion._convertstart = true;
    const quint64 batch = ++conversion.batch;
    convertStartBtnEnable(false);
    setEnableViewChild(false);

    const std::function<void()> finish = [this, batch] {
        // The finish runs on the main thread after the current event.
        QMetaObject::invokeMethod(
            this,
            [this, batch] {
                if (conversion.batch == batch)
                    finishBatch();
            },
            Qt::QueuedConnection);
    };
    const SimpleDataPtr first = files.first();
    if (first->isTrimFanxuan)
        exportFileFanxuan(first->path, 0, 0, finish);
    else
        exportFile(first->path, 0, finish);
}

void ViewController::exportFile(const QString& path, qint64 row, std::function<void()> finishBlock)
{
    runConversionJob(path, row, -1, std::move(finishBlock));
}

void ViewController::runConversionJob(const QString& path, qint64 row, int part, std::function<void()> finishBlock)
{
    FileList& files = fileList._fileArray;
    if (files.isEmpty() || !conversion._convertstart)
        return;
    row = std::max<qint64>(row, 0);
    const SimpleDataPtr entry = entryAtIndex(row);
    if (!entry)
        return;
    conversion._currentConvertRow = row;

    if (!QFile::exists(path)) {
        showFileNotExistAlert(path);
        actionconvertStartBtn();  // cancels the batch
        deleteEntry(entry);
        return;
    }

    if (CustomTableCellView* cell = rowViewForEntry(entry)) {
        cell->selectedCell(true);
        cell->setexportProgressHidden(false);
    }
    if (row != fileList._selectTableViewCellRow) {
        if (CustomTableCellView* previous = rowViewForEntry(entryAtIndex(fileList._selectTableViewCellRow)))
            previous->selectedCell(false);
    }
    scrollRowToVisible(row);
    fileList._selectTableViewCellRow = row;

    if (part == 0)
        conversion.failedFirstParts.remove(entry.get());
    QString output;
    const MediaConvertHandle handle = setUpConversionJob(*entry, part, &output);
    if (!handle) {
        failSetUp(entry);
        return;
    }
    conversion._hVC = handle;

    stopTimer(conversion._exportTimer);
    showStatus(entry, mainText("Waiting"));
    conversion._convertProgress = 0;
    auto* timer = new QTimer(this);
    timer->setInterval(200);
    connect(timer, &QTimer::timeout, this, [this, entry] { convertGetProgress(entry); });
    timer->start();
    conversion._exportTimer = timer;
    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setexportProgressHidden(false);

    ConversionJob job{conversion.batch, entry, row, part, handle, std::move(finishBlock)};
    QThreadPool::globalInstance()->start([this, job] {
        const int32_t result = apiMediaConvertStart(job.handle);
        QMetaObject::invokeMethod(
            this, [this, job, result] { conversionJobEnded(job, result); }, Qt::QueuedConnection);
    });
}

MediaConvertHandle ViewController::setUpConversionJob(SimpleData& entry, int part, QString* outputPath)
{
    MediaConvertHandle h = apiMediaConvertCreate();
    if (!h)
        return nullptr;
    const auto fail = [&h] {
        apiMediaConvertClose(h);
        return nullptr;
    };
    if (apiMediaConvertSetInputMedia(h, QFile::encodeName(entry.path).constData()) <= 0)
        return fail();

    TargetSettings& s = targetSettings;
    s.refreshFromUserDefaults();
    if (TargetSettings::isGiven(s._vcodecSelectTitle))
        apiMediaConvertSetVcodec(h, new_startAndendnospaceString(s._vcodecSelectTitle).toUtf8().constData());
    const conversion::FrameSize size = conversion::frameSize(
        entry, s._resolutionSelectTitle, UserDefaults::integer(QStringLiteral("resolutionSelectCustom-Width")),
        UserDefaults::integer(QStringLiteral("resolutionSelectCustom-Height")));
    if (size.width > 0 && size.height > 0)
        apiMediaConvertSetVideoFrameSize(h, size.width, size.height);
    // A number of 0 counts as not given: the engine keeps the input's value.
    if (const int32_t rate = static_cast<int32_t>(number(s._bitateSelectTitle)))
        apiMediaConvertSetVideoBitrate(h, rate);
    if (const double fps = number(s._framerateSelectTitle))
        apiMediaConvertSetVideoFps(h, fps);
    if (TargetSettings::isGiven(s._acodecSelectTitle))
        apiMediaConvertSetAcodec(h, new_startAndendnospaceString(s._acodecSelectTitle).toUtf8().constData());
    if (const int32_t rate = static_cast<int32_t>(number(s._abitateSelectTitle)))
        apiMediaConvertSetAudioBitrate(h, rate);
    const int32_t channels = conversion::channels(s._achannelSelectTitle);
    const int32_t rate = conversion::sampleRate(s._asamplerateSelectTitle);
    if (channels != 0 || rate != 0)
        apiMediaConvertSetAudioEncodeContext(h, channels, rate);

    if (!entry.subtitleParam->subtitlePath.isEmpty()) {
        const std::optional<SUBTITLE_PARAM> subtitle = conversion::subtitle(*entry.subtitleParam);
        if (!subtitle)
            return fail();  // a path longer than the record holds
        apiMediaConvertSetSubtitle(h, *subtitle);
    }
    for (int32_t effect : std::as_const(entry.effectTypes))
        apiMediaConvertAddImageEffect(h, effect);
    apiMediaConvertAdjustBCS(h, entry.brightness, entry.contrast, entry.saturation);
    const conversion::CutRange range =
        part < 0 ? conversion::CutRange{entry.cutTimeRange_start, entry.cutTimeRange_stop}
                 : conversion::cutOutPartRange(part, entry.cutTimeRange_start, entry.cutTimeRange_stop,
                                               entry.targetData.duration);
    if (entry.cutTimeRange_stop != 0)
        apiMediaConvertSetCutTime(h, range.start, range.end);
    if (!isZeroRect(entry.clipRect))
        apiMediaConvertSetCropSize(h, entry.convertCropSize);
    apiMediaConvertHFlipStatus(h, entry.hFlip);
    apiMediaConvertVFlipStatus(h, entry.vFlip);
    apiMediaConvertSetRotateAngle(h, entry.convertRateAngle + entry.sourceData.angle);

    const WaterParam& water = *entry.waterParam;
    if (!isZeroRect(water.waterRect)) {
        // The engine marks the picture as turned, before it crops and scales:
        // the source's size, for a whole file and each part of a cut-out alike.
        const QSizeF frame = conversion::watermarkFrame(entry.sourceData, entry.convertRateAngle);
        // The mark lasts as long as what this job writes: a cut-out's part
        // carries it over its own footage, not over the range it leaves out.
        const conversion::TimeSpan span{range.start, range.end};
        // An image mark without a file adds nothing, as the preview shows, and the conversion goes on.
        if (water.waterType == WaterParam::Image && !water.waterImagePath.isEmpty()) {
            const std::optional<IMAGE_WATERMARK_PARAM> image = conversion::imageWatermark(water, frame, span);
            if (!image)
                return fail();
            apiMediaConvertAddImageWatermask(h, *image);
        } else if (water.waterType == WaterParam::Text) {
            apiMediaConvertSetDrawTextCallback(&DrawTextToBitmap);
            apiMediaConvertAddTextWatermask(h, conversion::textWatermark(water, frame, span));
        }
    }

    // Output names exist nowhere yet, so the only files ever deleted are this application's own.
    QString path;
    const QString folder = bottomBar._outputPath;
    const QString base = conversion::baseName(entry);
    const QString extension = entry.targetData.extension;
    if (part <= 0) {
        entry.exportPath = conversion::uniqueOutputPath(folder, base, extension);
        qDebug("outputFileurl:%s", qPrintable(entry.exportPath));
    }
    if (part < 0) {
        path = entry.exportPath;
    } else {
        if (part == 0) {
            entry.exportbeforPath = conversion::uniqueOutputPath(folder, QStringLiteral("befor_") + base, extension);
            entry.exportbehandPath = conversion::uniqueOutputPath(folder, QStringLiteral("behand_") + base, extension);
        }
        path = part == 0 ? entry.exportbeforPath : entry.exportbehandPath;
    }
    conversion._currentConvertPath = path;
    if (apiMediaConvertSetOutputPath(h, QFile::encodeName(path).constData()) <= 0)
        return fail();
    conversion.ownedFiles.insert(path);
    *outputPath = path;
    return h;
}

void ViewController::convertGetProgress(const SimpleDataPtr& entry)
{
    const int32_t percent = apiMediaConvertGetProgress(conversion._hVC);
    conversion._convertProgress = percent;
    qDebug("selectRow:%ld progress:%d", long(fileList._fileArray.indexOf(entry)), percent);
    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setexportProgress(percent / 100.0f);
}

void ViewController::conversionJobEnded(const ConversionJob& job, int32_t result)
{
    const bool ownBatch = batchRuns(job.batch);
    if (result > 0)
        showStatus(job.entry, ownBatch ? mainText("Finished") : QString(QLatin1String("")));
    else
        showStatus(job.entry, mainText("Fail"));
    // A first part that should hold footage but failed leaves the joined
    // output short: the file ends as failed whatever the join does.
    if (job.part == 0 && result <= 0 && job.entry->cutTimeRange_start > 0)
        conversion.failedFirstParts.insert(job.entry.get());
    const int32_t closed = apiMediaConvertClose(job.handle);
    if (closed <= 0)
        qDebug("apiMediaConvertClose:%d", closed);

    // Shared state is cleared only while it still belongs to this job.
    if (conversion._hVC == job.handle) {
        conversion._hVC = nullptr;
        stopTimer(conversion._exportTimer);
        conversion._currentConvertPath.clear();
    }
    if (!ownBatch) {
        if (job.part >= 0)
            deletePartFiles(*job.entry);
        return;
    }
    if (CustomTableCellView* cell = rowViewForEntry(job.entry))
        cell->setexportProgressHidden(true);

    if (job.part == 0)
        exportFileFanxuan(job.entry->path, job.row, 1, job.finishBlock);
    else if (job.part == 1)
        cutOutJoin(job.entry, job.row, job.batch, job.finishBlock);
    else
        exportNextFile(job.row, job.finishBlock);
}

void ViewController::exportNextFile(qint64 row, std::function<void()> finishBlock)
{
    const SimpleDataPtr next = entryAtIndex(row + 1);
    if (!next) {
        finishBlock();
        return;
    }
    if (next->isTrimFanxuan)
        exportFileFanxuan(next->path, row + 1, 0, std::move(finishBlock));
    else
        exportFile(next->path, row + 1, std::move(finishBlock));
}

void ViewController::finishBatch()
{
    conversion._convertstart = false;
    convertStartBtnEnable(true);
    stopTimer(conversion._exportTimer);
    const bool merge = bottomBar._mergeAllVideosBtn && bottomBar._mergeAllVideosBtn->selected();
    if (merge && fileList._fileArray.size() >= 2) {
        convertJoinVideo([this] {
            qDebug("合并完成");
            setEnableViewChild(true);
        });
    } else {
        setEnableViewChild(true);
    }
}

void ViewController::failSetUp(const SimpleDataPtr& entry)
{
    conversion._hVC = nullptr;
    if (entry->isTrimFanxuan)
        deletePartFiles(*entry);
    conversion._convertstart = false;
    convertStartBtnEnable(true);
    setEnableViewChild(true);
    for (const SimpleDataPtr& listed : std::as_const(fileList._fileArray)) {
        if (CustomTableCellView* cell = rowViewForEntry(listed)) {
            cell->setexportProgressHidden(true);
            cell->setExportStatues(mainText(" "));
        }
    }
    conversion._currentConvertPath.clear();
    showStatus(entry, mainText("Fail"));
}

void ViewController::cancelBatch()
{
    if (conversion._exportTimer) {
        stopTimer(conversion._exportTimer);
        if (apiMediaConvertStop(conversion._hVC) < 0)
            return;  // the job runs on; the batch goes on when it ends
    }
    if (conversion._exportJoinTimer) {
        stopTimer(conversion._exportJoinTimer);
        if (apiMediaJoinStop(conversion.joinHVC) < 0)
            return;
    }
    conversion._convertstart = false;
    convertStartBtnEnable(true);
    setEnableViewChild(true);
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        if (CustomTableCellView* cell = rowViewForEntry(entry)) {
            cell->setexportProgressHidden(true);
            cell->setExportStatues(mainText(" "));
        }
    }
    deleteOwnedFile(conversion._currentConvertPath);
    conversion._currentConvertPath.clear();
}

void ViewController::showStatus(const SimpleDataPtr& entry, const QString& status)
{
    entry->exportStatues = status;
    if (CustomTableCellView* cell = rowViewForEntry(entry))
        cell->setExportStatues(status);
}

void ViewController::deleteOwnedFile(const QString& path)
{
    if (path.isEmpty() || !conversion.ownedFiles.contains(path) || !QFile::exists(path))
        return;
    if (QFile::remove(path)) {
        qDebug("删除文件成功");
        conversion.ownedFiles.remove(path);
    } else {
        qDebug("error:%s", qPrintable(path));
    }
}

void ViewController::deletePartFiles(const SimpleData& entry)
{
    deleteOwnedFile(entry.exportbeforPath);
    deleteOwnedFile(entry.exportbehandPath);
}

void ViewController::stopTimer(QPointer<QTimer>& timer)
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
    timer = nullptr;
}

void ViewController::stopJobsForClosing()
{
    // Stop what runs, wait for its background call, then remove what it wrote.
    if (conversion._hVC)
        apiMediaConvertStop(conversion._hVC);
    if (conversion.joinHVC)
        apiMediaJoinStop(conversion.joinHVC);
    QThreadPool::globalInstance()->waitForDone();
    stopTimer(conversion._exportTimer);
    stopTimer(conversion._exportJoinTimer);
    conversion._convertstart = false;
    if (conversion._hVC)
        apiMediaConvertClose(conversion._hVC);
    if (conversion.joinHVC)
        apiMediaJoinClose(conversion.joinHVC);
    conversion._hVC = nullptr;
    conversion.joinHVC = nullptr;
    deleteOwnedFile(conversion._currentConvertPath);
    deleteOwnedFile(conversion.mergeOutputPath);
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray))
        deletePartFiles(*entry);
    conversion._currentConvertPath.clear();
    conversion.mergeOutputPath.clear();
}
