#pragma once
// The main window's content: tool bar, file list, target-format picker,
// bottom bar, and the conversion that runs the listed files. One class whose
// concerns live in one file each (ViewController+<Concern>.cpp in app/ and
// jobs/); each concern's state is grouped in its own member struct below.
#include "controls/MouseMoveButton.h"
#include "controls/WQButton.h"
#include "controls/WQCustomButton.h"
#include "controls/ZQToolBarView.h"
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class ImageView;
class PresetItemButton;
class QLabel;
class QScrollArea;

class ViewController : public QWidget,
                       public ZQToolBarViewDelegate,
                       public WQCustomButtonDelegate,
                       public WQButtonDelegate,
                       public ButtonMouseDelegate {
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
    // The panel with its background, page arrows and header.
    void initTabbarView();
    // The category strip.
    void initfunctionView();
    // Restores the last chosen category and preset at start.
    void restoreChosenPreset();
    // Chooses a category; null restores the stored one (at start).
    void actionFunctionItem(WQCustomButton* button);
    // Shows the presets of category number `category` (from 1).
    void initFunctionItemView(qint64 category);
    // Chooses a preset of the shown category.
    void actionFunctionItemScrollChild(PresetItemButton* item);
    void action_left_move_item_Btn();
    void action_right_move_item_Btn();
    // Sets the page arrows for `pages` pages, remembers the page and scrolls to it.
    void checkLeft_fight_btn_isDisable(qint64 pages);
    // Folds the picker down to its header, or unfolds it.
    void actionShowFunction();
    // Opens the advanced-settings dialog for the preset whose gear was pressed.
    void actionEditsetting(PresetItemButton* item);
    // The number of presets in the shown category (for the page count).
    qint64 shownPresetCount() const;
    void setPickerEnabled(bool enable);
    // Custom preset save request posted by the preset-name dialog.
    void AddCustonpfFile(const QVariant& object);
    QStringList getFunctionList() const;
    QStringList getFunctionItemChildList(const QString& category) const;

    void actionMouseUpForCustomButtonBlock(WQCustomButton* button) override;
    void actionMouseUpForWQButtonBlock(WQButton* button) override;
    void mouseupEntered(MouseMoveButton* button) override;

    struct PickerState {
        QWidget* _tabbarView = nullptr;       // the panel
        ImageView* _tabbarbackView = nullptr;
        QWidget* _functionView = nullptr;     // the category strip
        QScrollArea* _functionItemScrollview = nullptr;  // the preset grid
        QWidget* _functionItemDocument = nullptr;
        ImageView* _itemSelectView = nullptr;  // the chosen preset's highlight
        WQButton* _showFunctionBtn = nullptr;
        ImageView* _showFunctionIconView = nullptr;
        MouseMoveButton* _left_move_item_Btn = nullptr;
        MouseMoveButton* _right_move_item_Btn = nullptr;
        QList<WQCustomButton*> _function_Items;
        bool _showFunction = false;  // true while the preset panel is folded
        QStringList _functionList;   // category names, numbered from 1
        QString _functionItemTitle;  // the category shown
        QStringList _functionItemChilds;  // its preset names, numbered from 1
        qint64 _selectItemIndex = 0;      // number of the chosen preset (0: none)
        qint64 _selectFunListItemIndex = 0;
        qint64 _selectFunctionOfsetIndex = 0;  // page shown, from 0
        bool _needRefreshlocalSettingsData = false;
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
    void applyChangedSetting(qint64 flag, SimpleData& entry);
    void buildEmptyListViews();
    // The file list's frame (y-up in the view).
    QRectF listAreaFrame() const;
    bool isMainWindow(const QWidget* window) const;

    QVariant representedObject_;
};
