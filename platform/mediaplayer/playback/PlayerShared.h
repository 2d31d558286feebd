#pragma once
// What the GUI thread and the decode thread share. One mutex guards it all;
// neither side holds it across a call out (no callback, no FFmpeg call, no
// post to the GUI), so it is only ever held for a copy or a small update.
#include "media/FFmpeg.h"
#include "media/PictureSettings.h"
#include "playback/PictureRenderer.h"
#include "playback/PlaybackClock.h"

#include <QSize>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace playback {

class SoundSink;

// What the decode thread found opening the file, published once.
struct OpenedFile {
    bool done = false;  // opening ended, well or not
    bool ok = false;    // the file can be played
    int64_t durationUs = 0;
    bool hasVideo = false;
    bool hasSound = false;
    int streamRotation = 0;  // the video's own clockwise turn
    // For full-size snapshots of the video's pictures; handed to the GUI thread.
    std::unique_ptr<PictureRenderer> snapshotRenderer;
};

// The player's wishes, written by the GUI thread, read by the decode thread.
struct PlayerCommands {
    bool playing = false;
    // Bumped by play, pause, stop and seek. An end of playback found under an
    // older serial is stale: the user changed something meanwhile.
    uint64_t serial = 0;
    // Microseconds from the start of the file; the decode thread takes it
    // (resets it) when it starts that seek, giving up one still running.
    std::optional<int64_t> seekTo;
    uint64_t seeks = 0;  // moves with every seekTo set: which seek it is
    // The picture edits; the version moves with every change.
    uint64_t pictureVersion = 0;
    media::PictureSettings picture;
    QSize viewSize;              // device pixels of the player's view
    uint64_t redraws = 0;        // Refresh requests
    uint64_t frameRequests = 0;  // a snapshot waits for the frame of the picture on screen
    // Where the sound goes, handed over once the file is known to have sound;
    // it outlives the decode thread.
    SoundSink* sound = nullptr;
    bool quit = false;
    // Moves with every change above, so that the decode thread can sleep
    // until something happens.
    uint64_t changes = 0;

    // A seek to `us` microseconds, which replaces any other still waiting or running.
    void askSeek(int64_t us)
    {
        seekTo = us;
        ++seeks;
    }
};

struct PlayerShared {
    std::mutex mutex;
    std::condition_variable changed;  // notified after every change of `commands`

    // guarded by mutex
    PlayerCommands commands;
    PlaybackClock clock;
    // The decoded picture last shown (pts relative to the start of the file,
    // in the stream's time base), for snapshots. Pending while the picture on
    // screen came from the preview cache and its frame is still to be
    // decoded; frameFound is notified when it changes.
    media::FramePtr shownFrame;
    bool shownFramePending = false;
    // The latest seek (PlayerCommands::seeks) that shownFrame answers, or that
    // ended with no picture to show: until it is the latest asked, the
    // picture at the play head is still being looked for.
    uint64_t seeksAnswered = 0;
    std::condition_variable frameFound;
    // The file as the decode thread opened it; fileOpened is notified when done.
    OpenedFile opened;
    std::condition_variable fileOpened;

    // lock-free
    std::atomic<bool> quit{false};       // also ends blocking reads at once
    std::atomic<int> framesInFlight{0};  // pictures posted to the view, not yet taken

    // Applies `change` to the commands under the lock, marks the change and
    // wakes the decode thread.
    template <typename Change>
    void command(Change&& change)
    {
        {
            std::lock_guard lock(mutex);
            change(commands, clock);
            ++commands.changes;
        }
        changed.notify_all();
    }
};

}  // namespace playback
