#pragma once
// The main window's content: tool bar, file list, target-format picker,
// bottom bar, and the conversion that runs the listed files. One class whose
// concerns live in one file each (ViewController+<Concern>.cpp in app/ and
// jobs/); each concern's state is grouped in its own member struct below.
#include "controls/ZQToolBarView.h"
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;

class ViewController : public QWidget, public ZQToolBarViewDelegate {
    Q_OBJECT
public:
    explicit ViewController(QWidget* parent = nullptr);
    ~ViewController() override;

    // ---- Frame and life cycle (ViewController.cpp) ----
    void loadView();
    void viewDidLoad();
    void viewWillAppear();
    void viewDidAppear();
    void setRepresentedObject(const QVariant& object);
    QVariant representedObject() const { return representedObject_; }

    void setToolbarItems();
    // Lays the window out again after a resize or a full-screen change of `window`.
    void changesize(QWidget* window);
    // A window is about to close; only the main window's closing acts.
    void closewindow(QWidget* window);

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
    void didPresentSelector() {}
    void toolBarView(ZQToolBarView* toolBarView, qint64 clickedAtIndex) override;

    // Tool-bar clickability: all six tools for a file with video, Add and
    // Trim for audio only.
    void setToolBarItemEnabeldForType(bool hasVideo);
    // Everything but the convert button inert while a batch runs.
    void setEnableViewChild(bool enable);

    struct Frame {
        ZQToolBarView* _toolBarView = nullptr;
        QLabel* viewBack = nullptr;         // window background picture
        QWidget* notFileBackView = nullptr;  // holds the empty-list picture and hints
        QLabel* notFileImageV = nullptr;
        QWidget* notFileView = nullptr;
        QWidget* notFileView2 = nullptr;
        QLabel* dragHintField = nullptr;
        QLabel* targetHintField = nullptr;
        QWidget* tool_subtitleView = nullptr;  // the subtitle tool entry, kept hidden
    };
    Frame frame;

    // ---- File list (ViewController+FileList.cpp) ----
    void inittableview();
    // Shows the empty-list picture or the list, by whether the list is empty.
    void updateEmptyListLook();
    void stepValue();
    // Opens the open panel and adds what the user chose.
    void actionAddFile();
    // Opens the edit window on the selected row with `toolType` first.
    void editSelectedRow(qint64 toolType);
    // Enables or disables the rows on screen (while a batch runs).
    void setRowsEnabled(bool enable);
    // Shows the list's entries again (their rows re-read the entries).
    void reloadFileTable();

    struct FileListState {
        FileList _fileArray;
        qint64 _selectTableViewCellRow = 0;
        QWidget* _tableScrollview = nullptr;
        QWidget* _tableview = nullptr;
        QWidget* _dragDropView = nullptr;
    };
    FileListState fileList;

    // ---- Preset catalogue and picker (ViewController+Picker.cpp) ----
    // The category names: "Custom" first when custom presets exist.
    void loadCategoryList();
    void initTabbarView();
    void initfunctionView();
    // Restores the last chosen category and preset (a category press with no sender).
    void restoreChosenPreset();
    // The number of presets in the shown category (for the page count).
    qint64 shownPresetCount() const;
    // Enables or disables the left and right page arrows for `pages` pages.
    void checkLeft_fight_btn_isDisable(qint64 pages);
    void setPickerEnabled(bool enable);
    // Custom preset save request posted by the preset-name dialog.
    void AddCustonpfFile(const QVariant& object);
    QStringList getFunctionList() const;
    QStringList getFunctionItemChildList(const QString& category) const;

    struct PickerState {
        QWidget* _tabbarView = nullptr;
        QWidget* _tabbarbackView = nullptr;
        QWidget* _functionView = nullptr;
        QWidget* _functionItemScrollview = nullptr;
        QWidget* _showFunctionBtn = nullptr;
        QWidget* _left_move_item_Btn = nullptr;
        QWidget* _right_move_item_Btn = nullptr;
        bool _showFunction = false;  // true while the preset panel is collapsed
        QStringList _functionList;     // category names; "Custom" first when there are custom presets
        QString _functionItemTitle;    // the category shown
        QStringList _functionItemChilds;  // its preset names
        qint64 _selectItemIndex = 0;   // number of the chosen preset, from 1 (0: none)
    };
    PickerState picker;

    // ---- Loading a preset and applying target settings (ViewController+PresetLoading.cpp) ----
    // Loads the profile at `path` (the default profile when empty) into the
    // target settings and every listed file's target record.
    void setViewChildesPf(const QString& path);
    // One setting changed in the advanced-settings dialog: 1 video codec,
    // 2 frame size, 4 frame rate, 8 video bit rate, 16 audio codec,
    // 32 channels, 64 sample rate, 128 audio bit rate.
    void settingChangedHandler(qint64 flag);
    // The dialog restored the preset's values.
    void settingsResetHandler();

    // The working copy of the nine target settings.
    TargetSettings targetSettings;

private:
    void applyChangedSetting(qint64 flag, SimpleData& entry);

public:

    // ---- Bottom bar and output folder (ViewController+BottomBar.cpp) ----
    void initBottomView();
    void initFileFilter();
    // A sheet on the main window with one OK button; a null message shows
    // the localised "AlertMessageText".
    void showAlertMessage(const QString& message, const QString& informative);
    // Tells that the file at `path` no longer exists.
    void showFileNotExistAlert(const QString& path);
    void setBottomBarEnabled(bool enable);

    struct BottomBarState {
        QWidget* _bottomView = nullptr;
        QWidget* bottomBackView = nullptr;
        QWidget* _convertStartBtn = nullptr;
        QWidget* _outputPathPopUpBtn = nullptr;
        QWidget* _mergeAllVideosBtn = nullptr;
        QString _outputPath;
    };
    BottomBarState bottomBar;

    // ---- Conversion (jobs/ViewController+Conversion.cpp) ----
    struct ConversionState {
        bool _convertstart = false;      // a batch runs
        QString _currentConvertPath;     // output being written
        qint64 _currentConvertRow = 0;   // index of the file being converted
    };
    ConversionState conversion;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEmptyListViews();
    bool isMainWindow(const QWidget* window) const;

    QVariant representedObject_;
};
