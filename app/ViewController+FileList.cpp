// The file list: the table and its rows, selection, deletion, play and
// edit, and the one writer of the edits the windows hand back. Adding files
// is in ViewController+AddFiles.cpp.
//
// Rows are reached through their entries (rowViewForEntry): a row shows one
// entry for its whole life, so nothing meant for one file can reach
// another's row, and a file without a row is simply not shown.
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "app/ContentSize.h"
#include "model/EditResult.h"
#include "app/FileTableView.h"
#include "controls/ImageView.h"
#include "controls/ZQButton.h"
#include "foundation/Geometry.h"
#include "model/TargetPlan.h"

#include <QScrollArea>

void ViewController::inittableview()
{
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    QPalette palette = scroll->viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    scroll->viewport()->setPalette(palette);
    scroll->viewport()->setAutoFillBackground(true);
    setUpFrame(scroll, listAreaFrame());

    auto* table = new FileTableView;
    table->setObjectName(QStringLiteral("thumbImage"));
    scroll->setWidget(table);
    connect(table, &FileTableView::rowPressed, this, &ViewController::tableViewSelectionDidChange);

    fileList._tableScrollview = scroll;
    fileList._tableview = table;
}

void ViewController::updateEmptyListLook()
{
    const bool empty = fileList._fileArray.isEmpty();
    if (frame.notFileBackView)
        frame.notFileBackView->setVisible(empty);
    if (fileList._tableScrollview)
        fileList._tableScrollview->setVisible(!empty);
}

void ViewController::stepValue()
{
    fileList._fileNameArray.clear();
    fileList._fileArray.clear();
    reloadFileTable();
}

SimpleDataPtr ViewController::entryAtIndex(qint64 index) const
{
    const FileList& files = fileList._fileArray;
    return index >= 0 && index < files.size() ? files.at(index) : nullptr;
}

CustomTableCellView* ViewController::rowViewForEntry(const SimpleDataPtr& entry) const
{
    return fileList._tableview ? fileList._tableview->rowViewForEntry(entry.get()) : nullptr;
}

void ViewController::reloadFileTable()
{
    FileTableView* table = fileList._tableview;
    if (!table)
        return;
    QList<CustomTableCellView*> rows;
    for (qint64 row = 0; row < numberOfRowsInTableView(); ++row)
        rows << tableView_viewForRow(row);
    table->setRows(rows);
}

CustomTableCellView* ViewController::tableView_viewForRow(qint64 row)
{
    const SimpleDataPtr entry = entryAtIndex(row);
    if (!entry)
        return nullptr;
    CustomTableCellView* view = rowViewForEntry(entry);
    if (!view) {
        const qreal width = std::max<qreal>(window()->width(), contentSize().W);
        view = new CustomTableCellView(QRectF(0, 0, width, fileList._tableview->rowHeight()), fileList._tableview);
        view->setObjectName(QStringLiteral("CustomTableCellView"));
        view->setEntry(entry);
    }
    view->thumbImageView->setImage(entry->thumbImage);
    view->setRow(row);
    view->setDelegate(this);
    fillRow(view, *entry);
    const qint64 selected = fileList._selectTableViewCellRow;
    if (row == selected) {
        view->selectedCell(true);
        qCDebug(lcApp, "selectedCellRow:%ld", long(row));
        applyToolBarForRow(row);
    } else if (selected >= 0 && selected < numberOfRowsInTableView()) {
        view->selectedCell(false);
    }
    return view;
}

void ViewController::applyToolBarForRow(qint64 row)
{
    // Nothing is clickable while a batch runs, whichever row is chosen.
    const SimpleDataPtr entry = entryAtIndex(row);
    if (!entry || batchRuns())
        return;
    setToolBarItemEnabeldForType(entry->sourceData.exist != 0);
}

void ViewController::tableViewSelectionDidChange(qint64 row)
{
    if (row < 0 || row >= numberOfRowsInTableView())
        row = 0;
    selectRow(row);
}

void ViewController::selectRow(qint64 row)
{
    if (CustomTableCellView* chosen = rowViewForEntry(entryAtIndex(row)))
        chosen->selectedCell(true);
    qint64& selected = fileList._selectTableViewCellRow;
    if (row != selected) {
        if (CustomTableCellView* before = rowViewForEntry(entryAtIndex(selected)))
            before->selectedCell(false);
        qCDebug(lcApp, "cellRow:%ld", long(row));
        applyToolBarForRow(row);
    }
    selected = row;
}

