// The file list: adding, probing, rows, selection, deletion, play and edit.
#include "app/ViewController.h"

void ViewController::inittableview() {}

void ViewController::updateEmptyListLook()
{
    const bool empty = fileList._fileArray.isEmpty();
    if (frame.notFileBackView)
        frame.notFileBackView->setVisible(empty);
    if (fileList._tableScrollview)
        fileList._tableScrollview->setVisible(!empty);
}

void ViewController::stepValue() { fileList._fileArray.clear(); }

void ViewController::actionAddFile() {}

void ViewController::editSelectedRow(qint64) {}

void ViewController::setRowsEnabled(bool) {}

void ViewController::reloadFileTable() {}
