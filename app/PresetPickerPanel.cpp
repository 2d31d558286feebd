// The preset catalogue and the target-format picker: a panel above the
// bottom bar with a header that folds it, a grid of the shown category's
// presets eight to a page, page arrows and a strip of category buttons.
#include "app/PresetPickerPanel.h"

#include "app/AppLogging.h"
#include "app/ContentSize.h"
#include "app/PresetItemButton.h"
#include "app/SettingWindowController.h"
#include "controls/HelpClass.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "model/PresetCatalogue.h"
#include "model/TargetSettingTable.h"
#include "model/StoredValues.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace {
// The panel's full height: its background fills the first 152 points (180 - 28), and the header
// button sits in the last 29. The category strip takes the first 28 points inside that background.
constexpr qreal kPanelHeight = 180;
constexpr qreal kStripWidth = 700;
// Each preset item is 90 wide and placed every 100 points, so a page of eight spans 8 × 90 + 7 ×
// 10 = 790, which is this width. The grid is 110 high and holds items 95 high.
constexpr qreal kGridWidth = 790;
constexpr qreal kGridHeight = 110;
constexpr int kItemsPerPage = 8;
// The gap between items that makes a page of eight fill the grid's width.
constexpr qreal kItemGap = (kGridWidth - 720) / 7;

// UserDefaults keys for the chosen preset: its 1-based category number and its 1-based number
// within that category.
const QString kSelectFunListItemIndex = QStringLiteral("selectFunListItemIndex");
const QString kSelectItemIndex = QStringLiteral("selectItemIndex");
// No category holds more presets than this.
constexpr qint64 kMaxPresetNumber = 100000;

// Each category keeps its own shown page, stored under the category's name followed by this
// suffix. Switching categories therefore returns each one to the page it was left on.
QString pageKey(const QString& category) { return category + QStringLiteral("_selectFunctionOfsetIndex"); }

QImage resource(const char* name)
{
    return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + QLatin1String(name));
}

// Rounds up to whole pages: 0 presets give 0 pages, 8 give 1, and 9 give 2.
qint64 pageCount(qint64 presets) { return static_cast<qint64>(std::ceil(presets / double(kItemsPerPage))); }

// Enables or disables an arrow and swaps in the matching image, so the arrow's look always follows
// its state.
void setArrow(MouseMoveButton* button, bool enabled, const char* normal, const char* disabled)
{
    button->setEnabled(enabled);
    button->setIcon(QIcon(QPixmap::fromImage(resource(enabled ? normal : disabled))));
}
}  // namespace

// Builds nothing itself. initfunctionView reads the list that loadCategoryList fills and the panel
// that initTabbarView makes. restoreChosenPreset needs the buttons that initfunctionView makes.
PresetPickerPanel::PresetPickerPanel(QWidget* view, PickerHost& host, QObject* parent)
    : QObject(parent), view_(view), host(host)
{
}

// Fills the list from which initfunctionView makes one strip button per entry, numbered from 1.
void PresetPickerPanel::loadCategoryList() { picker._functionList = pickerCategoryList(); }

QStringList PresetPickerPanel::getFunctionList() const { return readCatalogueCategories(); }

QStringList PresetPickerPanel::getFunctionItemChildList(const QString& category) const
{
    return presetNamesInCategory(category);
}

qint64 PresetPickerPanel::shownPresetCount() const { return picker._functionItemChilds.size(); }

