// The tab strip and the six tab actions (panel, bar and overlays shown, the
// watermark kept in step between preview and overlay), the notice for
// picture tools on a file without video, and the two button dispatchers.
#include "editor/EditVideoWindowController.h"

#include "controls/ImageView.h"
#include "editor/PanelParts.h"
#include "foundation/Bundle.h"
#include "foundation/MainStrings.h"

using namespace panelparts;

namespace {

// One tab's look: the string key of its title and the bundle file names of its unselected and
// selected images. kTabs holds one entry per tab slot.
struct TabLook {
    const char* titleKey;
    const char* normalImage;
    const char* selectedImage;
};

// Slot order: trim, rotate, crop, effect, watermark, subtitle (hidden).
constexpr TabLook kTabs[] = {
    {"tool_trimItemTitle", "Main(Added-Files)_26_18.png", "Main(Added-Files)_10.png"},
    {"tool_rotateItemTitle", "Main(Added-Files)_26_23.png", "Main(Added-Files)_15.png"},
    {"tool_cropItemTitle", "Main(Added-Files)_26_24.png", "Main(Added-Files)_16.png"},
    {"tool_effectItemTitle", "Main(Added-Files)_26_20.png", "Main(Added-Files)_12.png"},
    {"tool_watermarkItemTitle", "Main(Added-Files)_26_21.png", "Main(Added-Files)_13.png"},
    {"tool_subtitleItemTitle", "Main(Added-Files)_26_22.png", "Main(Added-Files)_14.png"},
};

// Loads the named image from the bundle's MainImages folder.
QImage mainImage(const char* name)
{
    return bundleImage(QStringLiteral("Brisvale.bundle/MainImages/") + QString::fromUtf8(name));
}
}  // namespace

void EditVideoWindowController::initRightViewNavgationView()
{
    // The strip is split into fifths for six tabs, and the sixth, the subtitle tab, is hidden
    // afterwards, so the five shown fill the width. A 395-wide strip gives 79-pixel tabs at x 0,
    // 79, 158, 237 and 316, with the hidden one at 395.
    const float tabWidth = float(frame.rightTopView->width()) / 5.0f;
    const qreal height = frame.rightTopView->height();
    // These are the members each new tab is stored into, in kTabs' order, so kTabs[i] and
    // tabSlots[i] describe the same tab.
    WQCustomButton** tabSlots[] = {&tabs.trimItem,  &tabs.rotateItem, &tabs.cropItem,
                                   &tabs.effecttem, &tabs.waterItem,  &tabs.subtitleItem};
    for (int i = 0; i < 6; ++i) {
        auto* tab = new WQCustomButton(QRectF(i * tabWidth, 0, tabWidth, height), frame.rightTopView);
        tab->setNormalImage(mainImage(kTabs[i].normalImage));
        tab->setSelectedImage(mainImage(kTabs[i].selectedImage));
        tab->setNormalBackImage(resource("edit_navigation_normal.png"));
        tab->setSelectedBackImage(resource("edit_navigation_down.png"));
        tab->setTitleLab(true);
        tab->setCellTextPosition(WQCustomButton::TitleBelow);
        tab->setTitle(mainText(kTabs[i].titleKey));
        tab->setDelegate(this);
        // Slot 0, the trim tab, starts selected.
        tab->setSelected(i == 0);
        *tabSlots[i] = tab;
    }
    tabs.subtitleItem->hide();
}

// A picture tool needs a video stream count above zero and an open player. Every picture tab
// action returns at once otherwise.
bool EditVideoWindowController::pictureToolsUsable() const { return videostream > 0 && wqPlayer(); }

// Shows exactly one panel from toolViews and hides the rest. The range bar appears only with the
// trim panel, and the crop overlay only with the crop panel. The watermark overlay is hidden on
// any other panel and left as it is on the watermark panel.
void EditVideoWindowController::showToolPanel(QWidget* panel)
{
    const bool trimTab = panel == panels.trim->view();
    strip->showRangeBar(trimTab);
    for (QWidget* p : toolViews())
        p->setVisible(p == panel);
    if (WQUICliper* cliper = panels.crop->state().cliper)
        cliper->setVisible(panel == panels.crop->view());
    // The watermark tab leaves the overlay to the watermark tool.
    if (panel != panels.watermark->view())
        panels.watermark->hideOverlay();
}

