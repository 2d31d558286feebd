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

int tellFlacLength(AVPacket* packet, const AVCodecParameters* output, int64_t samples, int smallestBlock)
{
    if (output->extradata_size < kStreamInfoSize)
        return 0;
    // The muxer writes the last of these over the header once all is written.
    uint8_t* info = av_packet_new_side_data(packet, AV_PKT_DATA_NEW_EXTRADATA, kStreamInfoSize);
    if (!info)
        return AVERROR(ENOMEM);
    std::memcpy(info, output->extradata + output->extradata_size - kStreamInfoSize, kStreamInfoSize);
    if (smallestBlock >= 16)
        AV_WB16(info, std::min<int>(AV_RB16(info), smallestBlock));
    // The frames' sizes are not known; the total is, in 36 bits.
    std::memset(info + 4, 0, 6);
    info[13] = uint8_t((info[13] & 0xF0) | ((samples >> 32) & 0x0F));
    AV_WB32(info + 14, uint32_t(samples));
    // No fingerprint of the joined sound (all zeros: not known).
    std::memset(info + 18, 0, 16);
    return 0;
}

}  // namespace mediacore
