// The tab strip and the six tab actions (panel, bar and overlays shown, the
// watermark kept in step between preview and overlay), the notice for
// picture tools on a file without video, and the tabs' button dispatcher.
#include "editor/ToolTabs.h"

#include "controls/ImageView.h"
#include "editor/EditPreview.h"
#include "editor/PanelParts.h"
#include "editor/SeekStrip.h"
#include "editor/panels/ToolPanels.h"
#include "foundation/Bundle.h"
#include "foundation/MainStrings.h"
#include "model/EditTools.h"

using namespace panelparts;

namespace {

// The text key and the two images of one tab; kTabs lists them in the same order as the tab
// pointers filled in initRightViewNavgationView, so the two orders must stay in step.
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

// Images are looked up by name under the bundle's MainImages folder.
QImage mainImage(const char* name)
{
    return bundleImage(QStringLiteral("Brisvale.bundle/MainImages/") + QString::fromUtf8(name));
}
}  // namespace

ToolTabs::ToolTabs(ToolTabsHost& host, const ToolPanels& panels, SeekStrip& strip, QObject* parent)
    : QObject(parent), host(host), panels(panels), strip(strip)
{
}

void ToolTabs::initRightViewNavgationView(QWidget* parent)
{
    // The width is split in fifths although six tabs are built: with a 400-wide parent each tab is
    // 80 wide, and the sixth, the subtitle tab, starts at x 400, past the right edge, and is
    // hidden below.
    const float tabWidth = float(parent->width()) / 5.0f;
    const qreal height = parent->height();
    // Pointers to the member QPointers, so the loop can fill each one by index.
    QPointer<WQCustomButton>* tabSlots[] = {&trimItem_,  &rotateItem_, &cropItem_,
                                            &effecttem_, &waterItem_,  &subtitleItem_};
    for (int i = 0; i < 6; ++i) {
        auto* tab = new WQCustomButton(QRectF(i * tabWidth, 0, tabWidth, height), parent);
        tab->setNormalImage(mainImage(kTabs[i].normalImage));
        tab->setSelectedImage(mainImage(kTabs[i].selectedImage));
        tab->setNormalBackImage(resource("edit_navigation_normal.png"));
        tab->setSelectedBackImage(resource("edit_navigation_down.png"));
        tab->setTitleLab(true);
        tab->setCellTextPosition(WQCustomButton::TitleBelow);
        tab->setTitle(mainText(kTabs[i].titleKey));
        tab->setDelegate(this);
        tab->setSelected(i == 0);
        *tabSlots[i] = tab;
    }
    subtitleItem_->hide();
}

// The picture actions keep their own guards, so without a picture or a player a picture request
// changes nothing and the strip stays as it was.
void ToolTabs::showFirstTool(qint64 toolItemType)
{
    switch (toolItemType) {
    case kToolRotate:
        actionRotateItem(rotateItem_);
        break;
    case kToolCrop:
        actionCropItem(cropItem_);
        break;
    case kToolEffect:
        actionEffectItem(effecttem_);
        break;
    case kToolWatermark:
        actionWaterItem(waterItem_);
        break;
    case kToolSubtitle:
        actionSubtitleItem(subtitleItem_);
        break;
    default:
        actiontrimItem(trimItem_);
        break;
    }
}

void ToolTabs::showCurrentToolAgain()
{
    using Action = void (ToolTabs::*)(WQCustomButton*);
    // Only the five picture tabs are listed; when trim is selected nothing matches and the loop
    // ends in the trim action below.
    const std::pair<WQCustomButton*, Action> pictureTabs[] = {
        {rotateItem_, &ToolTabs::actionRotateItem},     {cropItem_, &ToolTabs::actionCropItem},
        {effecttem_, &ToolTabs::actionEffectItem},      {waterItem_, &ToolTabs::actionWaterItem},
        {subtitleItem_, &ToolTabs::actionSubtitleItem},
    };
    for (const auto& [tab, action] : pictureTabs) {
        if (!tab->selected())
            continue;
        // The same tests the tab's action makes, plus the tab being enabled. A selected tab that
        // fails them breaks out of the loop, since selectTab leaves only one tab selected, and
        // trim is shown instead. For example, a crop tab selected before a step to a file without
        // video gives way to trim.
        const bool usable = pictureToolsUsable() && tab->enabled() && (tab != cropItem_ || panels.crop->cropUsable());
        if (usable) {
            (this->*action)(tab);
            return;
        }
        break;
    }
    actiontrimItem(trimItem_);
}

void ToolTabs::enablePictureTabs(bool usable)
{
    for (WQCustomButton* tab :
         {rotateItem_.data(), cropItem_.data(), effecttem_.data(), waterItem_.data(), subtitleItem_.data()})
        tab->setEnabled(usable);
}

