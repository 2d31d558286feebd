#pragma once
// The player window: plays one listed file through a movie player, with a
// control bar: play and pause, a seek slider between the elapsed and the
// remaining time, previous and next file of the list, a volume slider between
// buttons for silence and full volume, a snapshot that saves the picture on
// screen, and full screen. A subtitle loader exists but its button is hidden.
//
// The opener creates it with new, sets the properties and calls runModal();
// the window deletes itself once closed. Volume changes act on the preview
// only; they are not written back to the file.
#include "MoviePlayerControl.h"
#include "controls/PlaybackTransport.h"
#include "controls/WQProgressSlider.h"
#include "model/EditResult.h"
#include "model/SimpleData.h"

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class ImageView;
class PlayerImageButton;
class QEventLoop;
class QLabel;
class QTimer;

class PlayerWindController : public QWidget, public WQProgressSliderDelegate {
    Q_OBJECT
public:
    explicit PlayerWindController(MoviePlayerFactory factory = makeMoviePlayer, QWidget* parent = nullptr);
    ~PlayerWindController() override;

    // ---- Set by the opener before runModal ----
    // The opener's entries in a list of the window's own: read for stepping
    // and the shown file, never written through.
    FileList fileList;
    int32_t fileIndex = 0;  // the shown file's index in fileList
    QString filePath;       // the shown file
    double volume = 1.0;    // gain given to the player, 0 to 2
    std::function<void()> closebackBlock;
    // The subtitle loader hands the shown file's edits, with the chosen
    // subtitle, back through this one, so that a later conversion uses it.
    std::function<void(const EditResult&)> storeEditsBlock;

    // Loads the window when that was not done, shows it application-modal and
    // waits until the window stops the modal run (closing, or entering full
    // screen). Returns at once when the window is already closed.
    void runModal();
    // Builds the window's content once (window set-up and player set-up).
    void loadWindow();
    bool isWindowLoaded() const { return loaded_; }

    // ---- State ----
    double playertTotalTime = 0;  // seconds
    std::atomic<bool> isFull{false};
    MoviePlayerControl* wqPlayer() const { return wqPlayer_.get(); }
    // Play and pause, the position timer, the seek slider and the time labels.
    PlaybackTransport* transport() const { return transport_; }
    bool isPlaying() const { return transport_->isPlaying(); }
    QTimer* observeTimer() const { return transport_->tickTimer(); }

    // ---- Parts of the window ----
    QWidget* wqPlayerView = nullptr;
    ImageView* tabbarView = nullptr;
    PlayerImageButton* leftPlayBtn = nullptr;
    PlayerImageButton* playPauseBtn = nullptr;
    PlayerImageButton* rightPlayBtn = nullptr;
    QLabel* startTimeLabel = nullptr;
    QLabel* endTimeLabel = nullptr;
    WQProgressSlider* cureentTimeSlider = nullptr;
    PlayerImageButton* volumeLower = nullptr;
    PlayerImageButton* volumeUpper = nullptr;
    WQProgressSlider* volumeSlider = nullptr;
    PlayerImageButton* carameraBtn = nullptr;
    PlayerImageButton* fullScreenBtn = nullptr;
    PlayerImageButton* subtitleBtn = nullptr;

    // ---- Operations ----
    void windowDidLoad();
    void initplayer();
    void actionPlayPauseBtn();
    void actionLeftPlayBtn();
    void actionRightPlayBtn();
    void actionVolumeLower();
    void actionvolumeUpper();
    void actionCarameraBtn();
    void actionFullScreenBtn();
    void actionAddSubtitle();
    void changePlayer();
    void addObserverTimer();
    void removeObserVer();
    void EnterFullScreen();
    void ExitFullScreen();
    // Closing by the window's close button; answers true.
    bool windowShouldClose();

    // "hh:mm:ss" of the three whole fields (the hundredths are not shown).
    static QString retrnTimeToStr(int32_t hours, int32_t min, int32_t sec, int32_t miosec);
    // The time text of `seconds`; below 0 reads as 0.
    static QString timeText(double seconds);
    static uint32_t retDwordColorVolue(const QColor& color);

    // WQProgressSliderDelegate
    void actionMouseUpForProgressSliderBlock(WQProgressSlider* slider, float progress) override;
    void actionMouseDownForProgressSliderBlock(WQProgressSlider* slider, float progress) override;
    void actionProgressForProgressSliderBlock(WQProgressSlider* slider, float progress) override;
    bool respondsToMouseDownForProgressSlider() const override { return true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildContent();
    void setUpTransport();
    void showPlayPause(bool playing);
    void playerDidEnd();
    void stepTo(int32_t index);
    // The folder a snapshot's save panel starts in.
    QString snapshotFolder() const;
    void saveSnapshot(const QImage& picture, const QString& path);
    void runModalLoop();
    void stopModal();

    MoviePlayerFactory factory_;
    std::unique_ptr<MoviePlayerControl> wqPlayer_;
    PlaybackTransport* transport_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;  // the innermost modal run, while one runs
    bool loaded_ = false;
    bool closed_ = false;
};
