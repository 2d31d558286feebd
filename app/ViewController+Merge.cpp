// The merge as the main window shows it: a progress sheet while the queue
// joins the batch's finished outputs (jobs/ConversionQueue+Merge.cpp), and
// an alert when the join fails, with the queue's words for why: outputs
// that differ (in frame rate, size, codecs or sound) cannot be joined by
// copying; without a word the user would look for a merged file.
#include "app/ViewController.h"

#include "foundation/MainStrings.h"

void ViewController::showMergeSheet()
{
    auto* sheet = new ConvertJoinProgressVC(window());
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    if (conversion._convertJoinProgress)
        conversion._convertJoinProgress->deleteLater();
    conversion._convertJoinProgress = sheet;
    sheet->present();
    sheet->setJoinDelegate(this);
}

void ViewController::showMergeEnded(ConversionQueue::MergeEnd end, const QString& why)
{
    closeMergeSheet();
    // The user who cancelled needs no word; a merge that fails says why.
    if (end == ConversionQueue::MergeEnd::Failed)
        showAlertMessage(mainText("Merge_Failed"), why);
}

void ViewController::closeMergeSheet()
{
    if (conversion._convertJoinProgress)
        conversion._convertJoinProgress->closeWindow();
}

float ViewController::changeProgress() { return conversion.queue->mergeProgress(); }

int32_t ViewController::cancelConvertJoin() { return conversion.queue->cancelMerge(); }
