/*
 * Finds an input's HDR light levels without disturbing the job's own reading. It takes them from
 * the stream's container data first. Otherwise it opens the file again, decodes on one thread and
 * uses the first decoded picture's levels.
 */
#include "HdrLevels.h"

#include "media/MediaInput.h"

namespace mediacore {

namespace {

// Either part counts as found, so a container giving only one of them is trusted without decoding.
bool holdsLevels(const media::HdrLevels& levels) { return levels.mastering || levels.lightLevel; }

}  // namespace

media::HdrLevels readHdrLevels(const std::string& path, const AVStream* stream)
{
    media::HdrLevels levels = media::hdrLevelsOf(stream, nullptr);
    if (holdsLevels(levels))
        return levels;
    media::MediaInput input;
    // On failure the container's result comes back, which holds neither part.
    if (media::openInput(path, input) < 0 || !input.video())
        return levels;
    media::CodecContextPtr decoder = media::openDecoder(input.video(), media::DecodeThreading::Single);
    if (!decoder)
        return levels;
    // A picture's levels come with its key picture; the first will do.
    static constexpr int kMaxPackets = 50;
    media::readUntilPicture(input.format.get(), input.videoIndex, decoder.get(), kMaxPackets, [&](AVFrame* frame) {
        levels = media::hdrLevelsOf(nullptr, frame);
        return AVERROR_EOF;
    });
    return levels;
}

}  // namespace mediacore
