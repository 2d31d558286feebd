// The file list: the table and its rows, selection, deletion, and the row
// reports that open the player and edit windows (app/EntryWindows). Adding
// files is in ViewController+AddFiles.cpp.
//
// The list itself is model/FileListModel; its rows (FileTableView) draw
// from it, and only the rows on screen have a view: a row is reached
// through its entry, and what is meant for a file goes into the model.
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "app/FileTableView.h"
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
    // The empty-list picture shows instead of the list while it is empty.
    table->setEmptyListView(frame.notFileBackView);

    fileList._tableScrollview = scroll;
    fileList._tableview = table;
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
    // Every row shows its entry again, its target by the settings as they
    // are now and its entry's own status, as it is made afresh.
    files->refreshAll();
    tools->applyToolBarForRow(files->selectedRow());
}

void ViewController::tableViewSelectionDidChange(qint64 row)
{
    if (row < 0 || row >= numberOfRowsInTableView())
        row = 0;
    selectRow(row);
}

void ViewController::selectRow(qint64 row)
{
    if (row != files->selectedRow()) {
        qCDebug(lcApp, "cellRow:%ld", long(row));
        tools->applyToolBarForRow(row);
    }
    // The rows on screen take their look from the model.
    files->setSelectedRow(row);
}

void ViewController::actionDeletedFile(CustomTableCellView* row)
{
    // A copy: the row lets go of its entry once the entry is off the list.
    if (const SimpleDataPtr entry = row ? row->entry() : nullptr)
        deleteEntry(entry);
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
