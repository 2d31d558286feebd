#pragma once
// The target-format picker: a panel above the bottom bar with a header that
// folds it, a grid of the shown category's presets eight to a page, page
// arrows and a strip of category buttons. It owns its controls and their
// state, is the delegate of its own controls, and asks the window through
// PickerHost.
#include "controls/MouseMoveButton.h"
#include "controls/WQButton.h"
#include "controls/WQCustomButton.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>

class ImageView;
class PresetItemButton;
class QScrollArea;
class QVariant;
class QWidget;

// What the picker asks of the main window.
class PickerHost {
public:
    // Loads the profile at `path` into the target settings and every listed file.
    virtual void setViewChildesPf(const QString& path) = 0;
    // The advanced-settings dialog's callbacks: one setting changed, or all reset.
    virtual void settingChangedHandler(qint64 flag) = 0;
    virtual void settingsResetHandler() = 0;
    // The frame size chosen in the target settings is "Custom".
    virtual bool customFrameSizeChosen() const = 0;
    // The file list's frame (y-up) and a new one for it and its drop area.
    virtual QRectF listFrame() const = 0;
    virtual void setListFrame(const QRectF& frame) = 0;
    // A one-button sheet on the window; a null message shows "AlertMessageText".
    virtual void showAlertMessage(const QString& message, const QString& informative) = 0;

protected:
    ~PickerHost() = default;
};

class PresetPickerPanel : public QObject,
                          public WQCustomButtonDelegate,
                          public WQButtonDelegate,
                          public ButtonMouseDelegate {
    Q_OBJECT
public:
    // The panel is built on `view` (the main view).
    PresetPickerPanel(QWidget* view, PickerHost& host, QObject* parent);

    struct PickerState {
        QWidget* _tabbarView = nullptr;  // the panel
        ImageView* _tabbarbackView = nullptr;
        QWidget* _functionView = nullptr;                // the category strip
        QScrollArea* _functionItemScrollview = nullptr;  // the preset grid
        QWidget* _functionItemDocument = nullptr;
        ImageView* _itemSelectView = nullptr;  // the chosen preset's highlight
        WQButton* _showFunctionBtn = nullptr;
        ImageView* _showFunctionIconView = nullptr;
        MouseMoveButton* _left_move_item_Btn = nullptr;
        MouseMoveButton* _right_move_item_Btn = nullptr;
        QList<WQCustomButton*> _function_Items;
        bool _showFunction = false;       // true while the preset panel is folded
        QStringList _functionList;        // category names, numbered from 1
        QString _functionItemTitle;       // the category shown
        QStringList _functionItemChilds;  // its preset names, numbered from 1
        qint64 _selectItemIndex = 0;      // number of the chosen preset (0: none)
        qint64 _selectFunListItemIndex = 0;
        qint64 _selectFunctionOfsetIndex = 0;  // page shown, from 0
        bool _needRefreshlocalSettingsData = false;
    };
    const PickerState& state() const { return picker; }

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
    // The category buttons and the presets usable or not (while a batch runs).
    void setEnabled(bool enable);
    // Custom preset save request posted by the preset-name dialog.
    void AddCustonpfFile(const QVariant& object);
    QStringList getFunctionList() const;
    QStringList getFunctionItemChildList(const QString& category) const;

    // The category shown, and the same taken as shown without its grid (tests).
    const QString& shownCategory() const { return picker._functionItemTitle; }
    void setShownCategory(const QString& category) { picker._functionItemTitle = category; }
    // Where the list starts above the view's bottom edge: above the bottom
    // bar, and above the panel while it is unfolded.
    qreal listBottom() const;
    // Lays the panel out again for a window `windowWidth` wide.
    void layout(qreal windowWidth);
    // The page arrows and the grid's scroll for the shown category.
    void refreshPages();

    void actionMouseUpForCustomButtonBlock(WQCustomButton* button) override;
    void actionMouseUpForWQButtonBlock(WQButton* button) override;
    void mouseupEntered(MouseMoveButton* button) override;

private:
    // Whether the preset numbered `tag` in the shown category can be read;
    // one that cannot is named in an alert.
    bool presetIsUsable(qint64 tag);
    // The shown category's remembered page; 0 when none or beyond its pages.
    qint64 storedPage() const;
    // The number of presets in the shown category (for the page count).
    qint64 shownPresetCount() const;

    QWidget* view_;
    PickerHost& host;
    PickerState picker;
};