// Builds the panel at y 50 across the full view width, with its background, two page arrows and
// the fold header. The arrows start disabled; checkLeft_fight_btn_isDisable enables them once a
// category's grid is shown.
void PresetPickerPanel::initTabbarView()
{
    PickerState& p = picker;
    p._tabbarView = new QWidget(view_);
    setUpFrame(p._tabbarView, QRectF(0, 50, view_->width(), kPanelHeight), WidthSizable);
    p._tabbarView->show();

    p._tabbarbackView = new ImageView(p._tabbarView);
    p._tabbarbackView->setImageScaling(ImageView::ScaleAxesIndependently);
    p._tabbarbackView->setImage(resource("WSCategoryBack.png"));
    setUpFrame(p._tabbarbackView, QRectF(0, 0, view_->width(), kPanelHeight - 28), WidthSizable);

    // Each arrow is connected to its action both through clicked() and through the mouse delegate,
    // mouseupEntered. It is centred vertically at (180 - 28) / 2 = 76.
    const auto arrow = [&](qreal x, void (PresetPickerPanel::*action)()) {
        auto* button = new MouseMoveButton(p._tabbarView);
        button->setFlat(true);
        button->setProperty("tag", PresetItemButton::kGearTag);
        button->setIconSize(QSize(28, 28));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        button->setMouseDelegate(this);
        setUpFrame(button, QRectF(x, (kPanelHeight - 28) / 2, 28, 28));
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    p._left_move_item_Btn = arrow(36, &PresetPickerPanel::action_left_move_item_Btn);
    // Mirrors the left arrow: 36 points in from the right edge.
    p._right_move_item_Btn = arrow(view_->width() - 28 - 36, &PresetPickerPanel::action_right_move_item_Btn);
    setArrow(p._left_move_item_Btn, false, "left_nor.png", "left_dis.png");
    setArrow(p._right_move_item_Btn, false, "right_nor.png", "right_dis.png");

    const int W = contentSize().W;
    // The header is placed from the content width, not the view width: x = W / 2 - 145, and it is
    // 280 wide. layout gives the same x, (s - 240) / 2 - 25.
    p._showFunctionBtn = new WQButton(QRectF(W / 2.0 - 145, kPanelHeight - 29, 280, 30), p._tabbarView);
    WQButton* header = p._showFunctionBtn;
    header->setTitle(mainText("Target Format"));
    header->setNormalColor(QColor::fromRgbF(0.1, 0.1, 0.1, 0.5));
    header->setHeightedColor(Qt::black);
    header->setSelectedColor(Qt::black);
    header->setBackImage(resource("CategoryHead.png"));
    header->setHeightBackImage(resource("CategoryHead.png"));
    header->setTitleLabelFrame(QRectF(-20, 0, header->width(), 20));
    header->setFont(stSongFont(14));
    header->setDelegate(this);
    p._showFunctionIconView = new ImageView(header);
    p._showFunctionIconView->setImage(resource("shrink.png"));
    p._showFunctionIconView->setImageScaling(ImageView::ScaleProportionallyUpOrDown);
    // This is the fold indicator near the header's right end; actionShowFunction swaps its image
    // between shrink and Extend.
    setUpFrame(p._showFunctionIconView, QRectF(header->width() - 40, (header->height() - 22) / 2.0, 8, 10));
}

void PresetPickerPanel::initfunctionView()
{
    PickerState& p = picker;
    p._functionView = new QWidget(p._tabbarView);
    setUpFrame(p._functionView, QRectF((view_->width() - kStripWidth) / 2, 0, kStripWidth, 28));
    const int n = int(p._functionList.size());
    // A single category has no spacing to share; it stands at the strip's centre.
    const float step = n > 1 ? (float(kStripWidth) - 120.0f * float(n)) / float(n - 1) + 120.0f : 0.0f;
    for (int i = 0; i < n; ++i) {
        // A single button stands at (700 - 120) / 2 = 290.
        const qreal x = n > 1 ? i * step : (kStripWidth - 120) / 2;
        auto* button = new WQCustomButton(QRectF(x, 1, 120, 24), p._functionView);
        // The 1-based index is the category number stored under kSelectFunListItemIndex and taken
        // by initFunctionItemView.
        button->setIndex(i + 1);
        button->setSelectedBackImage(resource("selImageView.png"));
        button->setHightideBackImage(resource("selImageView.png"));
        button->setNormalTitleColor(QColor(207, 207, 207, qRound(0.8 * 255)));
        button->setSelectedTitleColor(QColor::fromRgbF(1, 1, 1, 0.8));
        button->setCellTextPosition(WQCustomButton::ImageOnly);
        button->setFontsize(13);
        button->setTitle(p._functionList.at(i));
        button->setSelected(false);
        button->setDelegate(this);
        p._function_Items << button;
    }
}

// A null button means the stored category is restored rather than a clicked one.
void PresetPickerPanel::restoreChosenPreset() { actionFunctionItem(nullptr); }

// Shows a category's grid. With a button, the user picked it and presets chosen there load their
// profile. With null, the stored category is restored.
void PresetPickerPanel::actionFunctionItem(WQCustomButton* button)
{
    PickerState& p = picker;
    if (p._function_Items.isEmpty())
        return;  // no catalogue and no custom presets: nothing to choose
    p._selectFunListItemIndex = UserDefaults::integer(kSelectFunListItemIndex);
    WQCustomButton* chosen = button;
    if (button) {
        p._needRefreshlocalSettingsData = true;
    } else {
        // On first use there is no stored category, so category 1 is taken and its preset loads.
        // When one is stored, the restored choice leaves the current target settings as they are.
        if (!UserDefaults::has(kSelectFunListItemIndex)) {
            p._selectFunListItemIndex = 1;
            p._needRefreshlocalSettingsData = true;
        } else {
            p._needRefreshlocalSettingsData = false;
        }
        if (p._selectFunListItemIndex < 1 || p._selectFunListItemIndex > p._function_Items.size())
            p._selectFunListItemIndex = 1;
        chosen = p._function_Items.at(p._selectFunListItemIndex - 1);
        UserDefaults::setInteger(kSelectFunListItemIndex, p._selectFunListItemIndex);
    }
    // Buttons are matched by index, so exactly the chosen category shows as selected.
    for (WQCustomButton* item : std::as_const(p._function_Items))
        item->setSelected(item->index() == chosen->index());

    initFunctionItemView(chosen->index());
    // From here on every choice of an item loads its preset, also when the
    // stored preset number was beyond the shown category and nothing was
    // chosen while showing it.
    p._needRefreshlocalSettingsData = true;
    // Sets the arrows and the scroll offset for the page stored for this category.
    checkLeft_fight_btn_isDisable(pageCount(shownPresetCount()));
    // Recomputed from the shown title, which initFunctionItemView set from the chosen index.
    p._selectFunListItemIndex = p._functionList.indexOf(p._functionItemTitle) + 1;
    if (button && p._selectFunListItemIndex != UserDefaults::integer(kSelectFunListItemIndex))
        return;  // the chosen preset lies in another category
    // Preset n's slot starts at x = (n - 1) × 100; preset 3, for example, starts at 200. The frame
    // covers that slot, 90 × 95, even when no item click moved it there.
    setUpFrame(p._itemSelectView, QRectF((p._selectItemIndex - 1) * 100.0, 0, 90, kGridHeight - 15));
    p._itemSelectView->show();
}

// Rebuilds the grid for a 1-based category number; a number outside the list changes nothing.
void PresetPickerPanel::initFunctionItemView(qint64 category)
{
    PickerState& p = picker;
    if (category < 1 || category > p._functionList.size())
        return;
    p._functionItemTitle = p._functionList.at(category - 1);
    p._functionItemChilds = getFunctionItemChildList(p._functionItemTitle);
    p._selectFunctionOfsetIndex = storedPage();
    // The chosen preset's number counts in its own category; one beyond it is not kept.
    const bool holdsChosen = UserDefaults::integer(kSelectFunListItemIndex) == category;
    // Only the category holding the chosen preset limits the stored number to its own preset
    // count. Any other category reads it within 0 to kMaxPresetNumber.
    p._selectItemIndex = stored::integerInRange(kSelectItemIndex, 0, holdsChosen ? p._functionItemChilds.size() : kMaxPresetNumber);
    // Category 1 with no preset chosen defaults to its first preset.
    if (p._selectItemIndex == 0 && category == 1)
        p._selectItemIndex = 1;

    // Deleting the old scroll area also deletes its document widget, with every item and the old
    // selection frame.
    delete p._functionItemScrollview;
    const qreal backHeight = upFrame(p._tabbarbackView).height();
    auto* grid = new QScrollArea(p._tabbarView);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    grid->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: rgb(134, 140, 147); }"));
    // The grid's y is 28 + ((152 - 28) - 100) / 2 - 5 = 35 under the default panel height.
    setUpFrame(grid,
               QRectF((view_->width() - kGridWidth) / 2, 28 + ((backHeight - 28) - 100) / 2 - 5, kGridWidth, kGridHeight));
    p._functionItemScrollview = grid;

    const int count = int(p._functionItemChilds.size());
    auto* document = new QWidget;
    document->resize(int(pageCount(count) * 100 * 90), 95);
    grid->setWidget(document);
    p._functionItemDocument = document;

    p._itemSelectView = new ImageView(document);
    p._itemSelectView->setProperty("tag", 20);
    p._itemSelectView->setImageScaling(ImageView::ScaleAxesIndependently);
    p._itemSelectView->hide();
    for (int i = 0; i < count; ++i) {
        const QString name = p._functionItemChilds.at(i);
        const QString icon = PresetIconPath(p._functionItemTitle, name);
        // The tag i + 1 is the preset's 1-based number. A preset without an icon path gets a null
        // image, which paintEvent skips.
        auto* item = new PresetItemButton(icon.isEmpty() ? QImage() : QImage(icon), i + 1, document);
        setUpFrame(item, QRectF(i * 100.0, 0, 90, 95));
        item->setAttributedTitle(
            HelpClass::retButtonTitle(name, QColor(196, 191, 191), QStringLiteral("STSong"), 12, false, 2));
        connect(item, &QAbstractButton::clicked, this, [this, item] { actionFunctionItemScrollChild(item); });
        connect(item, &PresetItemButton::gearClicked, this, &PresetPickerPanel::actionEditsetting);
    }
    grid->show();
    qCDebug(lcApp, "functionItemView.frame.size.width : %f", double(document->width()));

    // Re-chooses the stored preset only when this category holds it. The call keeps whatever
    // refresh flag the caller set, so a restore does not reload the profile.
    p._selectFunListItemIndex = UserDefaults::integer(kSelectFunListItemIndex);
    if (p._selectItemIndex != 0 && p._selectFunListItemIndex == category) {
        for (PresetItemButton* item : document->findChildren<PresetItemButton*>()) {
            if (item->tag() == p._selectItemIndex) {
                actionFunctionItemScrollChild(item);
                break;
            }
        }
    }
}

