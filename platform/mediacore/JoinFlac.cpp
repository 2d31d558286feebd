#include "JoinFlac.h"

#include "JoinClip.h"

extern "C" {
#include <libavutil/bswap.h>
#include <libavutil/crc.h>
#include <libavutil/intreadwrite.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace mediacore {

namespace {

constexpr int kStreamInfoSize = 34;

// What a decoder reads from the stream information: the sample rate (20
// bits), the channels less one (3) and the bits per sample less one (5),
// from its eleventh byte on.
struct FlacDecoding {
    int sampleRate;
    int channels;
    int bits;
    bool operator==(const FlacDecoding&) const = default;
};

FlacDecoding decodingOf(const uint8_t* info)
{
    return {int(AV_RB24(info + 10) >> 4), ((info[12] >> 1) & 7) + 1, (((info[12] & 1) << 4) | (info[13] >> 4)) + 1};
}

// How many bytes the number coded from `first` on takes (UTF-8's way of
// writing up to 36 bits); 0 when `first` cannot start one.
int codedLength(uint8_t first)
{
    if (!(first & 0x80))
        return 1;
    int ones = 0;
    while (ones < 8 && (first & (0x80 >> ones)))
        ++ones;
    return ones >= 2 && ones <= 7 ? ones : 0;
}

void appendCoded(std::vector<uint8_t>& out, int64_t value)
{
    if (value < 0x80) {
        out.push_back(uint8_t(value));
        return;
    }
    // n bytes hold 5n + 1 bits.
    int n = 2;
    while (n < 7 && value >= (int64_t(1) << (5 * n + 1)))
        ++n;
    out.push_back(uint8_t(0xFF00 >> n) | uint8_t(value >> (6 * (n - 1))));
    for (int i = n - 2; i >= 0; --i)
        out.push_back(uint8_t(0x80 | ((value >> (6 * i)) & 0x3F)));
}

}  // namespace

const uint8_t* flacStreamInfo(const AVCodecParameters* codec)
{
    const uint8_t* data = codec->extradata;
    const int size = codec->extradata_size;
    if (size == kStreamInfoSize)
        return data;
    // "fLaC", then the stream information's block header.
    if (size >= 8 + kStreamInfoSize && AV_RB32(data) == MKBETAG('f', 'L', 'a', 'C') && (data[4] & 0x7F) == 0)
        return data + 8;
    return nullptr;
}

bool flacDecodesAlike(const AVCodecParameters* first, const AVCodecParameters* other)
{
    const uint8_t* a = flacStreamInfo(first);
    const uint8_t* b = flacStreamInfo(other);
    return a && b && decodingOf(a) == decodingOf(b);
}

int renumberFlacFrame(AVPacket* packet, int64_t sample)
{
    const uint8_t* data = packet->data;
    const int size = packet->size;
    if (size < 8 || data[0] != 0xFF || (data[1] & 0xFE) != 0xF8)
        return AVERROR_INVALIDDATA;
    const int numberLength = codedLength(data[4]);
    if (numberLength == 0)
        return AVERROR_INVALIDDATA;
    // The block size and sample rate that the codes 6, 7 and 12 to 14 put
    // after the number, then the header's CRC-8.
    const int blockCode = data[2] >> 4;
    const int rateCode = data[2] & 0x0F;
    const int after = 4 + numberLength;
    const int crc8At = after
                       + (blockCode == 6   ? 1
                          : blockCode == 7 ? 2
                                           : 0)
                       + (rateCode == 12                     ? 1
                          : rateCode == 13 || rateCode == 14 ? 2
                                                             : 0);
    if (crc8At + 3 > size)
        return AVERROR_INVALIDDATA;

    std::vector<uint8_t> frame{0xFF, 0xF9, data[2], data[3]};  // F9: numbered by sample
    appendCoded(frame, sample);
    frame.insert(frame.end(), data + after, data + crc8At);
    frame.push_back(uint8_t(av_crc(av_crc_get_table(AV_CRC_8_ATM), 0, frame.data(), frame.size())));
    frame.insert(frame.end(), data + crc8At + 1, data + size - 2);
    const uint16_t crc16 =
        av_bswap16(uint16_t(av_crc(av_crc_get_table(AV_CRC_16_ANSI), 0, frame.data(), frame.size())));
    frame.push_back(uint8_t(crc16 >> 8));
    frame.push_back(uint8_t(crc16 & 0xFF));
    return setPacketBytes(packet, frame);
}

FlacFrames::FlacFrames(const std::vector<const AVCodecParameters*>& clips)
{
    const uint8_t* first = clips.empty() ? nullptr : flacStreamInfo(clips.front());
    if (!first)
        return;
    told_ = true;
    std::memcpy(info_.data(), first, kStreamInfoSize);
    // Blocks from the smallest to the largest of any clip's.
    for (const AVCodecParameters* clip : clips) {
        if (const uint8_t* info = flacStreamInfo(clip)) {
            AV_WB16(info_.data(), std::min(AV_RB16(info_.data()), AV_RB16(info)));
            AV_WB16(info_.data() + 2, std::max(AV_RB16(info_.data() + 2), AV_RB16(info + 2)));
        }
    }
    // The frames' sizes are not known; nor is a fingerprint of the joined sound (all zeros).
    std::memset(info_.data() + 4, 0, 6);
    std::memset(info_.data() + 18, 0, 16);
}

int FlacFrames::add(AVPacket* packet, int samples)
{
    if (const int ret = renumberFlacFrame(packet, samples_); ret < 0)
        return ret;
    if (last_ > 0)
        smallest_ = smallest_ > 0 ? std::min(smallest_, last_) : last_;
    last_ = samples;
    samples_ += samples;
    if (!told_)
        return 0;
    uint8_t* info = av_packet_new_side_data(packet, AV_PKT_DATA_NEW_EXTRADATA, kStreamInfoSize);
    if (!info)
        return AVERROR(ENOMEM);
    std::memcpy(info, info_.data(), kStreamInfoSize);
    // A frame but the last holds 16 samples at least.
    if (smallest_ >= 16)
        AV_WB16(info, std::min<int>(AV_RB16(info), smallest_));
    // The total, in 36 bits.
    info[13] = uint8_t((info[13] & 0xF0) | ((samples_ >> 32) & 0x0F));
    AV_WB32(info + 14, uint32_t(samples_));
    return 0;
}

}  // namespace mediacore
