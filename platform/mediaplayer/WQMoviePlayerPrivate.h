#pragma once
// The state behind WQMoviePlayer. Fields are grouped by who owns them.
#include "WQMoviePlayer.h"

#include "PlayerView.h"
#include "playback/AudioOutput.h"
#include "playback/DecodeThread.h"
#include "playback/PictureRenderer.h"
#include "playback/PlayerShared.h"

#include <QPointer>
#include <optional>

struct WQMoviePlayer::Private {
    // GUI thread only
    QPointer<PlayerView> view;
    bool closed = false;  // closePlayer was called
    // What the decode thread found opening the file, taken once it is done
    // (file() waits for it).
    bool fileTaken = false;
    bool opened = false;  // the file could be read
    bool hasVideo = false;
    int64_t durationUs = 0;
    int streamRotation = 0;
    double volume = 1.0;
    // The edits as the calls gave them: the one store every picture call
    // writes, published whole to the decode thread with a new version.
    media::PictureSettings picture;
    uint64_t pictureVersion = 0;
    // The view's size in device pixels as last told to the decode thread, and
    // the edits and size the picture in the view was made for: a picture made
    // for another size is only scaled into the view until its own comes.
    QSize viewBox;
    uint64_t shownPictureVersion = 0;
    QSize shownBox;
    SUBTITLE_PARAM subtitle{};  // kept whole so that the update calls can change one field
    std::function<void()> didEnd;
    std::optional<uint64_t> endReported;  // the serial whose end was last told
    std::unique_ptr<playback::PictureRenderer> snapshotRenderer;

    // shared with the decode thread; declared before what uses it, so that
    // it is destroyed last
    playback::PlayerShared shared;
    std::unique_ptr<playback::AudioOutput> audio;
    std::unique_ptr<playback::DecodeThread> decoder;

    // Waits until the decode thread has opened the file (at once after the
    // first time) and takes what it found: the facts above, the snapshot
    // renderer, and, when the file has sound, the audio output, which the
    // decode thread is handed.
    void takeFile();
    bool live()
    {
        takeFile();
        return opened && !closed;
    }
    void publishPicture();
};