// Marks an item as the chosen preset, stores its category and number, restyles every title, and
// loads its profile when the refresh flag is set.
void PresetPickerPanel::actionFunctionItemScrollChild(PresetItemButton* item)
{
    PickerState& p = picker;
    qCDebug(lcApp, "actionItem:%ld", long(item->tag()));
    // A preset that cannot be read is not chosen: the choice and the target settings stay.
    if (p._needRefreshlocalSettingsData && !presetIsUsable(item->tag()))
        return;
    setUpFrame(p._itemSelectView, upFrame(item));
    p._itemSelectView->setImage(resource("selDVDItemBack.png"));
    p._itemSelectView->show();
    p._itemSelectView->lower();
    p._selectItemIndex = item->tag();
    UserDefaults::setInteger(kSelectItemIndex, p._selectItemIndex);

    // Moving the choice to another category while a custom frame size is chosen clears the stored
    // resolution target setting.
    const qint64 shown = p._functionList.indexOf(p._functionItemTitle) + 1;
    if (p._selectFunListItemIndex != shown && host.customFrameSizeChosen())
        stored::setTargetSetting(SettingKey::resolution, QString());
    p._selectFunListItemIndex = shown;
    UserDefaults::setInteger(kSelectFunListItemIndex, shown);

    const qint64 count = p._functionItemChilds.size();
    // Walks every item: the chosen one gets a white title, a visible gear and its name in the
    // header; every other item gets a grey title and a hidden gear.
    for (PresetItemButton* view : p._functionItemDocument->findChildren<PresetItemButton*>()) {
        qCDebug(lcApp, "_itemSelectView %s", qPrintable(QStringLiteral("{{%1, %2}, {%3, %4}}")
                                                    .arg(upFrame(p._itemSelectView).x())
                                                    .arg(upFrame(p._itemSelectView).y())
                                                    .arg(upFrame(p._itemSelectView).width())
                                                    .arg(upFrame(p._itemSelectView).height())));
        const bool chosen = view->tag() == item->tag();
        // Only tags up to the shown preset count index _functionItemChilds.
        if (view->tag() <= count) {
            const QString name = p._functionItemChilds.at(view->tag() - 1);
            view->setAttributedTitle(HelpClass::retButtonTitle(name, chosen ? QColor(Qt::white) : QColor(196, 191, 191),
                                                               QStringLiteral("STSong"), 12, false, 2));
            if (chosen) {
                p._showFunctionBtn->setSelected(true);
                p._showFunctionBtn->setTitle(QStringLiteral("%1: %2").arg(mainText("Target Format"), name));
            }
        }
        view->gear()->setVisible(chosen);
    }

    // Only a user's choice reaches here with the flag set; the host applies the preset's profile
    // file.
    if (p._needRefreshlocalSettingsData && item->tag() <= count)
        host.setViewChildesPf(PresetProfilePath(p._functionItemTitle, p._functionItemChilds.at(item->tag() - 1)));
    // Every later item click loads its profile, whatever the flag was for this call.
    p._needRefreshlocalSettingsData = true;
}

