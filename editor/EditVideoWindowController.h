#pragma once
// The per-file edit window: a live preview of one listed file with a seek
// strip, the tool panels on the right (trim, rotate and flip, crop, effect,
// watermark, subtitle), previous and next file, Cancel and Done.
//
// The opener creates it with new, sets the inputs and calls showWindow();
// the window hides the main window, deletes itself when it closes and shows
// the main window again. It reports back only through its callbacks: the
// close callback exactly once, however it closes, the done callback at most
// once, from Done, with a range 0 <= start < stop <= duration, and each step
// to another file hands the shown file's edits back; it writes no entry.
//
// One class whose concerns live in one file each
// (EditVideoWindowController+<Concern>.cpp); each concern's state is grouped
// in its own member struct below. The tool panels, the seek strip and the
// tab strip are objects of their own. Frames are y-up (foundation/Geometry).
#include "MoviePlayerControl.h"
#include "controls/PlaybackTransport.h"
#include "controls/WQButton.h"
#include "controls/WQCustomButton.h"
#include "controls/WQCutProgressView.h"
#include "controls/WQProgressSlider.h"
#include "controls/WQSwitchButton.h"
#include "controls/WQTextField.h"
#include "editor/EditPreview.h"
#include "editor/SeekStrip.h"
#include "editor/ToolTabs.h"
#include "editor/panels/ToolPanels.h"
#include "editor/TrimTime.h"
#include "editor/WQUICliper.h"
#include "model/EditTools.h"
#include "model/EditResult.h"
#include "model/SimpleData.h"

#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EditTitledButton;
class ImageView;
class QAbstractButton;
class QLabel;
class ColorWell;
class QScrollArea;
class QSlider;
class ValueSlider;

class EditVideoWindowController : public QWidget, public WQButtonDelegate, public PanelHost, public ToolTabsHost {
    Q_OBJECT
public:
    // The tool shown first; any other value shows trim. The bits are the
    // main window's (model/EditTools.h), by the names this window uses.
    enum ToolItemType : qint64 {
        Trim = kToolTrim,
        Rotate = kToolRotate,
        Crop = kToolCrop,
        Effect = kToolEffect,
        Watermark = kToolWatermark,
        Subtitle = kToolSubtitle,
    };

    explicit EditVideoWindowController(MoviePlayerFactory factory = makeMoviePlayer, QWidget* parent = nullptr);
    ~EditVideoWindowController() override;

    // ---- Inputs, set by the opener before showWindow (interface and closing, +Closing.cpp) ----
    QString filePath;
    int32_t videostream = 0;  // above 0: the file has a picture and the picture tools are built
    int32_t audiostream = 0;
    // The file's edits: the window's own copy, which the tools change and
    // Done and previous/next hand back. Brightness,
    // contrast and saturation keep the values the file came with (or 0 after
    // the effect panel's Reset); the panel shows the ones handed back.
    FileEdits edits;
    qint64 toolItemType = Trim;
    // The opener's entries in a list of the window's own: read for stepping
    // and the shown file's source facts, never written through.
    FileList fileList;
    qint64 fileIndex = 0;  // the shown file's place in fileList
    QPointer<QWidget> mainView;  // a view of the main window, hidden while this one is open
    std::function<void()> closebackBlock;
    std::function<void(const EditResult&)> mediaConvertDoneCallbackBlock;
    // A step to another file hands the shown file's edits back through this
    // one, for that file alone.
    std::function<void(const EditResult&)> storeEditsBlock;
    // The inputs above that an entry holds (file, streams and a copy of its
    // edits): the opener and previous/next fill the window alike.
    void loadFromEntry(const SimpleData& entry);

    // Builds the window once (its content, the player, the stored edits) and
    // shows it; the main window is hidden. Does nothing once closed.
    void showWindow();
    void loadWindow();
    bool isWindowLoaded() const { return frame.loaded; }

    // ---- Frame and layout (EditVideoWindowController.cpp) ----
    void windowDidLoad();
    // Size and centring, on the first activation only: later activations
    // come from the window's own alerts and dialogs and must not move it.
    void windowDidBecomeMain();
    // The window, title bar and borders included, at most 1252 x 644 and
    // fitted into the screen's available area, centred there; its minimum
    // size is that size.
    void fitIntoScreen();
    // The title bar and borders the window manager put around the window.
    QMargins windowFrameMargins() const;
    // Lays every area out again for the window's current size.
    void changesize();
    void initBottomView();
    void initRightView();
    // A one-button sheet on this window; a null message shows "AlertMessageText".
    void showAlertMessage(const QString& message, const QString& informative) override;
    // The picture size in video pixels, turned by the user's rotation.
    QSizeF getVideoSizeForTrack() const override;
    // Where the player draws the picture inside playerView (y-up): the
    // display aspect (sample aspect applied) fitted into the preview.
    QRectF pictureRect() const override;

