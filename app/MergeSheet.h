#pragma once
// The merge as the main window shows it: a progress sheet while the queue
// joins the batch's finished outputs (jobs/ConversionQueue+Merge.cpp), kept
// until the next merge replaces it. The sheet polls its percentage and its
// Cancel from here; a failed join is reported for the window to explain.
#include "app/ConvertJoinProgressVC.h"
#include "jobs/ConversionQueue.h"

#include <QObject>
#include <QPointer>

class QWidget;

class MergeSheet : public QObject, public ConvertJoinProgressDelegate {
    Q_OBJECT
public:
    // Sheets go on `host`'s window; polls and Cancel go to `queue`.
    MergeSheet(ConversionQueue& queue, QWidget* host);

    // Puts up a new sheet (the last one goes).
    void showMergeSheet();
    // Takes the sheet down; a failed merge is reported with the queue's words why.
    void showMergeEnded(ConversionQueue::MergeEnd end, const QString& why);
    // Dismisses the sheet, when one is up. A sheet left up after its merge
    // refuses the application's quit (it closes on no user's request).
    void closeMergeSheet();

    // The sheet's polls and its Cancel, handed to the queue.
    float changeProgress() override;
    int32_t cancelConvertJoin() override;

    // The last sheet shown, or null.
    ConvertJoinProgressVC* sheet() const { return _convertJoinProgress; }

signals:
    // The join failed; `why` in the queue's words (outputs that differ in
    // frame rate, size, codecs or sound cannot be joined by copying).
    void mergeFailed(const QString& why);

private:
    ConversionQueue& queue_;
    QWidget* host_;
    QPointer<ConvertJoinProgressVC> _convertJoinProgress;
};
