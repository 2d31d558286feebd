/*
 * A player window: a black player area above a control bar holding image buttons, two time labels
 * and two sliders. The constructor builds the widgets and a PlaybackTransport whose callbacks
 * reach whatever player is current. loadWindow, which takes effect once, sizes the window, adds
 * the sliders and images, and creates the first player from filePath through factory_. Stepping
 * within fileList closes the old player and creates a new one. While modal, the window runs its
 * own nested event loop; it leaves that loop for full screen and re-enters it on return. Closing
 * stops playback, closes the player, calls closebackBlock and quits the loop.
 */
#include "app/PlayerWindController.h"

#include "app/AppLogging.h"
#include "app/PlayerImageButton.h"
#include "controls/HelpClass.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/ClockText.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/Screen.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <cmath>

namespace {

// Height of the control bar; the player area starts at this height and fills the rest.
constexpr qreal kBarHeight = 60;
// As the bar widens, kStayLeft keeps a control at a fixed distance from the bar's left edge, and
// kStayRight from its right edge.
constexpr unsigned kStayLeft = MaxXMargin | MaxYMargin;
constexpr unsigned kStayRight = MinXMargin | MaxYMargin;

QImage image(const char* relative) { return bundleImage(QString::fromUtf8(relative)); }

// The window's sliders are thinner than the control's defaults. The control
// puts its parts back at its own geometry whenever it is resized (full
// screen), so this one lays them out again after it.
class PlayerBarSlider : public WQProgressSlider {
public:
    PlayerBarSlider(const QRectF& frame, QWidget* parent, const QRectF& knob, const QImage& knobImage)
        : WQProgressSlider(frame, parent), knob_(knob)
    {
        tickMarkView()->setImage(knobImage);
        layOutParts();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        WQProgressSlider::resizeEvent(event);
        layOutParts();
    }

private:
    // The track is a strip 3 units high at y 14, as wide as the slider; knob_ is the knob frame
    // the caller gives.
    static constexpr qreal kTrackY = 14;
    static constexpr qreal kTrackHeight = 3;

    void layOutParts()
    {
        const qreal w = width();
        setUpFrame(progressBackView(), QRectF(0, kTrackY, w, kTrackHeight), autoresizeMask(progressBackView()));
        setUpFrame(progressTintView(), QRectF(0, kTrackY, w, kTrackHeight), autoresizeMask(progressTintView()));
        setUpFrame(tickMarkView(), knob_, autoresizeMask(tickMarkView()));
        setProgress(progress());  // knob and played part to the value
    }

    QRectF knob_;
};

QLabel* timeLabel(QWidget* parent, const QRectF& frame, unsigned autoresize)
{
    auto* label = new QLabel(parent);
    label->setFont(systemFont(12));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: rgb(225, 225, 230); background: transparent;"));
    // Shows timeText(0) until the transport first updates it.
    label->setText(PlayerWindController::timeText(0));
    setUpFrame(label, frame, autoresize);
    return label;
}

PlayerImageButton* barButton(QWidget* parent, const QRectF& frame, unsigned autoresize)
{
    auto* button = new PlayerImageButton(parent);
    setUpFrame(button, frame, autoresize);
    return button;
}

}  // namespace

PlayerWindController::PlayerWindController(MoviePlayerFactory factory, QWidget* parent)
    : QWidget(parent, Qt::Window), factory_(std::move(factory))
{
    // A closed window deletes itself, so the destructor runs after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(24, 24, 28));
    setPalette(palette);
    buildContent();
    setUpTransport();
}

PlayerWindController::~PlayerWindController()
{
    removeObserVer();
    // closePlayer is skipped when windowShouldClose has already called it, so these two paths
    // never close the player twice.
    if (wqPlayer_ && !closed_)
        wqPlayer_->closePlayer();
    qCDebug(lcApp, "%s", Q_FUNC_INFO);
}

