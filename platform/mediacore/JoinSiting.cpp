#include "JoinSiting.h"

#include "JoinClip.h"

extern "C" {
#include <libavcodec/bsf.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace mediacore {

namespace {

using Unit = std::span<const uint8_t>;

// The filter that rewrites a codec's stream information; its option for
// the siting counts as H.273 does: AVChromaLocation less one.
const char* rewriterOf(AVCodecID codec)
{
    switch (codec) {
    case AV_CODEC_ID_H264:
        return "h264_metadata";
    case AV_CODEC_ID_HEVC:
        return "hevc_metadata";
    default:
        return nullptr;
    }
}

int unitType(AVCodecID codec, Unit unit)
{
    if (unit.empty())
        return -1;
    return codec == AV_CODEC_ID_H264 ? unit[0] & 0x1F : (unit[0] >> 1) & 0x3F;
}

// The units that tell the siting: H.264's sequence parameters, HEVC's
// video and sequence parameters.
bool tellsSiting(AVCodecID codec, Unit unit)
{
    const int type = unitType(codec, unit);
    return codec == AV_CODEC_ID_H264 ? type == 7 : type == 32 || type == 33;
}

// An encoder's notes (SEI), which tell nothing of how to decode: x265 writes
// its options, the siting among them, into HEVC's set-up.
bool isNote(AVCodecID codec, Unit unit)
{
    const int type = unitType(codec, unit);
    return codec == AV_CODEC_ID_H264 ? type == 6 : type == 39 || type == 40;
}

// The units of data framed by start codes, each without trailing zeros.
std::vector<Unit> startCodeUnits(const uint8_t* data, size_t size)
{
    std::vector<Unit> units;
    size_t begin = SIZE_MAX;
    const auto close = [&](size_t end) {
        if (begin == SIZE_MAX)
            return;
        while (end > begin && data[end - 1] == 0)
            --end;
        units.emplace_back(data + begin, end - begin);
    };
    for (size_t i = 0; i + 2 < size;) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            close(i);
            begin = i += 3;
        } else {
            ++i;
        }
    }
    close(size);
    return units;
}

// The units of data framed by lengths of `lengthSize` bytes.
std::vector<Unit> lengthUnits(const uint8_t* data, size_t size, int lengthSize)
{
    std::vector<Unit> units;
    for (size_t at = 0; at + size_t(lengthSize) <= size;) {
        size_t length = 0;
        for (int i = 0; i < lengthSize; ++i)
            length = length << 8 | data[at + size_t(i)];
        at += size_t(lengthSize);
        if (length > size - at)
            break;
        units.emplace_back(data + at, length);
        at += length;
    }
    return units;
}

// How many bytes frame each unit of a packet: the length size a
// configuration record (avcC, hvcC) tells, or 0 for start codes.
int lengthSizeOf(const AVCodecParameters* codec)
{
    const uint8_t* record = codec->extradata;
    if (codec->extradata_size < 7 || record[0] != 1)
        return 0;
    if (codec->codec_id == AV_CODEC_ID_H264)
        return (record[4] & 3) + 1;
    return codec->extradata_size > 21 ? (record[21] & 3) + 1 : 0;
}

// The bytes of an H.264 configuration record up to its picture parameter
// sets: what the rewrite reads of it (the profile's extension after them
// would only be warned about).
int readRecordSize(const AVCodecParameters* codec)
{
    const uint8_t* record = codec->extradata;
    const int size = codec->extradata_size;
    if (codec->codec_id != AV_CODEC_ID_H264 || lengthSizeOf(codec) == 0)
        return size;
    int at = 5;
    for (int list = 0; list < 2 && at < size; ++list) {
        const int count = list == 0 ? record[at] & 0x1F : record[at];
        ++at;
        for (int i = 0; i < count && at + 2 <= size; ++i)
            at += 2 + AV_RB16(record + at);
    }
    return std::min(at, size);
}

