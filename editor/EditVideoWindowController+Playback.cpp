// Preview playback: the player on the file, play and pause, the seek bar,
// the position tick that keeps playback to the trim range, and the end of
// playback.
#include "editor/EditVideoWindowController.h"
#include "editor/EditorLogging.h"

#include "editor/EditImageButton.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"
#include "foundation/MediaTime.h"
#include "jobs/DrawTextToBitmap.h"

#include <cmath>

void EditVideoWindowController::setUpTransport()
{
    PlaybackTransport* transport = playback.transport();
    transport->setPlayPauseLook([this](bool playing) { setPlayPauseImage(playing); });
    connect(transport, &PlaybackTransport::ticked, this, &EditVideoWindowController::changePlayerSlider);
}

void EditVideoWindowController::initplayer()
{
    // Overlays live on the player's view; they move onto the new one.
    QList<QPair<QWidget*, bool>> overlays;
    for (QWidget* overlay : std::initializer_list<QWidget*>{panels.crop->state().cliper, panels.watermark->state().watermarkView}) {
        if (overlay) {
            overlays.append({overlay, overlay->isVisibleTo(overlay->parentWidget())});
            overlay->setParent(nullptr);
        }
    }
    frame.videoSize = getVideoSizeForTrack();
    MoviePlayerControl* player = playback.open(filePath, frame.playerView);
    if (QWidget* view = player->view()) {
        for (const auto& [overlay, shown] : overlays) {
            overlay->setParent(view);
            overlay->setVisible(shown);
        }
    }
    QPointer<EditVideoWindowController> self(this);
    player->setPlayerDidEndBlock([self] {
        if (self)
            self->playerDidEndHandler();
    });
    playback.transport()->stopped();
    player->SetDrawTextCallback(DrawTextToBitmap);
}

void EditVideoWindowController::setPlayPauseImage(bool playing)
{
    if (auto* button = static_cast<EditImageButton*>(frame.playPauseBtn))
        button->setImage(bundleImage(playing ? QStringLiteral("Brisvale.bundle/Resources/edit_btnpause_normal.png")
                                             : QStringLiteral("Brisvale.bundle/Resources/edit_btnplay_normal.png")));
}

void EditVideoWindowController::action_playPauseBtn() { playPreview(!playback.isPlaying()); }

void EditVideoWindowController::playPreview(bool play)
{
    if (!wqPlayer())
        return;
    const bool onWatermarkTab = tabs->watermarkTabSelected();
    if (play) {
        playback.transport()->play();
        panels.watermark->hideOverlay();
        if (onWatermarkTab) {
            panels.watermark->playerAddWater();
            panels.watermark->waterEnAbeld(false);
        }
    } else {
        playback.transport()->pause();
        if (onWatermarkTab) {
            panels.watermark->playerRemoveWater();
            panels.watermark->waterEnAbeld(true);
        }
    }
    panels.trim->showPlaying(play);
}

void EditVideoWindowController::addObserverTimer() { playback.transport()->startTicks(); }

void EditVideoWindowController::removeObserVer() { playback.transport()->stopTicks(); }

void EditVideoWindowController::changePlayerSlider()
{
    playback.needRefresh = false;
    if (!wqPlayer())
        return;
    const qint64 cur = playback.currentMicroseconds();
    qCDebug(lcEditor, "当前播放时间：%f", double(cur) / 1e6);
    // The seek bar follows the play head; with the trim bar shown, the trim
    // bar does and keeps playback to the range.
    WQCutProgressView* bar = strip->cutProgressView();
    const std::optional<float> p = playback.transport()->showPlayHead(cur, bar->isHidden());
    if (p && !bar->isHidden() && panels.trim->keepToTrimRange(*p))
        playerDidEndHandler();
}

void EditVideoWindowController::playerDidEndHandler()
{
    MoviePlayerControl* player = wqPlayer();
    if (!player)
        return;
    player->stop();
    playback.transport()->stopped();
    playback.needRefresh = true;
    if (tabs->watermarkTabSelected()) {
        // Paused on the watermark tab: the mark is edited on the overlay.
        panels.watermark->playerRemoveWater();
        panels.watermark->waterEnAbeld(true);
    }
    WQCutProgressView* bar = strip->cutProgressView();
    const bool keepRange = !bar->isHidden() && !bar->isFanxuan();
    playback.seekToMicroseconds(keepRange ? playback.microsecondsAt(bar->lowerValue()) : 0);
    panels.trim->showPlaying(false);
    if (keepRange) {
        // The labels tell where playback ended, the preview stands at the start.
        playback.transport()->showTimes(playback.microsecondsAt(bar->upperValue()));
        bar->setProgress(bar->lowerValue());
    } else {
        strip->wqPlayerRightTimeLabel()->setText(trimtime::text(0));
    }
}