// The parts the window description supplies: the player area above a
// control bar that holds the buttons and the time labels. Frames are y-up in
// a window of the size windowDidLoad gives.
void PlayerWindController::buildContent()
{
    // The window is built at 1025 x 720 so the frames below use fixed numbers; windowDidLoad
    // resizes it later, and the autoresize masks carry the parts along.
    resize(1025, 720);
    const qreal w = width();
    const qreal h = height();
    wqPlayerView = new QWidget(this);
    wqPlayerView->setAutoFillBackground(true);
    QPalette black = wqPlayerView->palette();
    black.setColor(QPalette::Window, Qt::black);
    wqPlayerView->setPalette(black);
    setUpFrame(wqPlayerView, QRectF(0, kBarHeight, w, h - kBarHeight), WidthSizable | HeightSizable);

    tabbarView = new ImageView(this);
    // The bar holds the controls, so unlike a plain picture it takes clicks.
    tabbarView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setUpFrame(tabbarView, QRectF(0, 0, w, kBarHeight), WidthSizable | MaxYMargin);

    leftPlayBtn = barButton(tabbarView, QRectF(14, 14, 32, 32), kStayLeft);
    playPauseBtn = barButton(tabbarView, QRectF(54, 10, 40, 40), kStayLeft);
    rightPlayBtn = barButton(tabbarView, QRectF(102, 14, 32, 32), kStayLeft);
    startTimeLabel = timeLabel(tabbarView, QRectF(146, 20, 64, 20), kStayLeft);
    // Right-side frames are measured from w. With w 1025, the end label sits at x 621 and the
    // subtitle button at x 965.
    endTimeLabel = timeLabel(tabbarView, QRectF(w - 404, 20, 64, 20), kStayRight);
    volumeLower = barButton(tabbarView, QRectF(w - 330, 18, 24, 24), kStayRight);
    volumeUpper = barButton(tabbarView, QRectF(w - 180, 18, 24, 24), kStayRight);
    carameraBtn = barButton(tabbarView, QRectF(w - 140, 16, 28, 28), kStayRight);
    fullScreenBtn = barButton(tabbarView, QRectF(w - 100, 16, 28, 28), kStayRight);
    subtitleBtn = barButton(tabbarView, QRectF(w - 60, 16, 28, 28), kStayRight);

    connect(leftPlayBtn, &QAbstractButton::clicked, this, [this] { actionLeftPlayBtn(); });
    connect(playPauseBtn, &QAbstractButton::clicked, this, [this] { actionPlayPauseBtn(); });
    connect(rightPlayBtn, &QAbstractButton::clicked, this, [this] { actionRightPlayBtn(); });
    connect(volumeLower, &QAbstractButton::clicked, this, [this] { actionVolumeLower(); });
    connect(volumeUpper, &QAbstractButton::clicked, this, [this] { actionvolumeUpper(); });
    connect(carameraBtn, &QAbstractButton::clicked, this, [this] { actionCarameraBtn(); });
    connect(fullScreenBtn, &QAbstractButton::clicked, this, [this] { actionFullScreenBtn(); });
    connect(subtitleBtn, &QAbstractButton::clicked, this, [this] { actionAddSubtitle(); });
}

void PlayerWindController::setUpTransport()
{
    transport_ = new PlaybackTransport(this);
    PlaybackTransport::Player player;
    // Each callback checks wqPlayer_, because the player is replaced on every step and does not
    // exist before the first initplayer.
    player.play = [this] {
        if (wqPlayer_)
            wqPlayer_->play();
    };
    player.pause = [this] {
        if (wqPlayer_)
            wqPlayer_->pause();
    };
    player.seek = [this](qint64 us) {
        if (wqPlayer_)
            wqPlayer_->seekTime(MediaTime::fromMicroseconds(us));
    };
    // The transport works in microseconds; with no player, position and duration are 0.
    player.position = [this] { return wqPlayer_ ? wqPlayer_->currentTime().microseconds() : 0; };
    player.duration = [this] { return wqPlayer_ ? wqPlayer_->duration().microseconds() : 0; };
    transport_->setPlayer(std::move(player));
    transport_->setTimeLabels(startTimeLabel, endTimeLabel);
    // The transport's microseconds become seconds for the clock text; for example, 90,000,000
    // becomes 90.
    transport_->setTimeText([](qint64 us) { return timeText(double(us) / 1e6); });
    transport_->setPlayPauseLook([this](bool playing) { showPlayPause(playing); });
    connect(transport_, &PlaybackTransport::ticked, this, &PlayerWindController::changePlayer);
}

