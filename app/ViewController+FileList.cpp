// The file list: the table and its rows, selection, deletion, and the row
// reports that open the player and edit windows (app/EntryWindows). Adding
// files is in ViewController+AddFiles.cpp.
//
// The list itself is model/FileListModel; its rows (FileTableView) draw
// from it. A row shows one entry for its whole life, so nothing meant for
// one file can reach another's row.
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "app/FileTableView.h"
#include "controls/ZQButton.h"
#include "foundation/Geometry.h"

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
    table->setModel(files, this);

    fileList._tableScrollview = scroll;
    fileList._tableview = table;
}

void ViewController::updateEmptyListLook()
{
    const bool empty = files->isEmpty();
    if (frame.notFileBackView)
        frame.notFileBackView->setVisible(empty);
    if (fileList._tableScrollview)
        fileList._tableScrollview->setVisible(!empty);
}

void ViewController::stepValue()
{
    files->clear();
    reloadFileTable();
}

void ViewController::reloadFileTable()
{
    if (!fileList._tableview)
        return;
    // Every row shows its entry's own status again, as it is made afresh.
    files->refreshAll();
    fileList._tableview->reload();
    applyToolBarForRow(files->selectedRow());
}

CustomTableCellView* ViewController::tableView_viewForRow(qint64 row)
{
    CustomTableCellView* view = fileList._tableview ? fileList._tableview->viewForRow(row) : nullptr;
    if (view && row == files->selectedRow()) {
        qCDebug(lcApp, "selectedCellRow:%ld", long(row));
        applyToolBarForRow(row);
    }
    return view;
}

void ViewController::applyToolBarForRow(qint64 row)
{
    // Nothing is clickable while a batch runs, whichever row is chosen.
    const SimpleDataPtr entry = files->entryAt(row);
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
    FileTableView* table = fileList._tableview;
    if (CustomTableCellView* chosen = table ? table->rowViewForEntry(files->entryAt(row)) : nullptr)
        chosen->selectedCell(true);
    const qint64 selected = files->selectedRow();
    if (row != selected) {
        if (CustomTableCellView* before = table ? table->rowViewForEntry(files->entryAt(selected)) : nullptr)
            before->selectedCell(false);
        qCDebug(lcApp, "cellRow:%ld", long(row));
        applyToolBarForRow(row);
    }
    files->setSelectedRow(row);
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
    const qint64 index = files->indexOf(entry);
    if (index < 0)
        return;
    const qint64 selected = files->selectedRow();
    const qint64 last = files->size() - 1;
    if (selected > index)
        files->setSelectedRow(selected - 1);
    else if (selected == index && index == last)
        files->setSelectedRow(std::max<qint64>(last - 1, 0));

    files->remove(entry);  // its path too

    updateEmptyListLook();
    if (files->isEmpty()) {
        frame._toolBarView->setClickableArray({0});
        bottomBar->setConvertEnabled(false);
    }
    reloadFileTable();
}

void ViewController::actionPlayFile(CustomTableCellView* row)
{
    if (row)
        windows->playEntry(row->entry());
}

void ViewController::actionEditFile(CustomTableCellView* row, qint64 toolType)
{
    if (row)
        windows->editEntry(row->entry(), toolType);
}

void ViewController::editSelectedRow(qint64 toolType)
{
    windows->editEntry(files->entryAt(files->selectedRow()), toolType);
}
