// Opening a file: the areas and panels are built in their order, the stored
// edits reach the trim controls, the time labels and the player, and the
// tool the main window asked for is shown.
#include "editor/EditVideoWindowController.h"
#include "editor/EditorLogging.h"

#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

void EditVideoWindowController::displayViewChildes()
{
    playback.needRefresh = true;
    panels.effect->setEffectTypes(readEffectList());

    frame.playerView = new QWidget(frame.customView);
    frame.playerView->setAutoFillBackground(true);
    QPalette black = frame.playerView->palette();
    black.setColor(QPalette::Window, Qt::black);
    frame.playerView->setPalette(black);
    setUpFrame(frame.playerView, QRectF(0, frame.windowsHeight - 480, 855, 480));
    setUpFrame(frame.playerView, QRectF(0, 118, frame.windowsWidth - 396, frame.windowsHeight - 140));

    frame.rightContentView = new ImageView(frame.customView);
    // It holds the tabs and the panels, so unlike a plain picture it takes clicks.
    frame.rightContentView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    frame.rightContentView->setImageScaling(ImageView::ScaleAxesIndependently);
    setUpFrame(frame.rightContentView, QRectF(855, 70, 396, 534), HeightSizable);

    const bool video = videostream > 0;
    initBottomView();
    strip->initPlayerBottomView(frame.customView);
    initplayer();
    if (video)
        panels.crop->initPlayerCliper();
    initRightView();
    tabs->initRightViewNavgationView(frame.rightTopView);
    panels.trim->initTrimView();
    if (video)
        buildPictureTools();
    pinPanelContentsToTop();

    panels.trim->showEdits();
    tabs->actiontrimItem(tabs->trimItem());
    restoreEditState();
    tabs->showFirstTool(toolItemType);

    enablePictureTabs();
}

void EditVideoWindowController::pinPanelContentsToTop()
{
    // A panel only ever shortens from below (see changesize), so what it
    // holds stays under the tabs; a control a panel keeps at its bottom, or
    // one that stretches, says so itself when it is built.
    for (QWidget* panel : panels.views()) {
        for (QObject* object : panel->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && autoresizeMask(child) == ResizeNone)
                setAutoresize(child, MinYMargin);
        }
    }
}

void EditVideoWindowController::buildPictureTools()
{
    if (opening.pictureToolsBuilt)
        return;
    opening.pictureToolsBuilt = true;
    // At opening the crop overlay is already made, right after the player.
    if (!panels.crop->state().cliper)
        panels.crop->initPlayerCliper();
    panels.subtitle->initSubtitleView();
    panels.effect->initEffectView();
    panels.watermark->initWaterView();
    panels.rotate->initAdjustView();
    panels.crop->initCropView();
    panels.watermark->initWatermarkView();
    // Also when a step from a file without video builds them late.
    pinPanelContentsToTop();
}

void EditVideoWindowController::enablePictureTabs()
{
    const QSizeF shown = getVideoSizeForTrack();
    // The crop too: its fractions would divide by the empty size.
    const bool usable = !(videostream > 0 && (shown.width() == 0 || shown.height() == 0));
    tabs->enablePictureTabs(usable);
}

void EditVideoWindowController::restoreEditState()
{
    panels.trim->restoreTrimRange();
    restorePlayerSettings(videostream > 0);
    restorePosition();
}

void EditVideoWindowController::restorePlayerSettings(bool pictureEdits)
{
    MoviePlayerControl* player = wqPlayer();
    if (!player)
        return;
    if (pictureEdits)
        panels.subtitle->restoreSubtitle();
    if (pictureEdits) {
        player->ClearImageEffect();
        for (int i = 0; i < edits.effectTypes.size(); ++i) {
            player->AddImageEffect(edits.effectTypes[i]);
            qCDebug(lcEditor, "effectType_%d : %d", i, edits.effectTypes[i]);
        }
    }
    player->SetRotateAngle(edits.convertRateAngle);
    player->SetHFlip(edits.hFlip);
    player->SetVFlip(edits.vFlip);
    player->SetVolume(edits.volume);
    player->SetBCS(edits.brightness, edits.contrast, edits.saturation);
}

void EditVideoWindowController::restorePosition()
{
    playback.seekToMicroseconds(edits.cutTimeRange_start);
    // Both bars show the preview's place, so that switching tabs shows it too.
    if (const std::optional<float> p = playback.transport()->showPlayHead(edits.cutTimeRange_start))
        strip->cutProgressView()->setProgress(*p);
}

void EditVideoWindowController::loadFromEntry(const SimpleData& entry)
{
    filePath = entry.path;
    // The streams follow the file shown: they decide which tools it can use.
    videostream = entry.sourceData.exist;
    audiostream = entry.sourceData.a_exist;
    // A copy: its watermark and subtitle settings are the window's own.
    edits = entry.edits;
}