void PlayerWindController::showPlayPause(bool playing)
{
    // While playing, the pause image has no hover alternate; while paused, the play image has one.
    if (playing) {
        playPauseBtn->setImage(image("Brisvale.bundle/playImages/暂停默认.png"));
        playPauseBtn->setAlternateImage({});
    } else {
        playPauseBtn->setImage(image("Brisvale.bundle/playImages/播放默认.png"));
        playPauseBtn->setAlternateImage(image("Brisvale.bundle/playImages/播放移动.png"));
    }
}

void PlayerWindController::loadWindow()
{
    // Lays out the window and creates the first player only once, however often runModal calls
    // this.
    if (loaded_)
        return;
    loaded_ = true;
    windowDidLoad();
}

void PlayerWindController::windowDidLoad()
{
    // Size: 1025 x 720 on a 1440 x 900 screen, in proportion on others, centred.
    const QSizeF screen = mainScreenSize();
    const float sw = float(screen.width());
    const float sh = float(screen.height());
    const float w = sw * 1025 / 1440;
    const float h = sh * 720 / 900;
    setGeometry(QRectF((sw - w) / 2, (sh - h) / 2, w, h).toRect());

    isFull = false;

    tabbarView->setImageScaling(ImageView::ScaleAxesIndependently);
    tabbarView->setImage(image("Brisvale.bundle/Resources/eidt_playslider.png"));

    const QRectF start = upFrame(startTimeLabel);
    const QRectF end = upFrame(endTimeLabel);
    // The time slider fills the gap between the two time labels, 5 units in from each, and sits 8
    // below the labels' y.
    cureentTimeSlider = new PlayerBarSlider(
        QRectF(start.x() + start.width() + 5, start.y() - 8, end.x() - (start.x() + start.width()) - 10, 31),
        tabbarView, QRectF(0, 5.5, 20, 20), image("Brisvale.bundle/PlayImages/进度默认.png"));
    // WidthSizable lets the time slider take any width the window gains.
    setAutoresize(cureentTimeSlider, WidthSizable | MaxYMargin);
    cureentTimeSlider->setProgress(0);
    cureentTimeSlider->setDelegate(this);
    cureentTimeSlider->show();
    transport_->setSlider(cureentTimeSlider);

    const QRectF lower = upFrame(volumeLower);
    const QRectF upper = upFrame(volumeUpper);
    volumeSlider = new PlayerBarSlider(
        QRectF(lower.x() + lower.width() + 5, start.y() - 8, upper.x() - (lower.x() + lower.width()) - 10, 31),
        tabbarView, QRectF(0, 9, 6, 13), image("Brisvale.bundle/playImages/音量拖动默认.png"));
    setAutoresize(volumeSlider, kStayRight);
    // volume runs from 0 to 2 and the slider from 0 to 1, so the slider shows half the volume;
    // volume 1.0 gives 0.5.
    volumeSlider->setProgress(float(volume * 0.5));
    volumeSlider->setDelegate(this);
    volumeSlider->show();

    leftPlayBtn->setImage(image("Brisvale.bundle/playImages/上一个默认.png"));
    leftPlayBtn->setAlternateImage(image("Brisvale.bundle/playImages/上一个移动.png"));
    showPlayPause(false);
    rightPlayBtn->setImage(image("Brisvale.bundle/playImages/下一个默认.png"));
    rightPlayBtn->setAlternateImage(image("Brisvale.bundle/playImages/下一个移动.png"));
    volumeLower->setImage(image("Brisvale.bundle/playImages/静音默认.png"));
    volumeUpper->setImage(image("Brisvale.bundle/playImages/音量默认.png"));
    carameraBtn->setImage(image("Brisvale.bundle/playImages/相机默认.png"));
    fullScreenBtn->setImage(image("Brisvale.bundle/playImages/放大默认.png"));
    subtitleBtn->setImage(image("Brisvale.bundle/playImages/文字默认.png"));
    // The subtitle button is created and connected but stays hidden.
    subtitleBtn->hide();

    qCDebug(lcApp, "filepath:%s", qPrintable(filePath));
    initplayer();
}