// Marks exactly the given tab as selected. A tab that is not one of the six leaves all six
// unselected.
void EditVideoWindowController::selectTab(WQCustomButton* tab)
{
    for (WQCustomButton* t :
         {tabs.trimItem, tabs.rotateItem, tabs.cropItem, tabs.effecttem, tabs.waterItem, tabs.subtitleItem})
        t->setSelected(t == tab);
}

void EditVideoWindowController::actiontrimItem(WQCustomButton*)
{
    showToolPanel(panels.trim->view());
    selectTab(tabs.trimItem);
    // While paused, the mark goes back onto the picture, because the watermark tab takes it off to
    // edit it on the overlay.
    if (!playback.isPlaying())
        panels.watermark->playerAddWater();
}

void EditVideoWindowController::actionRotateItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.rotate->view());
    selectTab(tabs.rotateItem);
    panels.crop->cropSynchronise();
    if (!playback.isPlaying())
        panels.watermark->playerAddWater();
    // needRefresh holds from opening or the end of playback until the first tick. Until then
    // nothing else redraws the paused picture, so the player is asked to draw once by hand.
    if (playback.needRefresh)
        wqPlayer()->Refresh();
}

void EditVideoWindowController::actionCropItem(WQCustomButton*)
{
    // Without a picture size there is nothing to crop (the tab is disabled).
    if (!pictureToolsUsable() || !panels.crop->cropUsable())
        return;
    showToolPanel(panels.crop->view());
    selectTab(tabs.cropItem);
    panels.crop->cropSynchronise();
    if (!playback.isPlaying())
        panels.watermark->playerAddWater();
    if (playback.needRefresh)
        wqPlayer()->Refresh();
}

void EditVideoWindowController::actionEffectItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.effect->view());
    selectTab(tabs.effecttem);
    if (!playback.isPlaying())
        panels.watermark->playerAddWater();
    if (playback.needRefresh)
        wqPlayer()->Refresh();
}

void EditVideoWindowController::actionWaterItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.watermark->view());
    panels.watermark->showStoredType();
    selectTab(tabs.waterItem);
    // Paused, the mark is edited on the overlay and leaves the picture.
    if (!playback.isPlaying())
        panels.watermark->playerRemoveWater();
    // The watermark controls are enabled exactly while paused. playPreview and playerDidEndHandler
    // switch them the same way later.
    panels.watermark->waterEnAbeld(!playback.isPlaying());
    if (playback.needRefresh)
        wqPlayer()->Refresh();
}

void EditVideoWindowController::actionSubtitleItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.subtitle->view());
    selectTab(tabs.subtitleItem);
    if (!playback.isPlaying())
        panels.watermark->playerAddWater();
    if (playback.needRefresh)
        wqPlayer()->Refresh();
}

void EditVideoWindowController::showNoVideoNotice()
{
    showAlertMessage(QStringLiteral(""), mainText("音频暂无此功能"));
}

void EditVideoWindowController::actionMouseUpForCustomButtonBlock(WQCustomButton* button)
{
    if (!button)
        return;
    // A picture tool on a file without a picture: the notice, and the trim
    // panel stays.
    const auto pictureTab = [this](WQCustomButton* tab, void (EditVideoWindowController::*action)(WQCustomButton*)) {
        // Only a stream count of exactly 0 shows the notice. Any other count reaches the action,
        // which still returns at once unless the count is above zero and a player is open.
        if (videostream == 0)
            showNoVideoNotice();
        else
            (this->*action)(tab);
    };
    // Buttons are matched by pointer identity against the six stored tabs, and any other button is
    // ignored.
    if (button == tabs.trimItem)
        actiontrimItem(button);
    else if (button == tabs.rotateItem)
        pictureTab(button, &EditVideoWindowController::actionRotateItem);
    else if (button == tabs.cropItem)
        pictureTab(button, &EditVideoWindowController::actionCropItem);
    else if (button == tabs.effecttem)
        pictureTab(button, &EditVideoWindowController::actionEffectItem);
    else if (button == tabs.waterItem)
        pictureTab(button, &EditVideoWindowController::actionWaterItem);
    else if (button == tabs.subtitleItem)
        pictureTab(button, &EditVideoWindowController::actionSubtitleItem);
}

void EditVideoWindowController::actionMouseUpForWQButtonBlock(WQButton* button)
{
    if (!button)
        return;
    // Only Cancel and Done are handled. The sender is passed on so that Done can deselect it when
    // the trim range is refused.
    if (button == frame.cancelBtn) {
        actionCancelBtn(button);
    } else if (button == frame.completedBtn) {
        actionDoneBtn(button);
    }
}