// Starts from the stored page, not the field, and stops at 0. checkLeft_fight_btn_isDisable then
// stores the new page and scrolls to it.
void PresetPickerPanel::action_left_move_item_Btn()
{
    qint64 page = storedPage();
    if (page > 0)
        --page;
    picker._selectFunctionOfsetIndex = page;
    checkLeft_fight_btn_isDisable(pageCount(shownPresetCount()));
}

// Stops at the last page, pages - 1; with 0 presets, 0 + 1 < 0 fails and the page stays 0.
void PresetPickerPanel::action_right_move_item_Btn()
{
    const qint64 pages = pageCount(shownPresetCount());
    qint64 page = storedPage();
    if (page + 1 < pages)
        ++page;
    picker._selectFunctionOfsetIndex = page;
    checkLeft_fight_btn_isDisable(pages);
}

void PresetPickerPanel::checkLeft_fight_btn_isDisable(qint64 pages)
{
    PickerState& p = picker;
    // Does nothing until the arrows exist and a category has been shown, since the page is stored
    // under the category's name.
    if (!p._left_move_item_Btn || p._functionItemTitle.isNull())
        return;
    const qint64 page = p._selectFunctionOfsetIndex;
    setArrow(p._left_move_item_Btn, page >= 1, "left_nor.png", "left_dis.png");
    setArrow(p._right_move_item_Btn, page + 1 < pages, "right_nor.png", "right_dis.png");
    UserDefaults::setInteger(pageKey(p._functionItemTitle), page);
    // A page is 8 × (10 + 90) = 800 points wide, so page 2 scrolls to 1600.
    if (p._functionItemScrollview)
        p._functionItemScrollview->horizontalScrollBar()->setValue(int(page * kItemsPerPage * (kItemGap + 90)));
}

