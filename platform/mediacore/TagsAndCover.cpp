/*
 * Carries source tags and a cover picture into a conversion's output. add keeps only the tags
 * every input holds with the same value, leaving out those that describe how a source was written.
 * It copies them into the output's global metadata, or into each stream for the Ogg muxers. It
 * then picks a cover that every input shares byte for byte and adds it in the form the muxer
 * takes: a picture stream, a Matroska attachment, a base64 comment, or none. add creates streams,
 * so it runs before the header is written, and only the picture-stream form needs writeCover to
 * send the image afterwards.
 */
#include "TagsAndCover.h"

extern "C" {
#include <libavutil/base64.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>

namespace mediacore {

namespace {

// Tags that tell how the source was written, not what it holds.
bool tellsTheSourcesWriting(const char* key)
{
    static constexpr const char* kKeys[] = {
        "encoder", "major_brand", "minor_version", "compatible_brands", "handler_name", "vendor_id", "duration",
        // Gapless padding of the source's encoder; a timecode makes MP4 and MOV writers add a track.
        "iTunSMPB", "timecode",
        // A cover written as a comment comes in as the cover itself.
        "METADATA_BLOCK_PICTURE", "COVERART",
        // What Matroska and ASF writers count of their own streams.
        "_STATISTICS_WRITING_APP", "_STATISTICS_WRITING_DATE_UTC", "_STATISTICS_TAGS", "BPS", "NUMBER_OF_FRAMES",
        "NUMBER_OF_BYTES", "WMFSDKVersion", "WMFSDKNeeded", "IsVBR", "DeviceConformanceTemplate"};
    // The 11 characters are exactly the prefix "id3v2_priv.", so every key starting with it, in
    // any case, is dropped.
    if (strncasecmp(key, "id3v2_priv.", 11) == 0)  // another program's private bytes
        return true;
    // Whole names compared ignoring case: "ENCODER" is dropped just like "encoder".
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return strcasecmp(k, key) == 0; });
}

void copyTags(AVDictionary** to, const AVDictionary* from)
{
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // walks the whole dictionary in order.
    while ((entry = av_dict_get(from, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        // AV_DICT_DONT_OVERWRITE keeps the first value, so when tagsOf copies a file's tags and
        // then its Ogg audio stream's, a key found in both keeps the file's value.
        if (!tellsTheSourcesWriting(entry->key))
            av_dict_set(to, entry->key, entry->value, AV_DICT_DONT_OVERWRITE);
    }
}

// Ogg keeps a file's tags in its streams' comment headers.
bool keepsTagsPerStream(const AVOutputFormat* format)
{
    // Matched by exact muxer name only.
    for (const char* name : {"ogg", "ogv", "oga", "opus", "spx"}) {
        if (std::strcmp(format->name, name) == 0)
            return true;
    }
    return false;
}

enum class CoverForm { None, Stream, Attachment, Comment };

CoverForm coverForm(const AVOutputFormat* format)
{
    const std::string_view name = format->name;
    // These muxers take the cover as an attached-picture stream; Matroska takes it as an
    // attachment, the Ogg muxers as a comment, and any other muxer gets no cover.
    if (name == "mp3" || name == "flac" || name == "mp4" || name == "ipod" || name == "aiff")
        return CoverForm::Stream;
    if (name == "matroska")
        return CoverForm::Attachment;
    return keepsTagsPerStream(format) ? CoverForm::Comment : CoverForm::None;
}

// The source's cover: its front cover, else its first picture.
const AVStream* coverOf(const AVFormatContext* input)
{
    const AVStream* cover = nullptr;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        const AVCodecID codec = stream->codecpar->codec_id;
        // Only attached pictures that have data and are JPEG or PNG qualify, the two kinds
        // mimeType and the cover forms handle.
        if (!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) || stream->attached_pic.size <= 0
            || (codec != AV_CODEC_ID_MJPEG && codec != AV_CODEC_ID_PNG))
            continue;
        const AVDictionaryEntry* kind = av_dict_get(stream->metadata, "comment", nullptr, 0);
        // A front cover wins at once; otherwise the first qualifying stream is kept. A back cover
        // at stream 2 and a front cover at stream 3 give stream 3.
        if (kind && std::strcmp(kind->value, "Cover (front)") == 0)
            return stream;
        if (!cover)
            cover = stream;
    }
    return cover;
}

const char* mimeType(const AVStream* cover)
{
    // Any cover that is not PNG is JPEG here, since coverOf lets in nothing else.
    return cover->codecpar->codec_id == AV_CODEC_ID_PNG ? "image/png" : "image/jpeg";
}

void copyTag(AVDictionary** to, const AVStream* from, const char* key)
{
    if (const AVDictionaryEntry* entry = av_dict_get(from->metadata, key, nullptr, 0))
        av_dict_set(to, key, entry->value, 0);
}

// The picture types of ID3v2 and FLAC, in their numbering, by the names
// FFmpeg reads them as (a cover's "comment").
int pictureType(const AVStream* cover)
{
    // Each name's index is its number: index 3 is the front cover.
    static constexpr const char* kTypes[] = {"Other",
                                             "32x32 pixels 'file icon'",
                                             "Other file icon",
                                             "Cover (front)",
                                             "Cover (back)",
                                             "Leaflet page",
                                             "Media (e.g. label side of CD)",
                                             "Lead artist/lead performer/soloist",
                                             "Artist/performer",
                                             "Conductor",
                                             "Band/Orchestra",
                                             "Composer",
                                             "Lyricist/text writer",
                                             "Recording Location",
                                             "During recording",
                                             "During performance",
                                             "Movie/video screen capture",
                                             "A bright coloured fish",
                                             "Illustration",
                                             "Band/artist logotype",
                                             "Publisher/Studio logotype"};
    constexpr int kFrontCover = 3;
    const AVDictionaryEntry* kind = av_dict_get(cover->metadata, "comment", nullptr, 0);
    for (int i = 0; kind && i < int(std::size(kTypes)); ++i) {
        if (std::strcmp(kind->value, kTypes[i]) == 0)
            return i;
    }
    // A missing comment, or one that matches no name, counts as a front cover.
    return kFrontCover;
}

void putBig32(std::string& bytes, uint32_t value)
{
    // Most significant byte first: 300 gives the bytes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char((value >> shift) & 0xff));
}

// A FLAC picture block, as Ogg's comment METADATA_BLOCK_PICTURE holds it
// in base64; empty when the image is too large for one.
std::string pictureComment(const AVStream* cover)
{
    // The block holds, in order: type, MIME length and text, description length and text, width,
    // height, depth, colours, image length and image bytes, each number as 32 bits big-endian.
    const AVPacket& image = cover->attached_pic;
    const char* mime = mimeType(cover);
    const AVDictionaryEntry* title = av_dict_get(cover->metadata, "title", nullptr, 0);
    const std::string description = title ? title->value : "";
    const AVPixFmtDescriptor* pixels = av_pix_fmt_desc_get(AVPixelFormat(cover->codecpar->format));
    const int depth = pixels ? av_get_bits_per_pixel(pixels) : 0;
    std::string block;
    putBig32(block, uint32_t(pictureType(cover)));
    putBig32(block, uint32_t(std::strlen(mime)));
    block += mime;
    putBig32(block, uint32_t(description.size()));
    block += description;
    putBig32(block, uint32_t(std::max(0, cover->codecpar->width)));
    putBig32(block, uint32_t(std::max(0, cover->codecpar->height)));
    // A pixel format with no descriptor, or with zero bits per pixel, falls back to 24.
    putBig32(block, uint32_t(depth > 0 ? depth : 24));
    putBig32(block, 0);  // colours: not an indexed picture
    putBig32(block, uint32_t(image.size));
    block.append(reinterpret_cast<const char*>(image.data), size_t(image.size));
    // Limits the block so its base64 size, four characters for every three bytes, still fits the
    // int that av_base64_encode takes.
    if (block.size() > size_t(INT_MAX / 4 * 3 - 4))
        return {};
    // AV_BASE64_SIZE counts the terminating zero: a 3-byte block gets room for 5 characters.
    std::string text(AV_BASE64_SIZE(block.size()), '\0');
    if (!av_base64_encode(text.data(), int(text.size()), reinterpret_cast<const uint8_t*>(block.data()),
                          int(block.size())))
        return {};
    // Cuts at the terminating zero so that the text holds only base64 characters.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The first stream of `type` in `output`, else its first stream.
AVStream* firstStream(AVFormatContext* output, AVMediaType type)
{
    for (unsigned i = 0; i < output->nb_streams; ++i) {
        if (output->streams[i]->codecpar->codec_type == type)
            return output->streams[i];
    }
    // Without a stream of that type, the first stream holds the comment; with no streams, the
    // caller gets null and adds no cover.
    return output->nb_streams > 0 ? output->streams[0] : nullptr;
}

// A source's own tags, wherever its container keeps them.
AVDictionary* tagsOf(const media::MediaInput& input)
{
    AVDictionary* tags = nullptr;
    copyTags(&tags, input.format->metadata);
    // An Ogg file keeps its tags in its streams, so the audio stream's tags are added to the
    // file's.
    if (std::strcmp(input.format->iformat->name, "ogg") == 0 && input.audio())
        copyTags(&tags, input.audio()->metadata);
    return tags;
}

// The tags every input holds with the same value; the caller frees them.
AVDictionary* agreedTags(const std::vector<const media::MediaInput*>& inputs)
{
    // Starts from the first input's tags and keeps, for each later input, only keys that have the
    // same value there: {artist: A, album: X} against {artist: A, album: Y} leaves only artist.
    AVDictionary* tags = tagsOf(*inputs.front());
    // Once nothing agrees, the set is null and the loop ends early.
    for (size_t i = 1; i < inputs.size() && tags; ++i) {
        // An input with no open format agrees with nothing, which empties the tags.
        const std::unique_ptr<AVDictionary, media::DictionaryDeleter> other(inputs[i]->format ? tagsOf(*inputs[i])
                                                                                              : nullptr);
        AVDictionary* alike = nullptr;
        const AVDictionaryEntry* entry = nullptr;
        while ((entry = av_dict_get(tags, "", entry, AV_DICT_IGNORE_SUFFIX))) {
            const AVDictionaryEntry* same = av_dict_get(other.get(), entry->key, nullptr, 0);
            if (same && std::strcmp(same->value, entry->value) == 0)
                av_dict_set(&alike, entry->key, entry->value, 0);
        }
        av_dict_free(&tags);
        tags = alike;
    }
    return tags;
}

// The first input's cover, where every input holds the very same image.
const AVStream* agreedCover(const std::vector<const media::MediaInput*>& inputs)
{
    // A later input with no cover, or with a cover of another size or other bytes, leaves no cover
    // at all.
    const AVStream* cover = coverOf(inputs.front()->format.get());
    for (size_t i = 1; i < inputs.size() && cover; ++i) {
        const AVStream* other = inputs[i]->format ? coverOf(inputs[i]->format.get()) : nullptr;
        if (!other || other->attached_pic.size != cover->attached_pic.size
            || std::memcmp(other->attached_pic.data, cover->attached_pic.data, size_t(cover->attached_pic.size)) != 0)
            cover = nullptr;
    }
    return cover;
}

}  // namespace

int TagsAndCover::add(const std::vector<const media::MediaInput*>& inputs, AVFormatContext* output)
{
    // Tags and cover start from the first input, so without it there is nothing to add.
    if (inputs.empty() || !inputs.front()->format)
        return 0;
    AVDictionary* tags = agreedTags(inputs);
    const std::unique_ptr<AVDictionary, media::DictionaryDeleter> owned(tags);
    // AV_DICT_DONT_OVERWRITE keeps any tag the output already has, whether per stream or global.
    if (keepsTagsPerStream(output->oformat)) {
        for (unsigned i = 0; i < output->nb_streams; ++i)
            av_dict_copy(&output->streams[i]->metadata, tags, AV_DICT_DONT_OVERWRITE);
    } else {
        av_dict_copy(&output->metadata, tags, AV_DICT_DONT_OVERWRITE);
    }

    const AVStream* cover = agreedCover(inputs);
    // Without a shared cover, the form is None whatever the muxer.
    const CoverForm form = cover ? coverForm(output->oformat) : CoverForm::None;
    // write_id3v2 is an option of the AIFF muxer's private context, set only when there are agreed
    // tags or a cover to put in the chunk.
    if (std::strcmp(output->oformat->name, "aiff") == 0 && (tags || form != CoverForm::None)) {
        // AIFF's own chunks hold a title, an author and a comment; its ID3
        // chunk holds every tag and the cover.
        if (const int ret = av_opt_set(output->priv_data, "write_id3v2", "1", 0); ret < 0)
            return media::logError(ret, "ask for AIFF's ID3 chunk");
    }
    switch (form) {
    case CoverForm::None:
        return 0;
    case CoverForm::Comment: {
        // The cover joins the tags of one stream, the audio one when there is one; an image too
        // large for a comment gives an empty text, and then no cover.
        AVStream* holder = firstStream(output, AVMEDIA_TYPE_AUDIO);
        const std::string comment = pictureComment(cover);
        if (holder && !comment.empty())
            av_dict_set(&holder->metadata, "METADATA_BLOCK_PICTURE", comment.c_str(), 0);
        return 0;
    }
    case CoverForm::Attachment: {
        // A Matroska attachment carries its bytes in extradata, named and typed by its filename
        // and mimetype tags.
        AVStream* attachment = avformat_new_stream(output, nullptr);
        if (!attachment)
            return AVERROR(ENOMEM);
        AVCodecParameters* par = attachment->codecpar;
        par->codec_type = AVMEDIA_TYPE_ATTACHMENT;
        // av_mallocz also zeroes the padding that FFmpeg requires after extradata.
        par->extradata =
            static_cast<uint8_t*>(av_mallocz(size_t(cover->attached_pic.size) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!par->extradata)
            return AVERROR(ENOMEM);
        std::memcpy(par->extradata, cover->attached_pic.data, size_t(cover->attached_pic.size));
        par->extradata_size = cover->attached_pic.size;
        const bool png = cover->codecpar->codec_id == AV_CODEC_ID_PNG;
        av_dict_set(&attachment->metadata, "filename", png ? "cover.png" : "cover.jpg", 0);
        av_dict_set(&attachment->metadata, "mimetype", mimeType(cover), 0);
        copyTag(&attachment->metadata, cover, "title");
        return 0;
    }
    case CoverForm::Stream: {
        AVStream* picture = avformat_new_stream(output, nullptr);
        if (!picture)
            return AVERROR(ENOMEM);
        if (const int ret = avcodec_parameters_copy(picture->codecpar, cover->codecpar); ret < 0)
            return media::logError(ret, "cover parameters");
        picture->codecpar->codec_tag = 0;  // the muxer's own tag for the codec
        picture->disposition = AV_DISPOSITION_ATTACHED_PIC;
        picture->time_base = {1, 90000};
        // ID3v2 and FLAC take the picture's type from its comment, its description from its title.
        copyTag(&picture->metadata, cover, "comment");
        copyTag(&picture->metadata, cover, "title");
        // The stream pointed to belongs to the input, which must stay open until writeCover; in
        // the other forms cover_ stays null and writeCover writes nothing.
        cover_ = cover;
        coverIndex_ = picture->index;
        return 0;
    }
    }
    return 0;
}

int TagsAndCover::writeCover(AVFormatContext* output) const
{
    if (!cover_)
        return 0;
    // A clone of the input's attached picture, so the input's packet stays untouched while the
    // copy is retimed for the new stream.
    media::PacketPtr packet(av_packet_clone(&cover_->attached_pic));
    if (!packet)
        return AVERROR(ENOMEM);
    packet->stream_index = coverIndex_;
    // One still image at time 0, with no duration and no file position.
    packet->pts = 0;
    packet->dts = 0;
    packet->duration = 0;
    packet->pos = -1;
    packet->flags |= AV_PKT_FLAG_KEY;
    const int ret = av_interleaved_write_frame(output, packet.get());
    return ret < 0 ? media::logError(ret, "write the cover") : 0;
}

}  // namespace mediacore