// The units of a set-up that say how to decode, in order.
std::vector<std::vector<uint8_t>> decodingUnits(const AVCodecParameters* codec)
{
    std::vector<std::vector<uint8_t>> kept;
    for (const Unit unit : startCodeUnits(codec->extradata, size_t(codec->extradata_size))) {
        if (!isNote(codec->codec_id, unit))
            kept.emplace_back(unit.begin(), unit.end());
    }
    return kept;
}

}  // namespace

AVChromaLocation chromaSiting(const AVCodecParameters* codec)
{
    return codec->chroma_location == AVCHROMA_LOC_UNSPECIFIED ? AVCHROMA_LOC_LEFT : codec->chroma_location;
}

bool sameSetUpButSiting(const AVCodecParameters* first, const AVCodecParameters* other)
{
    // Both set-ups as the rewrite writes them (start codes, the first's siting).
    const auto a = SitingRewrite::create(first, chromaSiting(first));
    const auto b = SitingRewrite::create(other, chromaSiting(first));
    return a && b && decodingUnits(a->parameters()) == decodingUnits(b->parameters());
}

std::unique_ptr<SitingRewrite> SitingRewrite::create(const AVCodecParameters* codec, AVChromaLocation siting)
{
    const char* name = rewriterOf(codec->codec_id);
    const AVBitStreamFilter* kind = name ? av_bsf_get_by_name(name) : nullptr;
    if (!kind || siting <= AVCHROMA_LOC_UNSPECIFIED || siting >= AVCHROMA_LOC_NB)
        return nullptr;
    AVBSFContext* filter = nullptr;
    if (av_bsf_alloc(kind, &filter) < 0)
        return nullptr;
    std::unique_ptr<SitingRewrite> rewrite(new SitingRewrite(filter, lengthSizeOf(codec)));
    int ret = avcodec_parameters_copy(filter->par_in, codec);
    if (ret >= 0)
        filter->par_in->extradata_size = readRecordSize(codec);
    if (ret >= 0)
        ret = av_opt_set_int(filter->priv_data, "chroma_sample_loc_type", int(siting) - 1, 0);
    if (ret >= 0)
        ret = av_bsf_init(filter);
    if (ret < 0) {
        media::logError(ret, "set up the rewrite of a clip's chroma siting");
        return nullptr;
    }
    return rewrite;
}

SitingRewrite::~SitingRewrite() { av_bsf_free(&filter_); }

const AVCodecParameters* SitingRewrite::parameters() const { return filter_->par_out; }

int SitingRewrite::rewrite(AVPacket* packet)
{
    const AVCodecID codec = filter_->par_in->codec_id;
    const std::vector<Unit> units = lengthSize_ > 0 ? lengthUnits(packet->data, size_t(packet->size), lengthSize_)
                                                    : startCodeUnits(packet->data, size_t(packet->size));
    bool tells = false;
    for (const Unit unit : units)
        tells = tells || tellsSiting(codec, unit);
    if (!tells)
        return 0;
    // The filter gives back one packet for each it takes, framed by start codes.
    int ret = av_bsf_send_packet(filter_, packet);
    if (ret >= 0)
        ret = av_bsf_receive_packet(filter_, packet);
    if (ret < 0)
        return media::logError(ret, "rewrite a clip's chroma siting");
    return lengthSize_ > 0 ? frameByLengths(packet) : 0;
}

int SitingRewrite::frameByLengths(AVPacket* packet) const
{
    std::vector<uint8_t> framed;
    for (const Unit unit : startCodeUnits(packet->data, size_t(packet->size))) {
        for (int i = lengthSize_ - 1; i >= 0; --i)
            framed.push_back(uint8_t(unit.size() >> (8 * i)));
        framed.insert(framed.end(), unit.begin(), unit.end());
    }
    return setPacketBytes(packet, framed);
}

}  // namespace mediacore
