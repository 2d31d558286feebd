#pragma once
// A probed file behind a MediaFileHandle: the open input, and a decoder made
// on demand for snapshots.
#include "MediaCore.h"
#include "media/MediaInput.h"

struct MediaFile {
    media::MediaInput input;
    media::CodecContextPtr videoDecoder;  // opened by the first snapshot
    bool atStart = true;                  // nothing read since probing
};

namespace mediacore {

void fillVideoInfo(const media::MediaInput& input, VIDEO_STREAM_INFO& info);
void fillAudioInfo(const media::MediaInput& input, AUDIO_STREAM_INFO& info);

// The picture at `time` (microseconds from the start) as shown, scaled to
// width x height, as premultiplied BGRA rows of width * 4 bytes.
int takeSnapshot(MediaFile& file, int64_t time, int width, int height, uint8_t* pixels);

}  // namespace mediacore
