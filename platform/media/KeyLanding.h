#pragma once
// Where reading must go on from after a seek, so that the picture at the
// target is decoded. A seek lands on the key picture at or before its target
// only where the container has an index of key pictures (MP4, Matroska).
// MPEG-TS and MPEG-PS have none: FFmpeg searches them by time and lands on
// whatever packet lies near the target, mostly inside a group of pictures;
// the decoder then gives nothing until the next key picture, which may be
// shown well after the target. In an open group of pictures, even a key
// picture found by its decoding time may be shown after the target.
//
// The one rule for the engine and the player: the video packets read after a
// seek are judged until the first key picture. Those before it are left out
// (nothing can be decoded from them); when it is shown after the target, the
// file is sought again further back, the step doubling each time, down to the
// file's start, from where everything is read.
#include "media/FFmpeg.h"

namespace media {

// Seeks `format` to the key picture at or before `timeUs` (microseconds on
// the file's timeline) where there is an index, else to a packet near it;
// failing that, to the first packet after it.
int seekAtOrBefore(AVFormatContext* format, int64_t timeUs);

class KeyLanding {
public:
    // `video`: the stream judged; `fileStartUs`: where the file's timeline
    // starts (MediaInput::startTime); `pictureStep`: one picture in the
    // stream's time base.
    KeyLanding(const AVStream* video, int64_t fileStartUs, int64_t pictureStep);

    // A landing for `targetUs`, microseconds from the file's start: the key
    // picture read first must be shown at or before it. The first seek goes
    // to `seekUs` (at most targetUs).
    void begin(int64_t targetUs, int64_t seekUs);
    // Seeks `format` to where the landing stands now: the key picture at or
    // before it where there is an index, else a packet near it.
    int seek(AVFormatContext* format) const;

    enum class Verdict {
        Landed,     // this packet and all after it are read on
        LeaveOut,   // before the first key picture: drop it undecoded
        SeekAgain,  // the first key picture is shown after the target: seek() again
    };
    // Judges a packet of the video stream read while landing().
    Verdict judge(const AVPacket* packet);
    // The file ended while landing().
    Verdict atEnd();
    bool landing() const { return landing_; }
    int64_t seekUs() const { return seekUs_; }

private:
    Verdict seekFurtherBack(int64_t fromUs);
    int64_t toUs(int64_t ts) const;

    const AVStream* video_;
    int64_t fileStartUs_;
    int64_t stepUs_;
    int64_t targetUs_ = 0;
    int64_t seekUs_ = 0;  // where the latest seek went, from the file's start
    int64_t backUs_ = 0;  // how much further back the next one goes
    bool landing_ = false;
};

}  // namespace media
