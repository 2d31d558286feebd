#pragma once
// The main window's tool bar and its commands: Add, and the edit tools that
// open the edit window on the selected row with that tool first. Which items
// can be clicked follows the selected row's file: all six for a file with
// video, Add and Trim for audio only, none while a batch runs.
#include "controls/ZQToolBarView.h"

#include <QObject>

class ConversionQueue;
class EntryWindows;
class FileAdder;
class FileListModel;

class ToolCommands : public QObject, public ZQToolBarViewDelegate {
    Q_OBJECT
public:
    ToolCommands(FileListModel& files, EntryWindows& windows, FileAdder& adding, const ConversionQueue& queue,
                 QObject* parent);

    // The tool bar, made on `parent` and reporting here.
    ZQToolBarView* makeBar(QWidget* parent);

    // Tool commands of the tool bar and the window's menus.
    void actionAddFile(QObject* sender);
    void actionTrim(QObject* sender);
    void actionRotate(QObject* sender);
    void actionCrop(QObject* sender);
    void actionEffect(QObject* sender);
    void actionWatermark(QObject* sender);
    void actionCaptions(QObject* sender);
    void actionLock(QObject* sender);
    void actionMedio(QObject* sender);
    void toolBarView(ZQToolBarView* toolBarView, qint64 clickedAtIndex) override;

    // Tool-bar clickability: all six tools for a file with video, Add and
    // Trim for audio only.
    void setToolBarItemEnabeldForType(bool hasVideo);
    // The tool bar for the file at `row`: by whether it has video; nothing
    // while a batch runs.
    void applyToolBarForRow(qint64 row);
    // Opens the edit window on the selected row with `toolType` first.
    void editSelectedRow(qint64 toolType);

private:
    // The edit window on the selected row with `toolType` first, when there is a row.
    void editWith(qint64 toolType);

    FileListModel& files_;
    EntryWindows& windows_;
    FileAdder& adding_;
    const ConversionQueue& queue_;
    ZQToolBarView* bar_ = nullptr;
};