void PlayerWindController::initplayer()
{
    setWindowTitle(QFileInfo(filePath).fileName());
    if (wqPlayer_) {
        // The old player is closed and its view detached from wqPlayerView before reset, so only
        // the new view is shown there.
        wqPlayer_->closePlayer();
        if (QWidget* old = wqPlayer_->view())
            old->setParent(nullptr);
        wqPlayer_.reset();
    }
    // factory_ must return a player, because the result is used below without a null check.
    wqPlayer_ = factory_(filePath, QRectF(wqPlayerView->rect()));
    if (QWidget* view = wqPlayer_->view()) {
        view->setParent(wqPlayerView);
        setUpFrame(view, QRectF(wqPlayerView->rect()), WidthSizable | HeightSizable);
        view->show();
    }
    // A file without a picture has nothing to snapshot or show full screen;
    // one with a picture (after previous or next) gets them back.
    const bool picture = wqPlayer_->isStreamVideo();
    carameraBtn->setEnabled(picture);
    subtitleBtn->setEnabled(picture);
    fullScreenBtn->setEnabled(picture);
    wqPlayer_->setPlayerDidEndBlock([this] { playerDidEnd(); });
    // The volume carries over from the previous file.
    wqPlayer_->SetVolume(volume);
    wqPlayer_->seekTime(MediaTime::fromSeconds(0));
    playertTotalTime = wqPlayer_->duration().seconds();
    // Every new file starts paused at 0: the button, the timer and the
    // labels say so too.
    transport_->stopped();
    transport_->showTimes(0);
}

void PlayerWindController::actionPlayPauseBtn()
{
    // With no player, the toggle is ignored.
    if (wqPlayer_)
        transport_->toggle();
}

void PlayerWindController::addObserverTimer() { transport_->startTicks(); }

void PlayerWindController::removeObserVer() { transport_->stopTicks(); }

void PlayerWindController::changePlayer()
{
    // Each transport tick moves the play head to the player's current position.
    if (wqPlayer_)
        transport_->showPlayHead(transport_->position());
}

// The fourth argument is ignored.
QString PlayerWindController::retrnTimeToStr(int32_t hours, int32_t min, int32_t sec, int32_t)
{
    return clockText(hours, min, sec);
}

QString PlayerWindController::timeText(double seconds) { return clockTextOfSeconds(seconds); }

uint32_t PlayerWindController::retDwordColorVolue(const QColor& color) { return HelpClass::retDwordColorVolue(color); }

void PlayerWindController::actionProgressForProgressSliderBlock(WQProgressSlider* slider, float progress)
{
    // While dragging, the time slider seeks by fraction through the transport. The volume slider
    // sets the volume to twice its value; for example, 0.75 gives 1.5.
    if (!wqPlayer_)
        return;
    if (slider == cureentTimeSlider) {
        transport_->seekToFraction(progress);
    } else if (slider == volumeSlider) {
        volume = 2.0 * progress;
        wqPlayer_->SetVolume(volume);
    }
}

void PlayerWindController::actionMouseUpForProgressSliderBlock(WQProgressSlider* slider, float progress)
{
    // On release only the volume is applied again; seeking is left to the drag handler.
    if (slider == volumeSlider && wqPlayer_) {
        volume = 2.0 * progress;
        wqPlayer_->SetVolume(volume);
    }
}

void PlayerWindController::actionMouseDownForProgressSliderBlock(WQProgressSlider*, float) {}

void PlayerWindController::actionVolumeLower()
{
    // Mute and maximum set volume to 0 and 2.0, and move the slider to 0 and 1 to match.
    volume = 0;
    if (wqPlayer_)
        wqPlayer_->SetVolume(0);
    volumeSlider->setProgress(0);
}

void PlayerWindController::actionvolumeUpper()
{
    volume = 2.0;
    if (wqPlayer_)
        wqPlayer_->SetVolume(2.0);
    volumeSlider->setProgress(1.0f);
}

void PlayerWindController::actionLeftPlayBtn()
{
    if (fileIndex > 0)
        stepTo(fileIndex - 1);
}

