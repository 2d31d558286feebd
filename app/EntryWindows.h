#pragma once
// The windows the main window opens on one listed entry: the edit window
// (not modal, at most one) and the player window (modal, at most one), and
// the one writer of the edits they hand back into the list.
#include "model/FileListModel.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
struct EditResult;

class EntryWindows : public QObject {
    Q_OBJECT
public:
    // `mainView` is the view the edit window hides and shows again.
    EntryWindows(FileListModel& files, QWidget* mainView, QObject* parent);

    // Opens the player window on `entry`, unless one is open.
    void playEntry(const SimpleDataPtr& entry);
    // Opens the edit window on `entry` with `toolType` first, unless one is open.
    void editEntry(const SimpleDataPtr& entry, qint64 toolType);

    // The player window on `entry` (it comes with its own window code).
    void showPlayerWindow(const SimpleDataPtr& entry);
    // The player window closed.
    void playerWindowClosed() { _isPlayVideo = false; }
    // The edit window on `entry` with tool `toolType` first.
    void showEditWindow(const SimpleDataPtr& entry, qint64 toolType);
    // The edit window closed (its close callback).
    void editWindowClosed() { _editting = false; }
    // The main view is going away: an open edit window, which refers to the
    // list, closes first.
    void closeEditWindowForGoing();

    // The one writer of a file's edits that a window hands back (the edit
    // window's Done and steps, the player window's subtitle): into the entry
    // itself, while it is listed, whose row then shows the new size
    // estimate; with Done's "Apply To All Videos", the picture settings,
    // volume and effects go to every file too.
    void storeEntryEdits(const EditResult& result);
    // storeEntryEdits as the windows' callback: it does nothing once this
    // object is gone.
    std::function<void(const EditResult&)> entryEditsWriter();

    bool _editting = false;         // an edit window is open
    QPointer<QWidget> _editWindow;  // the open edit window (it deletes itself on closing)
    bool _isPlayVideo = false;      // the player window is open

private:
    FileListModel& files_;
    QWidget* mainView_;
};
