/*
 * Keeps the current join-progress sheet behind a QPointer and serves as its delegate, passing
 * progress polls and Cancel to the ConversionQueue. A failed end emits mergeFailed.
 */
#include "app/MergeSheet.h"

#include <QWidget>

MergeSheet::MergeSheet(ConversionQueue& queue, QWidget* host) : QObject(host), queue_(queue), host_(host) {}

void MergeSheet::showMergeSheet()
{
    auto* sheet = new ConvertJoinProgressVC(host_->window());
    // Closing only hides the sheet; the next showMergeSheet deletes it.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    if (_convertJoinProgress)
        _convertJoinProgress->deleteLater();
    _convertJoinProgress = sheet;
    sheet->present();
    sheet->setJoinDelegate(this);
}

void MergeSheet::showMergeEnded(ConversionQueue::MergeEnd end, const QString& why)
{
    closeMergeSheet();
    // The user who cancelled needs no word; a merge that fails says why.
    if (end == ConversionQueue::MergeEnd::Failed)
        emit mergeFailed(why);
}

void MergeSheet::closeMergeSheet()
{
    if (_convertJoinProgress)
        _convertJoinProgress->closeWindow();
}

float MergeSheet::changeProgress() { return queue_.mergeProgress(); }

int32_t MergeSheet::cancelConvertJoin() { return queue_.cancelMerge(); }
