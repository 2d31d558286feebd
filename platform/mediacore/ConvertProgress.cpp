#include "ConvertProgress.h"

#include <algorithm>

namespace mediacore {

ConvertProgress::ConvertProgress(const AVFormatContext* format, int64_t lengthUs, bool byInput)
    : format_(format), lengthUs_(std::max<int64_t>(0, lengthUs))
{
    if (byInput && format->pb)
        fileBytes_ = std::max<int64_t>(0, avio_size(format->pb));
}

void ConvertProgress::read(const AVPacket& packet)
{
    if (fileBytes_ <= 0)
        return;
    // Not every demuxer tells a packet's place; its reading position is near it.
    const int64_t at = packet.pos >= 0 ? packet.pos : avio_tell(format_->pb);
    if (at < 0)
        return;
    if (firstByte_ < 0)
        firstByte_ = at;
    lastByte_ = std::max(lastByte_, at);
}

double ConvertProgress::percentAt(int64_t doneUs) const
{
    double percent = -1;
    if (lengthUs_ > 0)
        percent = std::clamp(double(doneUs) * 100.0 / double(lengthUs_), 0.0, 100.0);
    if (fileBytes_ > 0 && firstByte_ >= 0 && fileBytes_ > firstByte_) {
        const double bytes = double(lastByte_ - firstByte_) * 100.0 / double(fileBytes_ - firstByte_);
        percent = percent < 0 ? bytes : std::min(percent, bytes);
    }
    return percent;
}

}  // namespace mediacore
