#pragma once
// The one place a conversion seeks to the start of its range: onto the key
// picture at or before it, in containers with an index and without
// (media::KeyLanding), so that the range keeps its first pictures.
#include "media/FFmpeg.h"

#include <atomic>
#include <deque>

namespace mediacore {

struct RangeStart {
    const AVStream* video = nullptr;  // the converted picture; null: sound only
    int64_t fileStartUs = 0;          // MediaInput::startTime
    int64_t pictureStep = 1;          // one picture in the video stream's time base
    int64_t startUs = 0;              // the range's, from the file's start
    int64_t leewayUs = 0;             // a key picture this much after the start is the range's first
};

// Seeks `format` to `range`. Packets read on the way that are to be converted
// come back in `held`, in file order, to be read before the file's next ones.
// Returns < 0 only when stopped (AVERROR_EXIT); a file that cannot be sought
// is read from where it is, the trim dropping what lies before the range.
int seekToRangeStart(AVFormatContext* format, const RangeStart& range, std::deque<media::PacketPtr>& held,
                     const std::atomic<bool>& stop);

}  // namespace mediacore
