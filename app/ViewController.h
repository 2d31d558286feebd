#pragma once
// The main window's content: tool bar, file list, target-format picker,
// bottom bar, and the conversion that runs the listed files. One class whose
// concerns live in one file each (ViewController+<Concern>.cpp in app/);
// each concern's state is grouped in its own member struct below. The
// target-format picker (PresetPickerPanel), the bottom bar (BottomBarPanel),
// the adding of files (FileAdder), the tool bar's commands (ToolCommands) and
// the merge's sheet (MergeSheet) are objects of their own; the window wires them.
#include "app/BottomBarPanel.h"
#include "app/CustomTableCellView.h"
#include "app/EntryWindows.h"
#include "app/FileAdder.h"
#include "app/PresetPickerPanel.h"
#include "app/ToolCommands.h"
#include "controls/WQDragDropView.h"
#include "controls/ZQToolBarView.h"
#include "jobs/ConversionQueue.h"
#include "model/FileListModel.h"
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include <QSet>
#include <functional>
#include <memory>
#include <QVariant>
#include <QWidget>

class FileTableView;
class MergeSheet;
class ImageView;
class PresetItemButton;
class QLabel;
class QTimer;
class QScrollArea;

class ViewController : public QWidget,
                       public CustomTableCellViewDelegate,
                       public BottomBarHost,
                       public FileAdderHost,
                       public PickerHost {
    Q_OBJECT
public:
    explicit ViewController(QWidget* parent = nullptr);
    ~ViewController() override;

    // ---- Frame and life cycle (ViewController.cpp) ----
    void loadView();
    void viewDidLoad();
    void viewWillAppear();
    void viewDidAppear();

    void setToolbarItems();
    // Lays the window out again after a resize or a full-screen change of `window`.
    void changesize(QWidget* window);
    // A window is about to close; only the main window's closing acts.
    void closewindow(QWidget* window);

    // The tool bar's commands and which of its items can be clicked.
    ToolCommands* tools = nullptr;  // made with the window, its child

    // Everything but the convert button inert while a batch runs.
    void setEnableViewChild(bool enable);

    struct Frame {
        ZQToolBarView* _toolBarView = nullptr;
        QLabel* viewBack = nullptr;          // window background picture
        QWidget* notFileBackView = nullptr;  // holds the empty-list picture and hints
        QLabel* notFileImageV = nullptr;
        QWidget* notFileView = nullptr;
        QWidget* notFileView2 = nullptr;
        QLabel* dragHintField = nullptr;
        QLabel* targetHintField = nullptr;
        QWidget* tool_subtitleView = nullptr;  // the subtitle tool entry, kept hidden
    };
    Frame frame;

    // ---- File list (ViewController+FileList.cpp, adding in ViewController+AddFiles.cpp) ----
    void inittableview();
    // The list and the known paths start empty.
    void stepValue();
    // Adding files (FileAdder; the window's side in ViewController+AddFiles.cpp).
    void actionAddFile() override { adding->actionAddFile(); }
    void addFile(const QStringList& paths) { adding->addFile(paths); }
    void dragDropView(WQDragDropView* view, const QStringList& filenames) { adding->dragDropView(view, filenames); }
    void convertPressed() override { adding->convertPressed(); }
    // Shows the list's entries again (their rows re-read the entries).
    void reloadFileTable();

    // The table's data source and selection.
    qint64 numberOfRowsInTableView() const { return files->size(); }
    // The user pressed on `row`; a press on no row (-1) chooses row 0.
    void tableViewSelectionDidChange(qint64 row);
    // Shows `row` as the one selected (and the row before as not) and sets
    // the tool bar for its file: the one place that changes the selection.
    void selectRow(qint64 row);

    // Row reports (also called by the tool commands and the conversion).
    void actionPlayFile(CustomTableCellView* row) override;
    void actionDeletedFile(CustomTableCellView* row) override;
    void actionEditFile(CustomTableCellView* row, qint64 toolType) override;
    // Deleting by entry; refused while a batch runs.
    void deleteEntry(const SimpleDataPtr& entry);

    // The listed files, their known paths, the selected row and what each
    // row shows; adding files and the conversion write it, the rows draw from it.
    FileListModel* files = nullptr;  // made with the window, its child

    // The edit and player windows on an entry, and the edits they hand back.
    EntryWindows* windows = nullptr;  // made with the window, its child

    struct FileListState {
        QScrollArea* _tableScrollview = nullptr;
        FileTableView* _tableview = nullptr;
        WQDragDropView* _dragDropView = nullptr;
    };
    FileListState fileList;

    FileAdder* adding = nullptr;  // made with the window, its child

    // ---- Preset catalogue and picker (PresetPickerPanel) ----
    PresetPickerPanel* picker = nullptr;  // made with the window, its child

    // ---- Loading a preset and applying target settings (ViewController+PresetLoading.cpp) ----
    // Loads the profile at `path` (the default profile when empty) into the
    // target settings, which every listed file's target follows.
    void setViewChildesPf(const QString& path) override;
    // One setting changed in the advanced-settings dialog: a SettingFlag.
    void settingChangedHandler(qint64 flag) override;
    // The dialog restored the preset's values.
    void settingsResetHandler() override;

    // The working copy of the nine target settings, the one the list's model
    // (for its rows' targets) and the conversion queue read; the user
    // defaults keep them between runs.
    TargetSettings targetSettings;

    // ---- Bottom bar and output folder (BottomBarPanel) ----
    // Builds the strip, restores the output folder, and lays the drop area
    // over the list.
    void initBottomView();
    void convertStartBtnEnable(bool enable) override { bottomBar->convertStartBtnEnable(enable); }
    void outputPopUpBtnAction(qint64 entry) { bottomBar->outputPopUpBtnAction(entry); }

    BottomBarPanel* bottomBar = nullptr;  // made with the window, its child

    // ---- Alerts (ViewController+Alerts.cpp) ----
    // A sheet on the main window with one OK button; a null message shows
    // the localised "AlertMessageText".
    void showAlertMessage(const QString& message, const QString& informative) override;
    // Tells that the file at `path` no longer exists.
    void showFileNotExistAlert(const QString& path);

    // ---- Conversion (ViewController+Conversion.cpp, the merge's sheet in app/MergeSheet) ----
    // The batch, its cut-outs and its merge run in jobs/ConversionQueue; the
    // window starts and cancels it and shows what it tells on the rows, the
    // buttons and in alerts.
    // The convert button: starts a batch, or cancels the running one.
    void convertStartButtonAction() override;
    // Starts a batch when none runs, cancels the running one otherwise. An
    // output folder that takes no new file is named in an alert and nothing starts.
    void actionconvertStartBtn();
    // A batch runs (not while its merge runs): the list cannot change meanwhile.
    bool batchRuns() const override { return conversion.queue->state()._convertstart; }
    // The main window is closing: stops the running job, waits for its
    // background call and deletes every partly written file; the merge's
    // sheet closes with its merge.
    void stopJobsForClosing();

    struct ConversionState {
        ConversionQueue* queue = nullptr;  // made with the window, its child
        qint64 _currentConvertRow = 0;     // index of the file the batch came to last; the tool bar follows it
        MergeSheet* merge = nullptr;       // the merge's sheet; made with the window, its child
    };
    ConversionState conversion;

private:
    // The queue's reports wired to what shows them.
    void connectConversionQueue();
    void showBatchStarted();
    // The row of `entry` is chosen, scrolled to and shows its progress bar.
    void showEntryStarted(const SimpleDataPtr& entry);
    // The convert button and every control usable again after a batch.
    void showBatchOver();
    // The batch stopped on a vanished input: named in an alert, the entry removed.
    void showInputVanished(const SimpleDataPtr& entry, const QString& path);
    // ---- Edit files that are gone (ViewController+EditFiles.cpp) ----
    // One alert naming every entry whose watermark picture or subtitle file
    // no longer exists; nothing when there is none.
    void alertMissingEditFiles();

public:
protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What adding files hands the window (ViewController+AddFiles.cpp).
    bool isListed(const QString& path) const override;
    void fileOpened(const QString& path) override;
    void appendEntry(const SimpleDataPtr& entry) override;
    void addingEnded(bool panelRoad, bool dropRoad) override;
    void showConvertReady() override { bottomBar->showConvertReady(); }
    // What the picker asks of the window.
    bool customFrameSizeChosen() const override;
    QRectF listFrame() const override;
    void setListFrame(const QRectF& frame) override;

    // Refreshes the working copy of the setting `flag` names from the saved settings.
    void applyChangedSetting(qint64 flag);
    void buildEmptyListViews();
    // The file list's frame (y-up in the view): between the bottom bar (with
    // the unfolded picker above it) and the tool bar.
    QRectF listAreaFrame() const;
    bool isMainWindow(const QWidget* window) const;
};
