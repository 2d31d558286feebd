// The window's side of adding files (app/FileAdder): each file handed in is
// listed and its row shown, and once nothing more is coming the selection,
// the tools and the convert button follow.
#include "app/FileProbe.h"
#include "app/FileTableView.h"
#include "app/ViewController.h"

bool ViewController::isListed(const QString& path) const { return files->isKnown(path); }

void ViewController::fileOpened(const QString& path) { files->addKnownPath(path); }

void ViewController::appendEntry(const SimpleDataPtr& entry)
{
    // Its target follows the saved settings, read afresh for every file.
    targetSettings.refreshFromUserDefaults();
    // The list fills row by row: the table makes the entry's row.
    files->append(entry);
    if (files->size() - 1 == files->selectedRow())
        tools->applyToolBarForRow(files->selectedRow());
}

void ViewController::addingEnded(bool panelRoad, bool dropRoad)
{
    if ((panelRoad || dropRoad) && !files->isEmpty()) {
        selectRow(files->size() - 1);
        // All six first; the selected row then narrows them to what its file
        // can use when the rows are made.
        if (dropRoad)
            frame._toolBarView->setClickableArray({0, 1, 2, 3, 4, 5});
        // Every row was made as its file came in; only the tools follow the chosen one.
        tools->applyToolBarForRow(files->selectedRow());
        if (fileList._tableview)
            fileList._tableview->scrollRowToVisible(files->selectedRow());
    }
    // The window has no tool bar of its own besides ZQToolBarView, whose
    // items follow the selected row; what remains is the convert button.
    if (panelRoad)
        bottomBar->setConvertEnabled(true);
}