// _showFunction true means folded. Folded, the panel's top moves to 50 - 180 + 32 = -98, leaving
// its last 32 points between y 50 and 82, and the list grows to start at 50.
void PresetPickerPanel::actionShowFunction()
{
    PickerState& p = picker;
    p._showFunction = !p._showFunction;
    QRectF panel = upFrame(p._tabbarView);
    QRectF list = host.listFrame();
    if (p._showFunction) {
        panel.moveTop(50 - panel.height() + 32);
        list.setY(50);
        list.setHeight(view_->height() - 105);
        p._showFunctionIconView->setImage(resource("Extend.png"));
    } else {
        panel.moveTop(50);
        // Unfolded, the list starts below the background, at 152 + 50 = 202, leaving 55 points at
        // the far end.
        const qreal y = upFrame(p._tabbarbackView).height() + 50;
        list.setY(y);
        list.setHeight(view_->height() - y - 55);
        p._showFunctionIconView->setImage(resource("shrink.png"));
    }
    setUpFrame(p._tabbarView, panel, WidthSizable);
    host.setListFrame(list);
}

// Opens the settings dialog modally for the clicked preset's profile, sized for the category's
// file type. It returns at once when the preset cannot be read. The host handles the dialog's
// callbacks.
void PresetPickerPanel::actionEditsetting(PresetItemButton* item)
{
    PickerState& p = picker;
    if (!presetIsUsable(item->tag()))
        return;
    const qint64 fileType = targetsetting::presetFileType(p._functionItemTitle);
    SettingWindowController dialog(fileType, view_->window());
    dialog.setGeometry(SettingWindowController::frameForOpening(fileType, view_->window()->geometry()));
    const qint64 tag = item->tag();
    // A tag outside the shown presets gives an empty profile path.
    dialog.setPfPath(tag >= 1 && tag <= p._functionItemChilds.size()
                         ? PresetProfilePath(p._functionItemTitle, p._functionItemChilds.at(tag - 1))
                         : QString());
    dialog.selectSettingCallbackBlock = [this](qint64 flag) { host.settingChangedHandler(flag); };
    dialog.settingCallbackBlock = [this] { host.settingsResetHandler(); };
    dialog.displayViewChildes();
    dialog.runModal();
}