bool ToolTabs::pictureToolsUsable() const { return host.shownVideostream() > 0 && host.preview().player(); }

void ToolTabs::showToolPanel(QWidget* panel)
{
    // Only the trim panel gets the range bar under the preview; every other panel gets the seek
    // bar back, with its position carried over by showRangeBar.
    const bool trimTab = panel == panels.trim->view();
    strip.showRangeBar(trimTab);
    for (QWidget* p : panels.views())
        p->setVisible(p == panel);
    // The crop overlay may not exist yet; when it does, it is visible only with the crop panel.
    if (WQUICliper* cliper = panels.crop->state().cliper)
        cliper->setVisible(panel == panels.crop->view());
    // The watermark tab leaves the overlay to the watermark tool.
    if (panel != panels.watermark->view())
        panels.watermark->hideOverlay();
}

void ToolTabs::selectTab(WQCustomButton* tab)
{
    // Exactly one of the six ends up selected, which showCurrentToolAgain relies on.
    for (WQCustomButton* t : {trimItem_.data(), rotateItem_.data(), cropItem_.data(), effecttem_.data(),
                              waterItem_.data(), subtitleItem_.data()})
        t->setSelected(t == tab);
}

// The two steps are independent: the mark goes back on a paused preview even when no refresh
// follows.
void ToolTabs::markAndRefreshPreview()
{
    if (!host.preview().isPlaying())
        panels.watermark->playerAddWater();
    if (host.preview().needRefresh)
        host.preview().player()->Refresh();
}

// Trim has no guard, so it always shows; leaving the watermark tab this way puts the preview's
// mark back on a paused picture.
void ToolTabs::actiontrimItem(WQCustomButton*)
{
    showToolPanel(panels.trim->view());
    selectTab(trimItem_);
    if (!host.preview().isPlaying())
        panels.watermark->playerAddWater();
}

void ToolTabs::actionRotateItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.rotate->view());
    selectTab(rotateItem_);
    // The crop state is synchronised before the picture is drawn again, for rotate as for crop.
    panels.crop->cropSynchronise();
    markAndRefreshPreview();
}

void ToolTabs::actionCropItem(WQCustomButton*)
{
    // Without a picture size there is nothing to crop (the tab is disabled).
    if (!pictureToolsUsable() || !panels.crop->cropUsable())
        return;
    showToolPanel(panels.crop->view());
    selectTab(cropItem_);
    panels.crop->cropSynchronise();
    markAndRefreshPreview();
}

void ToolTabs::actionEffectItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.effect->view());
    selectTab(effecttem_);
    markAndRefreshPreview();
}

void ToolTabs::actionWaterItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.watermark->view());
    panels.watermark->showStoredType();
    selectTab(waterItem_);
    // Paused, the mark is edited on the overlay and leaves the picture.
    if (!host.preview().isPlaying())
        panels.watermark->playerRemoveWater();
    // Editing the mark is enabled only while paused; unlike markAndRefreshPreview, this refresh
    // never puts the mark back on the picture.
    panels.watermark->waterEnAbeld(!host.preview().isPlaying());
    if (host.preview().needRefresh)
        host.preview().player()->Refresh();
}

void ToolTabs::actionSubtitleItem(WQCustomButton*)
{
    if (!pictureToolsUsable())
        return;
    showToolPanel(panels.subtitle->view());
    selectTab(subtitleItem_);
    markAndRefreshPreview();
}

void ToolTabs::showNoVideoNotice() { host.showAlertMessage(QStringLiteral(""), mainText("音频暂无此功能")); }

// Trim is dispatched directly. Picture tabs go through pictureTab, which tests only the stream
// count and leaves the player test to the action, so a file with a picture but no player does
// nothing on a press.
void ToolTabs::actionMouseUpForCustomButtonBlock(WQCustomButton* button)
{
    if (!button)
        return;
    // A picture tool on a file without a picture: the notice, and the trim
    // panel stays.
    const auto pictureTab = [this](WQCustomButton* tab, void (ToolTabs::*action)(WQCustomButton*)) {
        if (host.shownVideostream() == 0)
            showNoVideoNotice();
        else
            (this->*action)(tab);
    };
    if (button == trimItem_)
        actiontrimItem(button);
    else if (button == rotateItem_)
        pictureTab(button, &ToolTabs::actionRotateItem);
    else if (button == cropItem_)
        pictureTab(button, &ToolTabs::actionCropItem);
    else if (button == effecttem_)
        pictureTab(button, &ToolTabs::actionEffectItem);
    else if (button == waterItem_)
        pictureTab(button, &ToolTabs::actionWaterItem);
    else if (button == subtitleItem_)
        pictureTab(button, &ToolTabs::actionSubtitleItem);
}
