// Preview playback: the player on the file, play and pause, the seek bar,
// the position tick that keeps playback to the trim range, and the end of
// playback.
#include "editor/EditVideoWindowController.h"

#include "editor/EditImageButton.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"
#include "foundation/MediaTime.h"
#include "jobs/DrawTextToBitmap.h"

#include <QTimer>
#include <cmath>

namespace {
constexpr int kTickMs = 200;
}  // namespace

void EditVideoWindowController::initplayer()
{
    // Overlays live on the player's view; they move onto the new one.
    QList<QPair<QWidget*, bool>> overlays;
    for (QWidget* overlay : std::initializer_list<QWidget*>{crop.cliper, watermark.watermarkView}) {
        if (overlay) {
            overlays.append({overlay, overlay->isVisibleTo(overlay->parentWidget())});
            overlay->setParent(nullptr);
        }
    }
    if (MoviePlayerControl* old = wqPlayer()) {
        old->pause();
        old->closePlayer();
        playback.wqPlayer.reset();
    }
    frame.videoSize = getVideoSizeForTrack();
    playback.wqPlayer = factory_(filePath, QRectF(frame.playerView->rect()));
    MoviePlayerControl* player = wqPlayer();
    if (QWidget* view = player->view()) {
        view->setParent(frame.playerView);
        player->setFrame(QRectF(0, 1, frame.playerView->width(), frame.playerView->height() - 1));
        view->show();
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
    playback.isPlaying = false;
    player->SetDrawTextCallback(DrawTextToBitmap);
}

qint64 EditVideoWindowController::durationMicroseconds() const
{
    return wqPlayer() ? std::max<qint64>(wqPlayer()->duration().microseconds(), 0) : 0;
}

qint64 EditVideoWindowController::currentMicroseconds() const
{
    return wqPlayer() ? wqPlayer()->currentTime().microseconds() : 0;
}

void EditVideoWindowController::seekToMicroseconds(qint64 us)
{
    if (wqPlayer())
        wqPlayer()->seekTime(MediaTime::fromMicroseconds(us));
}

float EditVideoWindowController::fractionOf(qint64 us) const
{
    // An unknown or empty duration never reaches a control as NaN.
    const qint64 D = durationMicroseconds();
    return D > 0 ? float(double(us) / double(D)) : 0.0f;
}

qint64 EditVideoWindowController::microsecondsAt(double fraction) const
{
    if (!std::isfinite(fraction))
        return 0;
    return std::llround(fraction * double(durationMicroseconds()));
}

qint64 EditVideoWindowController::frameMicroseconds() const
{
    const SimpleData* entry = shownEntry();
    return ::frameMicroseconds(entry ? entry->sourceData.fps : 0);
}

void EditVideoWindowController::setPlayPauseImage(bool playing)
{
    static_cast<EditImageButton*>(frame.playPauseBtn)
        ->setImage(bundleImage(playing ? QStringLiteral("Brisvale.bundle/Resources/edit_btnpause_normal.png")
                                       : QStringLiteral("Brisvale.bundle/Resources/edit_btnplay_normal.png")));
}

void EditVideoWindowController::showPosition(qint64 us)
{
    frame.wqPlayerLeftTimeLabel->setText(trimtime::text(us));
    frame.wqPlayerRightTimeLabel->setText(trimtime::text(durationMicroseconds() - us));
}

void EditVideoWindowController::showZeroTimes()
{
    frame.wqPlayerLeftTimeLabel->setText(trimtime::zeroText());
    frame.wqPlayerRightTimeLabel->setText(trimtime::zeroText());
}

void EditVideoWindowController::action_playPauseBtn()
{
    MoviePlayerControl* player = wqPlayer();
    if (!player)
        return;
    playback.isPlaying = !playback.isPlaying;
    const bool onWatermarkTab = tabs.waterItem && tabs.waterItem->selected();
    if (!playback.isPlaying) {
        player->pause();
        removeObserVer();
        if (onWatermarkTab) {
            playerRemoveWater();
            waterEnAbeld(true);
        }
    } else {
        player->play();
        addObserverTimer();
        if (watermark.watermarkView)
            watermark.watermarkView->hide();
        if (onWatermarkTab) {
            playerAddWater();
            waterEnAbeld(false);
        }
    }
    setPlayPauseImage(playback.isPlaying);
    if (trim.playTrimBtn)
        trim.playTrimBtn->setSelected(playback.isPlaying);
}

void EditVideoWindowController::addObserverTimer()
{
    removeObserVer();
    // Qt's timers keep firing while a control is dragged or a menu is open.
    auto* timer = new QTimer(this);
    timer->setInterval(kTickMs);
    connect(timer, &QTimer::timeout, this, [this] { changePlayerSlider(); });
    timer->start();
    playback.observeTimer = timer;
}

void EditVideoWindowController::removeObserVer()
{
    if (QTimer* timer = playback.observeTimer) {
        timer->stop();
        timer->deleteLater();
    }
    playback.observeTimer = nullptr;
}

void EditVideoWindowController::changePlayerSlider()
{
    playback.needRefresh = false;
    MoviePlayerControl* player = wqPlayer();
    if (!player)
        return;
    const qint64 cur = currentMicroseconds();
    const qint64 D = durationMicroseconds();
    qDebug("当前播放时间：%f", double(cur) / 1e6);
    if (D <= 0) {
        showZeroTimes();
        return;
    }
    showPosition(cur);
    float p = fractionOf(cur);
    WQCutProgressView* bar = frame.cutProgressView;
    if (bar->isHidden()) {
        frame.progressSlider->setProgress(p);
        return;
    }
    bar->setProgress(p);
    const float low = bar->lowerValue();
    const float up = bar->upperValue();
    if (!bar->isFanxuan()) {
        // About one frame of slack, so that a position just before the
        // handle (a seek lands on the frame at or before it) is not pulled
        // forward on every tick.
        const float slack = fractionOf(frameMicroseconds());
        if (p < low - slack) {
            player->pause();
            seekToMicroseconds(microsecondsAt(low));
            player->play();
            bar->setProgress(low);
            p = low;
        }
        if (p > up) {
            // The player's stop rewinds without calling the end block: end
            // here, or the next tick would start the range again forever.
            player->stop();
            playerDidEndHandler();
        }
    } else if (low < p && p < up) {
        player->pause();
        seekToMicroseconds(microsecondsAt(up));
        player->play();
        bar->setProgress(up);
    }
}

void EditVideoWindowController::playerDidEndHandler()
{
    MoviePlayerControl* player = wqPlayer();
    if (!player)
        return;
    player->stop();
    removeObserVer();
    playback.needRefresh = true;
    playback.isPlaying = false;
    if (tabs.waterItem && tabs.waterItem->selected()) {
        // Paused on the watermark tab: the mark is edited on the overlay.
        playerRemoveWater();
        waterEnAbeld(true);
    }
    WQCutProgressView* bar = frame.cutProgressView;
    const bool keepRange = !bar->isHidden() && !bar->isFanxuan();
    seekToMicroseconds(keepRange ? microsecondsAt(bar->lowerValue()) : 0);
    setPlayPauseImage(false);
    if (trim.playTrimBtn)
        trim.playTrimBtn->setSelected(false);
    const qint64 D = durationMicroseconds();
    if (keepRange) {
        const qint64 up = microsecondsAt(bar->upperValue());
        frame.wqPlayerLeftTimeLabel->setText(trimtime::text(up));
        frame.wqPlayerRightTimeLabel->setText(trimtime::text(D - up));
        bar->setProgress(bar->lowerValue());
    } else {
        frame.wqPlayerRightTimeLabel->setText(trimtime::text(0));
    }
}

void EditVideoWindowController::actionMouseDownForProgressSliderBlock(WQProgressSlider* slider, float)
{
    if (slider != frame.progressSlider || !playback.isPlaying || !wqPlayer())
        return;
    removeObserVer();
    wqPlayer()->pause();
    setPlayPauseImage(false);
}

void EditVideoWindowController::actionProgressForProgressSliderBlock(WQProgressSlider* slider, float progress)
{
    if (slider != frame.progressSlider)
        return;
    const qint64 t = microsecondsAt(progress);
    seekToMicroseconds(t);
    showPosition(t);
}

void EditVideoWindowController::actionMouseUpForProgressSliderBlock(WQProgressSlider* slider, float)
{
    if (slider != frame.progressSlider || !playback.isPlaying || !wqPlayer())
        return;
    removeObserVer();
    wqPlayer()->play();
    addObserverTimer();
    setPlayPauseImage(true);
}
