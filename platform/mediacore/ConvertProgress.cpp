#include "ConvertProgress.h"

#include <algorithm>

namespace mediacore {

namespace {

// The time is checked against the bytes once this share of them is read,
// and set aside when it says less than this fraction of what they say: a
// file whose start holds more bytes than its share of time (busy, then a
// still screen) seldom comes near it, a header saying hours for minutes is
// far past it.
constexpr double kLengthCheckedFromPercent = 5;
constexpr double kWildlyBehind = 0.1;

// An index covers the file when its latest entry reaches this share of the
// declared length.
constexpr double kIndexCovers = 0.9;

// Where the input's index says its packets end; 0 when it has no complete
// index. An index is complete when it came with the header: its entries
// carry their sizes (MP4's and AVI's tables; Matroska's cues, read on the
// first seek, and what a demuxer notes while it reads carry none), reach
// most of the way through the declared length, and end past what opening
// the input already read (a fragmented MP4 indexes each fragment as it
// reads it).
int64_t indexedEnd(const AVFormatContext* format)
{
    if (!format->pb || format->duration <= 0)
        return 0;
    const int64_t start = format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
    int64_t end = 0;
    int64_t latestUs = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        const int count = avformat_index_get_entries_count(stream);
        for (int e = 0; e < count; ++e) {
            const AVIndexEntry* entry = avformat_index_get_entry(stream, e);
            if (!entry || entry->size <= 0 || entry->pos < 0)
                continue;
            end = std::max(end, entry->pos + entry->size);
            latestUs = std::max(latestUs, av_rescale_q(entry->timestamp, stream->time_base, AV_TIME_BASE_Q) - start);
        }
    }
    if (double(latestUs) < kIndexCovers * double(format->duration))
        return 0;
    return end > avio_tell(format->pb) ? end : 0;
}

// Bytes of the input that no packet holds: attached files (fonts) and
// cover pictures.
int64_t attachedBytes(const AVFormatContext* format)
{
    int64_t bytes = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_ATTACHMENT)
            bytes += std::max(0, stream->codecpar->extradata_size);
        else if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            bytes += std::max(0, stream->attached_pic.size);
    }
    return bytes;
}

}  // namespace

ConvertProgress::ConvertProgress(const AVFormatContext* format, int64_t lengthUs, bool byInput)
    : format_(format), lengthUs_(std::max<int64_t>(0, lengthUs))
{
    if (!byInput || !format->pb)
        return;
    fileBytes_ = std::max<int64_t>(0, avio_size(format->pb));
    indexEnd_ = std::min(indexedEnd(format), fileBytes_);
    attachedBytes_ = attachedBytes(format);
}

void ConvertProgress::read(const AVPacket& packet)
{
    if (fileBytes_ <= 0)
        return;
    // Not every demuxer tells a packet's place; its reading position is just past it.
    const int64_t at = packet.pos >= 0 ? packet.pos : avio_tell(format_->pb);
    if (at < 0)
        return;
    if (firstByte_ < 0)
        firstByte_ = at;
    lastByte_ = std::max(lastByte_, packet.pos >= 0 ? at + packet.size : at);
}

int64_t ConvertProgress::packetsEnd() const
{
    // A packet read past the index's end shows that it did not tell all.
    if (indexEnd_ > 0 && lastByte_ <= indexEnd_)
        return indexEnd_;
    // Attachments lie before the first packet (where the ffmpeg command
    // writes them) or after the last (where a tag editor appends them):
    // what cannot lie before lies after.
    return fileBytes_ - std::max<int64_t>(0, attachedBytes_ - firstByte_);
}

double ConvertProgress::percentAt(int64_t doneUs)
{
    double time = -1;
    if (lengthUs_ > 0 && !lengthSetAside_)
        time = std::clamp(double(doneUs) * 100.0 / double(lengthUs_), 0.0, 100.0);
    double bytes = -1;
    if (fileBytes_ > 0 && firstByte_ >= 0) {
        const int64_t end = packetsEnd();
        if (end > firstByte_)
            bytes = std::clamp(double(lastByte_ - firstByte_) * 100.0 / double(end - firstByte_), 0.0, 100.0);
    }
    if (time >= 0 && bytes >= kLengthCheckedFromPercent && time < bytes * kWildlyBehind) {
        lengthSetAside_ = true;
        time = -1;
    }
    if (time < 0 || bytes < 0)
        return std::max(time, bytes);
    return std::min(time, bytes);
}

}  // namespace mediacore
