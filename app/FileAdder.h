#pragma once
// The adding of files to the list: the open panel, drops on the drop area
// over the list, the accepted extensions, each file probed off the
// interface thread (FileAdding) and handed to the window in the order the
// files were given, and the alert that names what was refused. It owns its
// state and the drop area, and asks the window through FileAdderHost.
#include "controls/WQDragDropView.h"
#include "model/SimpleData.h"

#include <QObject>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <functional>

class FileAdding;
class QTimer;
namespace probe {
struct ProbedFile;
}

// What adding files asks of the main window.
class FileAdderHost {
public:
    // A batch runs: the list cannot change.
    virtual bool batchRuns() const = 0;
    // The path is known to the list (listed, or refused once it was probed).
    virtual bool isListed(const QString& path) const = 0;
    // A file that opened: known to the list from here on, also when it is refused.
    virtual void fileOpened(const QString& path) = 0;
    // A file that can be converted: its target seeded, listed, its row shown.
    virtual void appendEntry(const SimpleDataPtr& entry) = 0;
    // Nothing more is coming: the list's look; the last row chosen when the
    // open panel (`panelRoad`) or a drop (`dropRoad`) added.
    virtual void addingEnded(bool panelRoad, bool dropRoad) = 0;
    // The convert button's title and look (Convert ALL or Convert Cancle).
    virtual void convertStartBtnEnable(bool enable) = 0;
    // A file came in: the convert button takes its normal look.
    virtual void showConvertReady() = 0;
    // Starts a batch or cancels the running one.
    virtual void convertStartButtonAction() = 0;
    // A one-button sheet on the window; a null message shows "AlertMessageText".
    virtual void showAlertMessage(const QString& message, const QString& informative) = 0;

protected:
    ~FileAdderHost() = default;
};

class FileAdder : public QObject, public WQDragDropViewDelegate {
    Q_OBJECT
public:
    // Sheets and the busy pointer go on `view` (the main view).
    FileAdder(QWidget* view, FileAdderHost& host, QObject* parent);
    // Writes the bookmarks of an add cut short by the window closing.
    ~FileAdder() override;

    // How a file is probed, on the queue's pool (tests hold a file back).
    using Probe = std::function<probe::ProbedFile(const QString& path)>;
    void setProbe(Probe probe) { adding.probe = std::move(probe); }

    // Fills the accepted extensions.
    void initFileFilter();
    const QStringList& fileFilter() const { return FileFilter; }
    // The drop area over the list at `frame` (y-up) on the view; it lets
    // clicks through to the list.
    WQDragDropView* makeDropArea(const QRectF& frame);

    // Opens the open panel and adds what the user chose.
    void actionAddFile();
    // Probes each path off the interface thread and appends the files that
    // can be converted, in the order given, as their probes come back. Once
    // nothing more is coming, one alert names the refused file types and
    // the files that cannot be read. Refused while a batch runs.
    void addFile(const QStringList& paths);
    // Files dropped on the list.
    void dragDropView(WQDragDropView* view, const QStringList& filenames) override;
    // Files are on their way into the list.
    bool isAddingFiles() const;
    // The convert button: while files are coming in, the batch waits for the
    // last of them (a second press takes the wait back); otherwise
    // convertStartButtonAction.
    void convertPressed();

private:
    // One probed file at its turn: listed, or remembered for the alert.
    void fileArrived(const QString& path, const probe::ProbedFile& probed);
    // Nothing more is coming: the alert, the road's last steps, a waiting batch.
    void addingDrained();
    void showRefusedFilesAlert();
    // The files of the add refused for their AC-3 sound, named in one alert.
    void showAc3Alert();

    QWidget* view_;
    FileAdderHost& host;

    struct AddingState {
        FileAdding* queue = nullptr;  // probes on its own pool, hands back in order
        QSet<QString> coming;         // paths on their way in; a second add skips them
        QStringList refusedTypes;     // extensions, or names of files without one
        QStringList unreadable;       // names of files that cannot be read
        QStringList ac3;              // names of files refused for their AC-3 sound
        QStringList notText;          // names that are not UTF-8, as they are shown
        bool panelRoad = false;       // the open panel added: the convert button is enabled at the end
        bool dropRoad = false;        // a drop added: every tool is offered at the end
        bool startWhenAdded = false;  // convert was pressed meanwhile
        QTimer* busyCursorDelay = nullptr;
        Probe probe;
    };
    AddingState adding;
    QStringList FileFilter;  // the accepted extensions, lower case
};
