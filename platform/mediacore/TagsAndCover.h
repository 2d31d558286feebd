#pragma once
// What a file says about its content, carried into its output: its tags
// (title, artist, album, track, date, genre, comment and the like) and its
// cover picture, each in the form the output's container keeps them. Tags
// that tell how the source was written (its encoder, brands, gapless
// padding, timecode, statistics) are left behind: they would be false of
// the output. A cover stays a cover (an attached picture, an attachment, a
// comment), never a picture stream of its own.
//
// What FFmpeg 5.1's muxers keep of the cover, by container:
// - MP3 (ID3v2 APIC), FLAC (PICTURE block), MP4 and M4A (the covr atom),
//   AIFF (an ID3 chunk, which its muxer writes when asked): an
//   attached-picture stream whose one packet is the image;
// - Matroska: an attachment named cover.jpg or cover.png;
// - Ogg and Opus: a METADATA_BLOCK_PICTURE comment, written here, as the
//   Ogg muxer takes no picture stream;
// - the others keep no cover: ASF (WMA, WMV) and AVI would write it as a
//   picture stream of one picture, WebM refuses it, MOV, WAV and the rest
//   have no place for it.
// Only JPEG and PNG covers are carried, the two every one of these takes.
#include "media/MediaInput.h"

#include <vector>

namespace mediacore {

class TagsAndCover {
public:
    // Before the output's header, once its converted streams are added: the
    // tags into the output (the file's, or each stream's comment header in
    // Ogg) and the cover in the container's own form.
    int add(const media::MediaInput& input, AVFormatContext* output) { return add({&input}, output); }
    // The same for an output joined from `inputs`: the tags they all hold
    // alike, and their cover where they all hold the same image (the parts
    // of one file hold the file's; songs of one album their album's).
    int add(const std::vector<const media::MediaInput*>& inputs, AVFormatContext* output);
    // After the header: the cover's image, where it went in as a stream.
    int writeCover(AVFormatContext* output) const;

private:
    const AVStream* cover_ = nullptr;  // the source's cover, written as a stream
    int coverIndex_ = -1;              // its stream in the output
};

}  // namespace mediacore