// Covers the strip buttons and every button in the grid, which includes each item and its gear.
void PresetPickerPanel::setEnabled(bool enable)
{
    for (WQCustomButton* button : std::as_const(picker._function_Items))
        button->setEnabled(enable);
    if (picker._functionItemDocument) {
        for (QAbstractButton* button : picker._functionItemDocument->findChildren<QAbstractButton*>())
            button->setEnabled(enable);
    }
}

// A released category button is handled like a click.
void PresetPickerPanel::actionMouseUpForCustomButtonBlock(WQCustomButton* button) { actionFunctionItem(button); }

void PresetPickerPanel::actionMouseUpForWQButtonBlock(WQButton* button)
{
    if (button == picker._showFunctionBtn)
        actionShowFunction();
}

// A released arrow steps one page.
void PresetPickerPanel::mouseupEntered(MouseMoveButton* button)
{
    if (button == picker._left_move_item_Btn)
        action_left_move_item_Btn();
    else if (button == picker._right_move_item_Btn)
        action_right_move_item_Btn();
}

// Saves a copy of the chosen preset under the request's fileName. An invalid name stops here with
// an alert, and a failed read or save raises a second alert.
void PresetPickerPanel::AddCustonpfFile(const QVariant& object)
{
    const QVariantMap request = object.toMap();
    const QString fileName = request.value(QStringLiteral("fileName")).toString();
    qCDebug(lcApp, "\nfileName : %s \nvalue :%s", qPrintable(fileName),
           qPrintable(request.value(QStringLiteral("value")).toString()));
    if (!isValidCustomPresetName(fileName)) {
        host.showAlertMessage(QString(), mainText("Custom_Name_Invalid"));
        return;
    }
    // The source is the preset chosen in the picker.
    const qint64 n = picker._selectItemIndex < 2 ? 1 : picker._selectItemIndex;
    const QString preset = n <= picker._functionItemChilds.size() ? picker._functionItemChilds.at(n - 1) : QString();
    bool readable = false;
    const QStringList lines = customPresetLines(PresetProfilePath(picker._functionItemTitle, preset), &readable);
    if (!readable || saveCustomPreset(lines, fileName) != CustomPresetResult::Saved)
        host.showAlertMessage(QString(), mainText("Custom_Save_Failed"));
}

