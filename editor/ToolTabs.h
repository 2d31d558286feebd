#pragma once
// The tab strip above the edit window's tool panels: one tab per tool
// (trim, rotate and flip, crop, effect, watermark; subtitle hidden), the
// delegate of its own tab buttons. A tab shows its panel and hides the
// others, puts the trim range bar or the seek bar under the preview, shows
// the crop and watermark overlays with their own tools, and selects itself.
// A picture tab on a file without a picture shows a notice instead and the
// trim panel stays. The window places the strip and enables its picture
// tabs; the tabs reach the window through ToolTabsHost.
#include "controls/WQCustomButton.h"

#include <QObject>
#include <QPointer>

class EditPreview;
class QString;
class QWidget;
class SeekStrip;
struct ToolPanels;

// What the tabs ask of the edit window.
class ToolTabsHost {
public:
    // The shown file's video stream count: above 0 with a picture.
    virtual int32_t shownVideostream() const = 0;
    // The preview: playing or not, its player, and whether it needs a refresh.
    virtual EditPreview& preview() = 0;
    // A one-button sheet on the window; a null message shows "AlertMessageText".
    virtual void showAlertMessage(const QString& message, const QString& informative) = 0;

protected:
    ~ToolTabsHost() = default;
};

class ToolTabs : public QObject, public WQCustomButtonDelegate {
    Q_OBJECT
public:
    // `panels` and `strip` are the window's and outlive the tabs.
    ToolTabs(ToolTabsHost& host, const ToolPanels& panels, SeekStrip& strip, QObject* parent);

    // Built once in `parent`, the area above the panels, one fifth of its
    // width each, the trim tab selected and the subtitle tab hidden.
    void initRightViewNavgationView(QWidget* parent);
    // The tool the opener asked for, by the bits of model/EditTools.h; any
    // other value shows trim.
    void showFirstTool(qint64 toolItemType);
    // The tab shown before a step shows the new file, or the trim tab when
    // the new file cannot use it.
    void showCurrentToolAgain();
    // The five picture tabs usable or not; the trim tab always is.
    void enablePictureTabs(bool usable);
    bool watermarkTabSelected() const { return waterItem_ && waterItem_->selected(); }

    // The six tab actions; the tab itself is not read.
    void actiontrimItem(WQCustomButton* tab);
    void actionRotateItem(WQCustomButton* tab);
    void actionCropItem(WQCustomButton* tab);
    void actionEffectItem(WQCustomButton* tab);
    void actionWaterItem(WQCustomButton* tab);
    void actionSubtitleItem(WQCustomButton* tab);
    void actionMouseUpForCustomButtonBlock(WQCustomButton* button) override;

    WQCustomButton* trimItem() const { return trimItem_; }
    WQCustomButton* rotateItem() const { return rotateItem_; }
    WQCustomButton* cropItem() const { return cropItem_; }
    WQCustomButton* effecttem() const { return effecttem_; }
    WQCustomButton* waterItem() const { return waterItem_; }
    WQCustomButton* subtitleItem() const { return subtitleItem_; }  // hidden

private:
    // Shows the one tool panel and its bar, hides the others (the visibility table).
    void showToolPanel(QWidget* panel);
    void selectTab(WQCustomButton* tab);
    // The picture tools' guard: a picture and a player.
    bool pictureToolsUsable() const;
    void showNoVideoNotice();
    // Unless playing, the preview's watermark back on the picture; the
    // picture drawn again when the preview needs it.
    void markAndRefreshPreview();

    ToolTabsHost& host;
    const ToolPanels& panels;
    SeekStrip& strip;
    // Children of the window's content, which deletes them with itself.
    QPointer<WQCustomButton> trimItem_;
    QPointer<WQCustomButton> rotateItem_;
    QPointer<WQCustomButton> cropItem_;
    QPointer<WQCustomButton> effecttem_;
    QPointer<WQCustomButton> waterItem_;
    QPointer<WQCustomButton> subtitleItem_;
};