void PlayerWindController::actionRightPlayBtn()
{
    // For an empty list, size() - 1 is -1 and the test fails, so no step happens.
    if (fileIndex < fileList.size() - 1)
        stepTo(fileIndex + 1);
}

void PlayerWindController::stepTo(int32_t index)
{
    // An index out of range or a null entry is refused, and the current file keeps playing.
    if (index < 0 || index >= fileList.size() || !fileList.at(index))
        return;
    // The current player is stopped before filePath and fileIndex change, and initplayer then
    // replaces it.
    if (wqPlayer_)
        wqPlayer_->stop();
    fileIndex = index;
    filePath = fileList.at(index)->path;
    initplayer();
    // The time slider goes back to 0 along with the new file.
    cureentTimeSlider->setProgress(0);
}

void PlayerWindController::playerDidEnd()
{
    // At the end of playback, the player is stopped, the transport is shown as stopped, and the
    // picture returns to 0, so Play starts over.
    if (!wqPlayer_)
        return;
    wqPlayer_->stop();
    transport_->stopped();
    wqPlayer_->seekTime(MediaTime::fromSeconds(0));
}

void PlayerWindController::actionFullScreenBtn()
{
    // Qt takes a window's modality into account only when the window is
    // shown, so the window is hidden, given its new modality and shown again:
    // in full screen it must not block the main window.
    if (isFullScreen()) {
        hide();
        setWindowModality(Qt::ApplicationModal);
        showNormal();
        isFull = false;
        // Back from full screen, the window is modal again and re-enters a nested loop; this call
        // returns only when that loop is quit.
        ExitFullScreen();
        runModalLoop();
    } else {
        // Quits the running modal loop first, so its caller can return while the window stays up
        // in full screen.
        stopModal();
        hide();
        setWindowModality(Qt::NonModal);
        showFullScreen();
        isFull = true;
        EnterFullScreen();
    }
}

void PlayerWindController::EnterFullScreen()
{
    fullScreenBtn->setImage(image("Brisvale.bundle/playImages/缩小默认.png"));
}

void PlayerWindController::ExitFullScreen()
{
    fullScreenBtn->setImage(image("Brisvale.bundle/playImages/放大默认.png"));
}

void PlayerWindController::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Keeps the full-screen button image in step with window-state changes made other than through
    // the button. fullScreenBtn is null before buildContent, so early events are skipped.
    if (event->type() == QEvent::WindowStateChange && fullScreenBtn) {
        if (isFullScreen())
            EnterFullScreen();
        else
            ExitFullScreen();
    }
}

bool PlayerWindController::windowShouldClose()
{
    // closed_ makes the teardown run once; a later close returns true without repeating it.
    if (closed_)
        return true;
    closed_ = true;
    if (isPlaying() && wqPlayer_)
        wqPlayer_->stop();
    removeObserVer();
    if (wqPlayer_)
        wqPlayer_->closePlayer();
    if (closebackBlock)
        closebackBlock();
    // Quitting the modal loop lets runModal return to its caller.
    stopModal();
    return true;
}

void PlayerWindController::closeEvent(QCloseEvent* event)
{
    if (windowShouldClose())
        event->accept();
    else
        event->ignore();
}

void PlayerWindController::runModal()
{
    // A window that has been closed is not shown again.
    if (closed_)
        return;
    loadWindow();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    runModalLoop();
}

void PlayerWindController::runModalLoop()
{
    if (closed_)
        return;
    QEventLoop loop;
    // The enclosing loop is saved and restored afterwards, so stopModal targets whichever loop is
    // innermost at the time.
    QEventLoop* outer = modalLoop_;
    modalLoop_ = &loop;
    // The window may be deleted while the loop runs (closed and gone): the
    // loop and the pointer to it live on this stack frame.
    QPointer<PlayerWindController> self(this);
    loop.exec();
    // Members are touched only if the window survived exec.
    if (self)
        modalLoop_ = outer;
}

void PlayerWindController::stopModal()
{
    // With no loop running, this does nothing.
    if (modalLoop_)
        modalLoop_->quit();
}
