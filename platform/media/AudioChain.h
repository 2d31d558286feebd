#pragma once
// The audio filter chain: source -> trim -> (channels given places a mix
// reads) -> (sound put on its times) -> (mixed into fewer channels,
// ChannelMix.h) -> resample and remix to what the encoder (or the audio
// device) takes -> sink, optionally in frames of a fixed sample count.
#include "media/ChannelLayout.h"
#include "media/FilterGraph.h"

namespace media {

struct AudioFormat {
    int sampleRate = 0;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    ChannelLayout channelLayout;

    bool operator==(const AudioFormat& other) const
    {
        return sampleRate == other.sampleRate && sampleFormat == other.sampleFormat
               && channelLayout == other.channelLayout.get();
    }
};

// The format of a decoded frame, its layout made usable (ChannelLayout::usable).
AudioFormat audioFormatOf(const AVFrame& frame);
// As logs show it: "48000 Hz stereo s16p".
std::string audioFormatText(const AudioFormat& format);

struct AudioChainSettings {
    AudioFormat source;  // time base is 1/sampleRate
    bool trim = false;
    int64_t trimStart = 0;  // in samples of the source rate
    int64_t trimEnd = -1;   // < 0: to the end
    // The sound follows its timestamps as the ffmpeg command's aresample
    // async=1 does: where times go back (a file joined from recordings
    // repeats a packet's time) more than 0.1 s of samples is dropped, where
    // they skip ahead silence fills the gap; smaller differences are carried
    // on in sample count. Out come times that only grow, which a muxer
    // needs, and sound that stays with the picture.
    bool followTimes = false;
    AudioFormat target;
    int frameSize = 0;  // > 0: frames of exactly this many samples (the last may be shorter)
};

int buildAudioChain(const AudioChainSettings& settings, FilterChain& chain);

}  // namespace media
