#pragma once
// What tests reach inside the main window and the edit window that a user
// cannot name: the one place in tests that reads the windows' own member
// structs (the main window's frame, file list and conversion; the edit
// window's frame). A test that needs one of these asks here, so that what
// it leans on shows in one list.
//
// The list's rows are read as they are shown: the row views the table has
// not hidden (a view waiting to be handed on is hidden and holds no entry).
#include "app/CustomTableCellView.h"
#include "app/FileTableView.h"
#include "app/MergeSheet.h"
#include "app/ViewController.h"
#include "editor/EditVideoWindowController.h"

#include <QList>
#include <QRect>

class QScrollArea;

namespace insides {

// ---- The main window ----

// The list's table, the scroll area it lies in, and the drop area over it.
inline FileTableView* fileTable(const ViewController* view) { return view->fileList._tableview; }
inline QScrollArea* listScrollArea(const ViewController* view) { return view->fileList._tableScrollview; }
inline WQDragDropView* dropArea(const ViewController* view) { return view->fileList._dragDropView; }
// The tool bar of the six tools, and what shows instead of the list while it is empty.
inline ZQToolBarView* toolBar(const ViewController* view) { return view->frame._toolBarView; }
inline QWidget* emptyListView(const ViewController* view) { return view->frame.notFileBackView; }
// The batch's queue (its running job and merge, which tests wait for) and
// the merge's sheet.
inline const ConversionQueue::State& queueState(const ViewController* view) { return view->conversion.queue->state(); }
inline MergeSheet* mergeSheet(const ViewController* view) { return view->conversion.merge; }
// The row the tool bar follows once a batch is over.
inline qint64& currentConvertRow(ViewController* view) { return view->conversion._currentConvertRow; }

// The row views the list shows now, in no particular order.
inline QList<CustomTableCellView*> shownRows(const ViewController* view)
{
    FileTableView* table = fileTable(view);
    QList<CustomTableCellView*> shown;
    for (CustomTableCellView* row : table->findChildren<CustomTableCellView*>(Qt::FindDirectChildrenOnly))
        if (row->isVisibleTo(table))
            shown << row;
    return shown;
}
// The shown row view of `entry`, or null when none shows it (its row is
// off screen, or it is not listed).
inline CustomTableCellView* shownRow(const ViewController* view, const SimpleDataPtr& entry)
{
    for (CustomTableCellView* row : shownRows(view))
        if (row->entry() == entry)
            return row;
    return nullptr;
}
// The shown row view that stands for row `index`, or null.
inline CustomTableCellView* shownRowAt(const ViewController* view, qint64 index)
{
    for (CustomTableCellView* row : shownRows(view))
        if (row->row() == index)
            return row;
    return nullptr;
}
// Where row `index` belongs in the table: rows as high as a row view,
// stacked from the top, as wide as the table.
inline QRect placeOfRow(const ViewController* view, qint64 index)
{
    const int height = CustomTableCellView::kRowHeight;
    return QRect(0, int(index) * height, fileTable(view)->width(), height);
}

// ---- The edit window ----

// Its Done and Cancel buttons, the previous, play and next buttons under the
// preview, and the views the preview and the tool panels lie in.
inline WQButton* doneButton(const EditVideoWindowController* edit) { return edit->frame.completedBtn; }
inline WQButton* cancelButton(const EditVideoWindowController* edit) { return edit->frame.cancelBtn; }
inline QAbstractButton* previousFileButton(const EditVideoWindowController* edit) { return edit->frame.upFileBtn; }
inline QAbstractButton* playPauseButton(const EditVideoWindowController* edit) { return edit->frame.playPauseBtn; }
inline QAbstractButton* nextFileButton(const EditVideoWindowController* edit) { return edit->frame.downFileBtn; }
inline QWidget* playerView(const EditVideoWindowController* edit) { return edit->frame.playerView; }
inline ImageView* rightContentView(const EditVideoWindowController* edit) { return edit->frame.rightContentView; }
inline ImageView* rightTopView(const EditVideoWindowController* edit) { return edit->frame.rightTopView; }
// The picture size the window works with (turned by the user's rotation).
inline QSizeF videoSize(const EditVideoWindowController* edit) { return edit->frame.videoSize; }

}  // namespace insides
