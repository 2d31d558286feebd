/*
 * Fills in the colour tags a file leaves out, as players read them, and chooses the tags an output
 * is written in. completedColour settles range from the pixel format, then the matrix from the
 * primaries or the picture height, then primaries and transfer from that matrix. outputColour
 * takes such completed tags with a ColourCarriage from colourCarriage and decides whether HDR is
 * kept, whether the matrix follows the output's size, and whether a full range survives. HDR light
 * levels come from stream side data before frame side data.
 */
#include "media/PictureColour.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace media {

namespace {

// A linear search, meant for the short literal lists used below.
template <typename T>
bool oneOf(T value, std::initializer_list<T> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The YUVJ formats are full range by definition, so completedColour takes an untagged range as
// full for them.
bool isJpegFormat(AVPixelFormat format)
{
    return oneOf(format, {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUVJ440P,
                          AV_PIX_FMT_YUVJ411P});
}

bool isRgbFormat(AVPixelFormat format)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    return d && (d->flags & AV_PIX_FMT_FLAG_RGB);
}

// bt470bg and SMPTE 170M share one matrix; sameMatrix relies on this so that a 170M source and a
// 470BG target are not seen as a change.
bool isBt601(AVColorSpace matrix) { return matrix == AVCOL_SPC_BT470BG || matrix == AVCOL_SPC_SMPTE170M; }

// bt601 in its two names is one matrix.
bool sameMatrix(AVColorSpace a, AVColorSpace b) { return a == b || (isBt601(a) && isBt601(b)); }

// Primaries with no matching matrix give unspecified, which makes completedColour fall back to the
// height rule.
AVColorSpace matrixOfPrimaries(AVColorPrimaries primaries)
{
    switch (primaries) {
    case AVCOL_PRI_BT709:
        return AVCOL_SPC_BT709;
    case AVCOL_PRI_BT470BG:
        return AVCOL_SPC_BT470BG;
    case AVCOL_PRI_SMPTE170M:
        return AVCOL_SPC_SMPTE170M;
    case AVCOL_PRI_BT2020:
        return AVCOL_SPC_BT2020_NCL;
    default:
        return AVCOL_SPC_UNSPECIFIED;
    }
}

// Any other matrix, RGB included, goes by height: 1080 lines gives bt709 primaries, 480 lines
// gives SMPTE 170M.
AVColorPrimaries primariesOfMatrix(AVColorSpace matrix, int height)
{
    switch (matrix) {
    case AVCOL_SPC_BT709:
        return AVCOL_PRI_BT709;
    case AVCOL_SPC_BT470BG:
        return AVCOL_PRI_BT470BG;
    case AVCOL_SPC_SMPTE170M:
        return AVCOL_PRI_SMPTE170M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return AVCOL_PRI_BT2020;
    default:
        return usualMatrix(height) == AVCOL_SPC_BT709 ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    }
}

// Every matrix that is neither bt2020 nor bt601, RGB included, gets the bt709 transfer.
AVColorTransferCharacteristic transferOfMatrix(AVColorSpace matrix)
{
    if (matrix == AVCOL_SPC_BT2020_NCL || matrix == AVCOL_SPC_BT2020_CL)
        return AVCOL_TRC_BT2020_10;
    return isBt601(matrix) ? AVCOL_TRC_SMPTE170M : AVCOL_TRC_BT709;
}

// Matrices the SD/HD rule changes between.
bool isSdOrHdMatrix(AVColorSpace matrix) { return isBt601(matrix) || matrix == AVCOL_SPC_BT709; }

// The stream's side data wins over the frame's. memcpy into a local T copies the bytes whatever
// the buffer's alignment, and the size check refuses a block shorter than T.
template <typename T>
std::optional<T> sideData(const AVStream* stream, AVPacketSideDataType streamType, const AVFrame* frame,
                          AVFrameSideDataType frameType)
{
    size_t size = 0;
    if (const uint8_t* data = stream ? av_stream_get_side_data(stream, streamType, &size) : nullptr;
        data && size >= sizeof(T)) {
        T value;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
    if (const AVFrameSideData* data = frame ? av_frame_get_side_data(frame, frameType) : nullptr;
        data && data->size >= sizeof(T)) {
        T value;
        std::memcpy(&value, data->data, sizeof value);
        return value;
    }
    return std::nullopt;
}

}  // namespace

ColourTags colourOf(const AVFrame& frame)
{
    return {frame.colorspace, frame.color_primaries, frame.color_trc, frame.color_range};
}

ColourTags colourOf(const AVCodecParameters& parameters)
{
    return {parameters.color_space, parameters.color_primaries, parameters.color_trc, parameters.color_range};
}

// 720 is the boundary: 719 lines gives SMPTE 170M, 720 gives bt709.
AVColorSpace usualMatrix(int height) { return height < 720 ? AVCOL_SPC_SMPTE170M : AVCOL_SPC_BT709; }

// The order matters: range is set before the RGB override, and the matrix before the primaries and
// transfer that derive from it. For example, an untagged yuv420p picture 1080 lines high gets
// limited range, matrix from unspecified primaries (still unspecified), then bt709 by height, then
// bt709 primaries and transfer.
ColourTags completedColour(ColourTags tags, int height, AVPixelFormat format)
{
    if (tags.range == AVCOL_RANGE_UNSPECIFIED)
        tags.range = isJpegFormat(format) || isRgbFormat(format) ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    // An RGB pixel format overrides whatever matrix was tagged.
    if (isRgbFormat(format))
        tags.matrix = AVCOL_SPC_RGB;
    if (tags.matrix == AVCOL_SPC_UNSPECIFIED || tags.matrix == AVCOL_SPC_RESERVED)
        tags.matrix = matrixOfPrimaries(tags.primaries);
    if (tags.matrix == AVCOL_SPC_UNSPECIFIED)
        tags.matrix = usualMatrix(height);
    if (tags.primaries == AVCOL_PRI_UNSPECIFIED || tags.primaries == AVCOL_PRI_RESERVED
        || tags.primaries == AVCOL_PRI_RESERVED0)
        tags.primaries = primariesOfMatrix(tags.matrix, height);
    if (tags.transfer == AVCOL_TRC_UNSPECIFIED || tags.transfer == AVCOL_TRC_RESERVED
        || tags.transfer == AVCOL_TRC_RESERVED0)
        tags.transfer = transferOfMatrix(tags.matrix);
    return tags;
}

bool isHdr(const ColourTags& tags)
{
    return tags.transfer == AVCOL_TRC_SMPTE2084 || tags.transfer == AVCOL_TRC_ARIB_STD_B67;
}

// HDR tags are replaced whole, range included, by limited bt709.
ColourTags shownColour(const ColourTags& source)
{
    if (!isHdr(source))
        return source;
    return {AVCOL_SPC_BT709, AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_RANGE_MPEG};
}

HdrLevels hdrLevelsOf(const AVStream* stream, const AVFrame* frame)
{
    HdrLevels levels;
    levels.mastering = sideData<AVMasteringDisplayMetadata>(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, frame,
                                                            AV_FRAME_DATA_MASTERING_DISPLAY_METADATA);
    levels.lightLevel = sideData<AVContentLightMetadata>(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, frame,
                                                         AV_FRAME_DATA_CONTENT_LIGHT_LEVEL);
    return levels;
}

// A MaxCLL of 0 counts as unknown and falls through to the mastering peak.
double hdrPeakNits(const HdrLevels& levels)
{
    if (levels.lightLevel && levels.lightLevel->MaxCLL > 0)
        return levels.lightLevel->MaxCLL;
    if (levels.mastering && levels.mastering->has_luminance && av_q2d(levels.mastering->max_luminance) > 0)
        return av_q2d(levels.mastering->max_luminance);
    return 1000;
}

ColourCarriage colourCarriage(AVCodecID codec, const AVOutputFormat* format)
{
    // Without a format the name is empty, so only the codec decides what is carried.
    const std::string name = format && format->name ? format->name : "";
    // Containers whose stream descriptions hold the colour (mov without the range).
    const bool containerRanged = name == "mp4" || name == "matroska" || name == "webm";
    const bool containerTagged = containerRanged || name == "mov";
    // Codecs whose own headers hold it: sequence parameters, sequence
    // extension, frame header.
    const bool tagged =
        oneOf(codec, {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_PRORES, AV_CODEC_ID_AV1});
    const bool ranged = oneOf(codec, {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_VP9, AV_CODEC_ID_AV1});
    ColourCarriage carriage;
    carriage.jpeg = codec == AV_CODEC_ID_MJPEG;
    carriage.tags = tagged || containerTagged;
    carriage.fullRange = ranged || containerRanged;
    return carriage;
}

bool codecKeepsHdr(AVCodecID codec)
{
    return oneOf(codec, {AV_CODEC_ID_HEVC, AV_CODEC_ID_VP9, AV_CODEC_ID_PRORES, AV_CODEC_ID_AV1});
}

ColourTags outputColour(const ColourTags& source, int sourceHeight, int height, const ColourCarriage& carriage,
                        bool keepsHdr)
{
    // HDR the output can hold is passed through untouched, with no matrix or range change.
    if (isHdr(source) && keepsHdr)
        return source;
    ColourTags out = source;
    const AVColorSpace usual = usualMatrix(height);
    if (isHdr(source)) {
        // Tone-mapped pictures are new ones: they take their size's usual matrix.
        out = shownColour(source);
        out.matrix = usual;
    } else if (source.matrix == AVCOL_SPC_RGB) {
        // Made YUV as the encoders take it: limited, in the usual matrix.
        out.matrix = usual;
        out.range = AVCOL_RANGE_MPEG;
    } else if (!carriage.tags) {
        if (!sameMatrix(source.matrix, usual))
            out.matrix = usual;
    } else if (!sameMatrix(usualMatrix(sourceHeight), usual) && isSdOrHdMatrix(source.matrix)) {
        if (!sameMatrix(source.matrix, usual))
            out.matrix = usual;
    }
    // MJPEG pictures are always full-range bt601, so any other matrix is replaced and the range
    // forced full.
    if (carriage.jpeg) {
        if (!isBt601(out.matrix))
            out.matrix = AVCOL_SPC_BT470BG;
        out.range = AVCOL_RANGE_JPEG;
    } else if (out.range == AVCOL_RANGE_JPEG && !carriage.fullRange) {
        out.range = AVCOL_RANGE_MPEG;
    }
    return out;
}

}  // namespace media
