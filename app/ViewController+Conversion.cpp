// The batch conversion as the main window shows it. The convert button
// starts the batch (jobs/ConversionQueue) over the listed files, or cancels
// it; the queue's reports go into the list's model as the rows' statuses
// and progress, and become the convert button's title, the controls
// disabled while it runs and the alerts.
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "app/CustomTableCellView.h"
#include "app/FileTableView.h"
#include "app/MergeSheet.h"
#include "app/QEBookmark.h"
#include "controls/MergeButton.h"
#include "foundation/MainStrings.h"
#include "jobs/OutputNames.h"

#include <QComboBox>
#include <QFileInfo>

void ViewController::connectConversionQueue()
{
    ConversionQueue* queue = conversion.queue;
    connect(queue, &ConversionQueue::started, this, &ViewController::showBatchStarted);
    connect(queue, &ConversionQueue::entryReached, this,
            [this](const SimpleDataPtr& entry) { conversion._currentConvertRow = files->indexOf(entry); });
    connect(queue, &ConversionQueue::entryStarted, this, &ViewController::showEntryStarted);
    connect(queue, &ConversionQueue::statusChanged, files, &FileListModel::showStatus);
    connect(queue, &ConversionQueue::joinStarted, files, &FileListModel::showJoining);
    connect(queue, &ConversionQueue::progressChanged, files, &FileListModel::setProgress);
    connect(queue, &ConversionQueue::progressEnded, files,
            [this](const SimpleDataPtr& entry) { files->setProgressShown(entry, false); });
    connect(queue, &ConversionQueue::inputVanished, this, &ViewController::showInputVanished);
    connect(queue, &ConversionQueue::stopped, this, [this] {
        showBatchOver();
        files->clearStatuses();
    });
    connect(queue, &ConversionQueue::filesConverted, this, [this] { convertStartBtnEnable(true); });
    MergeSheet* merge = conversion.merge;
    connect(queue, &ConversionQueue::mergeStarted, merge, &MergeSheet::showMergeSheet);
    connect(queue, &ConversionQueue::mergeEnded, merge, &MergeSheet::showMergeEnded);
    connect(merge, &MergeSheet::mergeFailed, this,
            [this](const QString& why) { showAlertMessage(mainText("Merge_Failed"), why); });
    connect(queue, &ConversionQueue::finished, this, [this] { setEnableViewChild(true); });
}

void ViewController::convertStartButtonAction()
{
    if (files->isEmpty()) {
        qCDebug(lcApp, "没有添加文件");
        return;
    }
    if (batchRuns()) {
        actionconvertStartBtn();
        return;
    }
    selectRow(0);
    conversion._currentConvertRow = 0;
    actionconvertStartBtn();
}

void ViewController::actionconvertStartBtn()
{
    if (batchRuns()) {
        conversion.queue->cancel();
        return;
    }
    const QString& output = bottomBar->outputPath();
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
    if (files->isEmpty()) {
        qCDebug(lcApp, "没有添加文件");
        return;
    }
    // Every job would fail at once in a folder that takes no new file: say which, start nothing.
    if (!conversion::folderAcceptsNewFiles(output)) {
        showAlertMessage(mainText("Output_Not_Writable"), output);
        return;
    }
    alertMissingEditFiles();  // their jobs fail; the others convert
    const bool merge = bottomBar->mergeChosen();
    conversion.queue->start({files->entries(), output, merge});
}

void ViewController::showBatchStarted()
{
    convertStartBtnEnable(false);
    setEnableViewChild(false);
}

void ViewController::showEntryStarted(const SimpleDataPtr& entry)
{
    const qint64 row = files->indexOf(entry);
    files->setProgressShown(entry, true);
    selectRow(row);
    if (fileList._tableview)
        fileList._tableview->scrollRowToVisible(row);
}

void ViewController::showBatchOver()
{
    convertStartBtnEnable(true);
    setEnableViewChild(true);
}

void ViewController::showInputVanished(const SimpleDataPtr& entry, const QString& path)
{
    showFileNotExistAlert(path);
    showBatchOver();
    deleteEntry(entry);
    // After the list is shown again, which fills its rows from their entries.
    files->clearStatuses();
}

void ViewController::stopJobsForClosing()
{
    conversion.queue->stopForClosing();
    // A merge stopped so tells nothing: its sheet goes with it.
    conversion.merge->closeMergeSheet();
}
