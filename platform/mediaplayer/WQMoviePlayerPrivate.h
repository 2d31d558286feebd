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
    bool opened = false;  // the file could be read
    bool closed = false;  // closePlayer was called
    bool hasVideo = false;
    int64_t durationUs = 0;
    int streamRotation = 0;
    // The edits as the calls gave them: the one store every picture call
    // writes, published whole to the decode thread with a new version.
    media::PictureSettings picture;
    uint64_t pictureVersion = 0;
    SUBTITLE_PARAM subtitle{};  // kept whole so that the update calls can change one field
    std::function<void()> didEnd;
    std::optional<uint64_t> endReported;  // the serial whose end was last told
    std::unique_ptr<playback::PictureRenderer> snapshotRenderer;

    // shared with the decode thread; declared before what uses it, so that
    // it is destroyed last
    playback::PlayerShared shared;
    std::unique_ptr<playback::AudioOutput> audio;
    std::unique_ptr<playback::DecodeThread> decoder;

    bool live() const { return opened && !closed; }
    void publishPicture();
};