    struct Frame {
        bool loaded = false;
        bool sizedOnce = false;  // size and centring were applied
        int32_t windowsWidth = 1252;
        int32_t windowsHeight = 644;
        QMargins fittedFrameMargins;  // the frame the last fit allowed for
        QWidget* customView = nullptr;
        QWidget* playerView = nullptr;
        QWidget* bottomView = nullptr;
        QAbstractButton* upFileBtn = nullptr;
        QAbstractButton* playPauseBtn = nullptr;
        QAbstractButton* downFileBtn = nullptr;
        WQButton* cancelBtn = nullptr;
        WQButton* completedBtn = nullptr;
        ImageView* rightContentView = nullptr;
        ImageView* rightTopView = nullptr;
        qreal rightContentHeight = 534;
        QSizeF videoSize;
    };
    Frame frame;

    // The tool panels, each the delegate of its own controls; children of
    // the window.
    ToolPanels panels;

    // ---- What the panels and the tabs ask of the window (PanelHost,
    // ToolTabsHost, +PanelHost.cpp) ----
    FileEdits& fileEdits() override { return edits; }
    int32_t shownVideostream() const override { return videostream; }
    qint64 frameMicroseconds() const override;
    EditPreview& preview() override { return playback; }
    void playPreview(bool play) override;
    WQCutProgressView* cutProgressView() const override { return strip->cutProgressView(); }
    WQTextField* wqPlayerLeftTimeLabel() const override { return strip->wqPlayerLeftTimeLabel(); }
    WQTextField* wqPlayerRightTimeLabel() const override { return strip->wqPlayerRightTimeLabel(); }
    QSizeF videoSize() const override { return frame.videoSize; }
    QSizeF takeVideoSize() override;
    QWidget* playerView() const override { return frame.playerView; }
    void pictureShapeChanged() override;
    void updatePreviewWatermark() override;
    QWidget* dialogParent() override { return this; }

    // ---- Opening a file (+Opening.cpp) ----
    void displayViewChildes();
    // Brings the stored edits into the trim controls, the labels and the
    // player; previous and next run the same three steps.
    void restoreEditState();
    // Subtitle and effects (when `pictureEdits`), rotation, flips, volume
    // and picture adjustment into the player.
    void restorePlayerSettings(bool pictureEdits);
    // The preview at the range's start, the labels and the visible bar with it.
    void restorePosition();

    // The picture tools (the crop overlay, the subtitle, effect, watermark,
    // rotate and crop panels, the watermark overlay), built once: at opening
    // for a file with a picture, else at the first step to one.
    void buildPictureTools();
    // The tool panels' controls keep their distance from the tabs when a
    // short window shortens the panels.
    void pinPanelContentsToTop();
    // The picture tabs usable unless the file has a picture of no size.
    void enablePictureTabs();

    struct Opening {
        bool pictureToolsBuilt = false;
    };
    Opening opening;

    // ---- Preview playback (+Playback.cpp) ----
    void initplayer();
    void action_playPauseBtn();
    void addObserverTimer();
    void removeObserVer();
    // The position tick: labels, bar, and keeping playback to the trim range.
    void changePlayerSlider();
    // End of playback, from the player or from the tick at the range's end.
    void playerDidEndHandler();

    // The player, its transport (play and pause, the position timer, the
    // seek bar and the time labels) and needRefresh.
    EditPreview playback;
    // The seek bar, the trim range bar and the time labels under the
    // preview; a child of the window.
    SeekStrip* strip = nullptr;
    MoviePlayerControl* wqPlayer() const { return playback.player(); }

    // The tab strip above the tool panels, the delegate of its own tabs; a
    // child of the window.
    ToolTabs* tabs = nullptr;

    // Cancel and Done (EditVideoWindowController.cpp).
    void actionMouseUpForWQButtonBlock(WQButton* button) override;

    // ---- Interface and closing (+Closing.cpp) ----
    void actionCancelBtn(WQButton* sender);
    // Runs the closing steps once, however the window closes; answers true.
    bool windowShouldClose();
    bool isClosed() const override { return closing.closed; }
    // The opener is going away: its entries, its view and its callbacks are
    // let go of before the window closes, so nothing refers to them any more.
    void openerWentAway();

    struct Closing {
        bool closed = false;
    };
    Closing closing;

    // ---- Done (+Done.cpp) ----
    void actionDoneBtn(WQButton* sender);
    // The trim range as the edits hold it, judged by the trim panel.
    using TrimRangeRead = TrimPanel::TrimRangeRead;
    // Every edit as the window shows it, with `range` as read: what Done
    // and previous/next hand back.
    FileEdits shownEdits(const TrimRangeRead& range) const;

public:
    // Previous and next file (+PreviousNext.cpp)
    void actionUpFile();
    void actionDownFilesBtn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A fit again once the window manager has framed the window.
    void fitOnceFramed();
    // Closing steps a to d, once.
    void runClosingSteps();
    // The transport's look and tick, this window's.
    void setUpTransport();
    void setPlayPauseImage(bool playing);
    // The entry of the file shown in the opener's list, or none.
    const SimpleData* shownEntry() const;
    // Previous and next: this file's edits handed back, the neighbour
    // `direction` away loaded and shown.
    void stepToFile(qint64 direction);
    // What a step hands back for `entry`: a range that cannot be handed on
    // leaves the entry's earlier range, and the mode it belongs with.
    FileEdits steppedEdits(const SimpleData& entry, const TrimRangeRead& range) const;
    void showLoadedFile();
};
