#pragma once
// What the player and edit windows ask of a movie player. In the app it is
// WQMoviePlayer of libMediaPlayer (makeMoviePlayer); tests hand a window a
// fake through the factory, so that the window can be driven on its own.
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
};

// Makes a player on `path` whose view gets `frame` (the host's bounds).
using MoviePlayerFactory = std::function<std::unique_ptr<MoviePlayerControl>(const QString& path, const QRectF& frame)>;

// The app's player: WQMoviePlayer.
MEDIAPLAYER_API std::unique_ptr<MoviePlayerControl> makeMoviePlayer(const QString& path, const QRectF& frame);
