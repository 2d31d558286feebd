#pragma once
// libMediaPlayer: WQMoviePlayer, the preview player of the player window and
// the edit window. It plays one file into its own view and applies the
// user's picture edits live, through the same picture pipeline as the
// conversion engine, so that the preview is the output (the crop excepted:
// the edit window shows that on its overlay).
//
// Every call is made on the GUI thread. Decoding and filtering run on a
// thread of the player's own and pictures reach the view through the GUI
// thread's event loop; sound goes to the default output device through a
// QAudioSink, or, without a device, the play head follows a wall clock.
//
// Records and the text callback are those of MediaCore.h, passed by value.
#include "MediaCore.h"
#include "foundation/MediaTime.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

#ifndef MEDIAPLAYER_API
#define MEDIAPLAYER_API __attribute__((visibility("default")))
#endif

class MEDIAPLAYER_API WQMoviePlayer : public QObject {
public:
    // Returns at once: the player's own thread opens `path` (reading no more
    // than the header where that says enough) and decodes the first
    // picture, which the view, given `frame` (the host's bounds), shows as
    // soon as it is there. duration(), isStreamVideo() and the other calls
    // that need the file's facts wait until it is open. Playback starts
    // only with play(). A file that cannot be read gives a player with no
    // picture, no sound and a duration of 0, on which every call does nothing.
    WQMoviePlayer(const QString& path, const QRectF& frame);
    // Closes the player when closePlayer() was not called, and deletes the
    // view unless something else deleted it first.
    ~WQMoviePlayer() override;

    WQMoviePlayer(const WQMoviePlayer&) = delete;
    WQMoviePlayer& operator=(const WQMoviePlayer&) = delete;

    // The view that shows the picture: black and opaque, the picture fitted
    // inside with its proportions. The owner adds it to its host view; it
    // may hold the owner's overlays as children.
    QWidget* view() const;
    // Places the view in its parent (y-up, as the window code states frames).
    void setFrame(const QRectF& frame);

    // False for a file without a picture (sound only, or unreadable).
    bool isStreamVideo() const;

    // Called on the GUI thread, once each time playback reaches the end. A
    // pause, stop or seek before the call reaches the GUI cancels it. After
    // the end the player is paused with its play head at the end.
    void setPlayerDidEndBlock(std::function<void()> block);

    void play();
    void pause();
    // Ends playback without calling the end block; the play head goes back
    // to the start and the first picture is shown.
    void stop();
    // Moves the play head; playing or paused, the picture at that time is
    // shown. Times outside the file are held to its ends. While paused, the
    // pictures decoded around the position are kept as shown (at most 96 MiB
    // and 48 of them), so that moving among them needs no decoding. A seek
    // asked while another is still looking for its picture replaces it.
    void seekTime(const MediaTime& time);
    // Both at a timescale of 1,000,000,000.
    MediaTime currentTime() const;
    MediaTime duration() const;

    // 1.0 leaves the sound as it is, 0 silences it, up to 2.0 doubles it.
    void SetVolume(double volume);

    // Picture edits. Each holds until changed and applies to every later
    // picture; while paused the picture on screen is drawn again at once.
    void SetBCS(int32_t brightness, int32_t contrast, int32_t saturation);
    // The user's turn, clockwise: 0, 90, 180 or 270 (any multiple of 90).
    void SetRotateAngle(int32_t angle);
    void SetHFlip(int32_t on);
    void SetVFlip(int32_t on);
    void ClearImageEffect();
    void AddImageEffect(int32_t effectId);
    // Draws the picture on screen again with the current edits.
    void Refresh();
    // Every picture edit (the calls above and the subtitle and watermark
    // calls below) moves pictureVersion(); shownPictureVersion() is the
    // version the picture in the view was drawn with, once that picture was
    // made for the view's present size (0 while a resized view waits for
    // its own). Once they are equal the picture shown has every edit asked
    // for and stays as it is: a caller that must know waits for that (the
    // view's pictures arrive through the event loop), never for a fixed time.
    uint64_t pictureVersion() const;
    uint64_t shownPictureVersion() const;

    // An empty subtitle_path removes the subtitle.
    void SetSubtitle(SUBTITLE_PARAM param);
    void UpdateSubtitlePos(int32_t position);
    void UpdateSubtitleFontFile(const char* fontPath);
    void UpdateSubtitleFontClr(uint32_t color, int32_t shadow, uint32_t shadowColor);

    // Draws text watermarks; called on the player's own thread.
    void SetDrawTextCallback(DrawTextCallback callback);
    void ClearWatermask();
    // The add calls add a watermark; the update calls replace the last one
    // of their kind (or add one). They return 1, or below 0 when the record
    // is refused: a text field not terminated within its width, an image
    // without a path, a text watermark without a drawing callback.
    int32_t AddImageWatermask(IMAGE_WATERMARK_PARAM param);
    int32_t UpdateImageWatermask(IMAGE_WATERMARK_PARAM param);
    int32_t AddTextWatermask(TEXT_WATERMARK_PARAM param);
    int32_t UpdateTextWatermask(TEXT_WATERMARK_PARAM param);

    // The picture on screen at its full size with the current edits, in one
    // call: `pixels` (when given) is resized to width x height x 4 bytes of
    // blue, green, red and alpha (premultiplied), rows top down. Returns 0,
    // or below 0 with width and height 0 when there is no picture. It is
    // the picture at the play head: the call waits for the one a seek still
    // looks for, and for a picture shown from the previews kept around a
    // paused position to be decoded again.
    int32_t Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>* pixels);

    // Ends playback and releases the file; the last message before the
    // player is dropped. The view keeps its last picture.
    void closePlayer();

private:
    void reportEnd(uint64_t serial);

    struct Private;
    std::unique_ptr<Private> d;
};
