// The merge: after the last file, the outputs of every file the batch
// converted are joined, in list order and without re-encoding, into one
// time-stamped file behind a progress sheet. Only files whose conversion
// finished take part; they are deleted only once the merged file exists,
// and a merge that fails or is cancelled leaves no partial file behind.
#include "app/ViewController.h"

#include "controls/HelpClass.h"
#include "foundation/MainStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

namespace {
QString mergedOutputPath(const QString& folder, const QString& extension)
{
    QString path = QStringLiteral("%1/%2.%3").arg(folder, HelpClass::createFilename(), extension);
    for (qint64 n = 2; QFile::exists(path); ++n)
        path = QStringLiteral("%1/%2(%3).%4").arg(folder, HelpClass::createFilename()).arg(n).arg(extension);
    return path;
}
}  // namespace

void ViewController::convertJoinVideo(std::function<void()> completion)
{
    QMetaObject::invokeMethod(
        this, [this, completion] { mergeOutputs(completion); }, Qt::QueuedConnection);
}

void ViewController::mergeOutputs(std::function<void()> completion)
{
    const QString finished = mainText("Finished");
    QList<SimpleDataPtr> clips;
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        if (entry->exportStatues == finished && QFile::exists(entry->exportPath))
            clips << entry;
    }
    // Fewer than two finished outputs leave nothing to merge: each output stays as it is.
    if (clips.size() < 2) {
        completion();
        return;
    }
    QString extension = targetSettings._extNameSelectTitle;
    if (!TargetSettings::isGiven(extension))
        extension = QFileInfo(clips.first()->exportPath).suffix();
    const QString path = mergedOutputPath(bottomBar._outputPath, extension);

    conversion.joinHVC = nullptr;
    conversion.mergeCancelled = false;
    const MediaJoinHandle join = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(join, QFile::encodeName(path).constData());
    conversion.mergeOutputPath = path;
    conversion.ownedFiles.insert(path);

    QList<SimpleDataPtr> added;
    double width = 0, height = 0;
    for (const SimpleDataPtr& entry : std::as_const(clips)) {
        if (apiMediaJoinAddMediaClip(join, QFile::encodeName(entry->exportPath).constData(), 0, 0) == 0) {
            qDebug("添加失败");
            continue;
        }
        added << entry;
        if (entry->sourceData.exist != 0 && width == 0 && height == 0) {
            width = entry->targetData.width;
            height = entry->targetData.height;
        }
    }
    if (width != 0 || height != 0)
        apiMediaJoinSetVideoFrameSize(join, static_cast<int32_t>(width), static_cast<int32_t>(height));
    int32_t result = apiMediaJoinSetAudioCodec(join, "copy");
    if (result < 0)
        qDebug("errorcode:%d", result);
    result = apiMediaJoinSetVideoCodec(join, "copy");
    if (result < 0)
        qDebug("errorcode:%d", result);
    conversion._convertProgress = 0;
    stopTimer(conversion._exportJoinTimer);

    auto* sheet = new ConvertJoinProgressVC(window());
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    if (conversion._convertJoinProgress)
        conversion._convertJoinProgress->deleteLater();
    conversion._convertJoinProgress = sheet;
    sheet->present();
    sheet->setJoinDelegate(this);
    conversion.joinHVC = join;

    QThreadPool::globalInstance()->start([this, join, added, path, completion] {
        const int32_t started = apiMediaJoinStart(join);
        if (started < 0)
            qDebug("errorcode:%d", started);
        QMetaObject::invokeMethod(
            this,
            [=, this] {
                if (conversion._convertJoinProgress)
                    conversion._convertJoinProgress->closeWindow();
                apiMediaJoinClose(join);
                if (conversion.joinHVC == join)
                    conversion.joinHVC = nullptr;
                conversion.mergeOutputPath.clear();
                if (started >= 0 && !conversion.mergeCancelled && QFile::exists(path)) {
                    for (const SimpleDataPtr& entry : added) {
                        if (QFile::exists(entry->exportPath) && !QFile::remove(entry->exportPath))
                            qDebug("error:%s", qPrintable(entry->exportPath));
                    }
                } else {
                    deleteOwnedFile(path);
                }
                completion();
            },
            Qt::QueuedConnection);
    });
}

float ViewController::changeProgress()
{
    const double percent = apiMediaJoinGetProgress(conversion.joinHVC);
    conversion._convertProgress = static_cast<int32_t>(percent);
    return static_cast<float>(conversion._convertProgress);
}

int32_t ViewController::cancelConvertJoin()
{
    conversion.mergeCancelled = true;
    return apiMediaJoinStop(conversion.joinHVC);
}