void ViewController::scrollRowToVisible(qint64 row)
{
    QScrollArea* scroll = fileList._tableScrollview;
    FileTableView* table = fileList._tableview;
    if (!scroll || !table || row < 0 || row >= table->numberOfRows())
        return;
    // The row and the room below it that the picker's tab covers.
    const QRect rect = table->rectOfRow(row).adjusted(0, 0, 0, table->bottomInset());
    scroll->ensureVisible(0, rect.y() + rect.height() / 2, 0, rect.height() / 2);
}

void ViewController::keepRowsClearOfTheTab()
{
    QWidget* list = fileList._tableScrollview;
    QWidget* tab = picker->state()._showFunctionBtn;
    if (!list || !fileList._tableview || !tab)
        return;
    const int listBottom = list->mapTo(this, QPoint(0, list->height())).y();
    const int tabTop = tab->mapTo(this, QPoint(0, 0)).y();
    fileList._tableview->setBottomInset(listBottom - tabTop);
}

void ViewController::setRowsEnabled(bool enable)
{
    if (!fileList._tableview)
        return;
    for (CustomTableCellView* row : fileList._tableview->rows()) {
        row->setEnabled(enable);
        row->playBtn->setEnabled(enable);
        row->deletedFilesBtn->setHidden(!enable);
    }
}

void ViewController::actionDeletedFile(CustomTableCellView* row)
{
    if (row)
        deleteEntry(row->entry());
}

void ViewController::deleteEntry(const SimpleDataPtr& entry)
{
    if (batchRuns())
        return;
    FileList& files = fileList._fileArray;
    const qint64 index = files.indexOf(entry);
    if (index < 0)
        return;
    qint64& selected = fileList._selectTableViewCellRow;
    const qint64 last = files.size() - 1;
    if (selected > index)
        --selected;
    else if (selected == index && index == last)
        selected = std::max<qint64>(last - 1, 0);

    fileList._fileNameArray.remove(entry->path);
    files.removeAt(index);

    updateEmptyListLook();
    if (files.isEmpty()) {
        frame._toolBarView->setClickableArray({0});
        bottomBar->setConvertEnabled(false);
    }
    reloadFileTable();
}

void ViewController::actionPlayFile(CustomTableCellView* row)
{
    if (row)
        playEntry(row->entry());
}

void ViewController::playEntry(const SimpleDataPtr& entry)
{
    if (!entry || fileList._isPlayVideo)
        return;
    qCDebug(lcApp, "playPath:%s", qPrintable(entry->path));
    fileList._isPlayVideo = true;
    showPlayerWindow(entry);
}

void ViewController::playerWindowClosed() { fileList._isPlayVideo = false; }

void ViewController::actionEditFile(CustomTableCellView* row, qint64 toolType)
{
    if (row)
        editEntry(row->entry(), toolType);
}

void ViewController::editSelectedRow(qint64 toolType)
{
    editEntry(entryAtIndex(fileList._selectTableViewCellRow), toolType);
}

void ViewController::editEntry(const SimpleDataPtr& entry, qint64 toolType)
{
    if (!entry || fileList._editting)
        return;
    fileList._editting = true;
    showEditWindow(entry, toolType);
}

void ViewController::editWindowClosed() { fileList._editting = false; }

void ViewController::fillRow(CustomTableCellView* row, const SimpleData& entry) const
{
    // The conversion's own plan, from the settings it will read.
    row->setCustomCellData(entry, targetPlan(entry));
}

std::function<void(const EditResult&)> ViewController::entryEditsWriter()
{
    const QPointer<ViewController> self(this);
    return [self](const EditResult& result) {
        if (self)
            self->storeEntryEdits(result);
    };
}

void ViewController::storeEntryEdits(const EditResult& result)
{
    const SimpleDataPtr& entry = result.entry;
    // One taken off the list while a window showed it takes nothing, and
    // gives nothing to the others.
    if (!entry || !fileList._fileArray.contains(entry))
        return;
    // A copy: the entry gets watermark and subtitle settings of its own.
    entry->edits = result.edits;
    if (CustomTableCellView* row = rowViewForEntry(entry))
        fillRow(row, *entry);

    if (result.applyToAll == EditResult::kApplyToAllVideos) {
        for (const SimpleDataPtr& other : std::as_const(fileList._fileArray))
            other->edits.takeEffectSettings(result.edits);
    }
}
