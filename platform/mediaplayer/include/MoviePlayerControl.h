#pragma once
// What the player and edit windows ask of a movie player. In the app it is
// WQMoviePlayer of libMediaPlayer (makeMoviePlayer); tests hand a window a
// fake through the factory, so that the window can be driven on its own.
//
// The calls below the first block have empty default bodies, so a fake
// implements only what its window uses; the app's player forwards every one
// of them to WQMoviePlayer, the only place that builds the picture.
#include "MediaCore.h"
#include "foundation/MediaTime.h"

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

#ifndef MEDIAPLAYER_API
#define MEDIAPLAYER_API __attribute__((visibility("default")))
#endif

class MEDIAPLAYER_API MoviePlayerControl {
public:
    virtual ~MoviePlayerControl() = default;

    virtual QWidget* view() const = 0;
    virtual bool isStreamVideo() const = 0;
    // Called on the GUI thread once per end of playback.
    virtual void setPlayerDidEndBlock(std::function<void()> block) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Ends playback without calling the end block.
    virtual void stop() = 0;
    virtual void seekTime(const MediaTime& time) = 0;
    virtual MediaTime currentTime() const = 0;
    virtual MediaTime duration() const = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetSubtitle(SUBTITLE_PARAM param) = 0;
    // The picture on screen in one call: width, height and premultiplied
    // BGRA bytes; below 0 when there is none.
    virtual int32_t Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>* pixels) = 0;
    virtual void closePlayer() = 0;

    // ---- The edit window's further calls ----
    // Places the view in its parent (y-up, as the window code states frames).
    virtual void setFrame(const QRectF& frame) {}
    // Draws text watermarks; called on the player's own thread.
    virtual void SetDrawTextCallback(DrawTextCallback callback) {}
    virtual void SetRotateAngle(int32_t angle) {}
    virtual void SetHFlip(int32_t on) {}
    virtual void SetVFlip(int32_t on) {}
    virtual void SetBCS(int32_t brightness, int32_t contrast, int32_t saturation) {}
    virtual void ClearImageEffect() {}
    virtual void AddImageEffect(int32_t effectId) {}
    virtual void UpdateSubtitlePos(int32_t position) {}
    virtual void UpdateSubtitleFontFile(const char* fontPath) {}
    virtual void UpdateSubtitleFontClr(uint32_t color, int32_t shadow, uint32_t shadowColor) {}
    virtual void ClearWatermask() {}
    // 1, or below 0 when the record is refused; the window only logs it.
    virtual int32_t AddImageWatermask(IMAGE_WATERMARK_PARAM param) { return 1; }
    virtual int32_t UpdateImageWatermask(IMAGE_WATERMARK_PARAM param) { return 1; }
    virtual int32_t AddTextWatermask(TEXT_WATERMARK_PARAM param) { return 1; }
    virtual int32_t UpdateTextWatermask(TEXT_WATERMARK_PARAM param) { return 1; }
    // Draws the picture on screen again with the current settings while paused.
    virtual void Refresh() {}
    // The version of the picture edits asked last and the one the picture in
    // the view was drawn with (WQMoviePlayer): equal once the picture shown
    // has every edit and was made for the view's present size.
    virtual uint64_t pictureVersion() const { return 0; }
    virtual uint64_t shownPictureVersion() const { return 0; }
};

// Makes a player on `path` whose view gets `frame` (the host's bounds).
using MoviePlayerFactory = std::function<std::unique_ptr<MoviePlayerControl>(const QString& path, const QRectF& frame)>;

// The app's player: WQMoviePlayer.
MEDIAPLAYER_API std::unique_ptr<MoviePlayerControl> makeMoviePlayer(const QString& path, const QRectF& frame);