// Answers true for a tag outside the shown presets, because no profile is loaded for it. An
// unreadable profile raises an alert naming the preset.
bool PresetPickerPanel::presetIsUsable(qint64 tag)
{
    const PickerState& p = picker;
    if (tag < 1 || tag > p._functionItemChilds.size())
        return true;  // no preset of the shown category: nothing is loaded
    const QString name = p._functionItemChilds.at(tag - 1);
    if (stored::isUsableProfile(PresetProfilePath(p._functionItemTitle, name), true))
        return true;
    host.showAlertMessage(QString(), mainText("Preset_Unreadable").arg(name));
    return false;
}

// The stored page is read within 0 to pages - 1; with no presets, the range is 0 to 0.
qint64 PresetPickerPanel::storedPage() const
{
    const qint64 pages = pageCount(shownPresetCount());
    return stored::integerInRange(pageKey(picker._functionItemTitle), 0, std::max<qint64>(pages - 1, 0));
}

// Where the list may begin: 202 under the default height when the panel is unfolded and built,
// otherwise 50.
qreal PresetPickerPanel::listBottom() const
{
    const bool unfolded = !picker._showFunction && picker._tabbarbackView;
    return unfolded ? 50 + upFrame(picker._tabbarbackView).height() : 50;
}

// Re-centres the panel's parts for a new window width and keeps each part's height. With the
// panel's 180, the background is 152 high and the header sits at 151.
void PresetPickerPanel::layout(qreal windowWidth)
{
    // The panel: full width; expanded at y 50, collapsed with only its top
    // 32 points above the bottom bar.
    qreal t = 0, s = windowWidth;
    if (QWidget* strip = picker._tabbarView) {
        t = upFrame(strip).height();
        // 82 - t puts the folded panel at the same -98 that actionShowFunction gives it.
        setUpFrame(strip, QRectF(0, picker._showFunction ? 82 - t : 50, windowWidth, t));
        s = windowWidth;
    }
    if (picker._tabbarbackView)
        setUpFrame(picker._tabbarbackView, QRectF(0, 0, s, t - 28));
    if (picker._showFunctionBtn)
        setUpFrame(picker._showFunctionBtn, QRectF((s - 240) / 2 - 25, t - 29, 280, 20));
    if (picker._functionView)
        setUpFrame(picker._functionView, QRectF((windowWidth - 700) / 2, 0, 700, 28));
    if (QWidget* items = picker._functionItemScrollview) {
        const qreal f = picker._functionView ? upFrame(picker._functionView).height() : 0;
        const qreal b = picker._tabbarbackView ? upFrame(picker._tabbarbackView).height() : 0;
        const qreal x = (windowWidth - 790) / 2;
        // For a window 1000 wide, the grid's x is 105, the left arrow is at 57, and the right
        // arrow is at 1000 - 28 - 57 = 915.
        setUpFrame(items, QRectF(x, f + (b - f - 100) / 2 - 5, 790, 110));
        if (picker._left_move_item_Btn)
            setUpFrame(picker._left_move_item_Btn, QRectF(x - 48, (t - 28) / 2, 28, 28));
        if (picker._right_move_item_Btn)
            setUpFrame(picker._right_move_item_Btn, QRectF(s - 28 - (x - 48), (t - 28) / 2, 28, 28));
    }
}

// Re-applies the arrows and scroll offset after the shown category's preset count may have
// changed.
void PresetPickerPanel::refreshPages() { checkLeft_fight_btn_isDisable(pageCount(shownPresetCount())); }
