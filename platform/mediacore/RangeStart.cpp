#include "RangeStart.h"

#include "media/KeyLanding.h"

namespace mediacore {

namespace {

using Verdict = media::KeyLanding::Verdict;

// Sound read before the key picture it landed on and starting before that
// picture is decoded lies before the range. A seek into a program stream
// lands inside a sound frame, which would decode into a frame of another
// kind than the ones after it.
void dropSoundBefore(const AVFormatContext* format, const AVPacket& key, std::deque<media::PacketPtr>& held)
{
    if (key.dts == AV_NOPTS_VALUE)
        return;
    const AVRational keyBase = format->streams[key.stream_index]->time_base;
    std::erase_if(held, [&](const media::PacketPtr& packet) {
        return packet->stream_index != key.stream_index && packet->pts != AV_NOPTS_VALUE
            && av_compare_ts(packet->pts, format->streams[packet->stream_index]->time_base, key.dts, keyBase) < 0;
    });
}

// Reads on from a seek until the landing is judged, holding what is read.
Verdict readLanding(AVFormatContext* format, media::KeyLanding& landing, int videoIndex,
                    std::deque<media::PacketPtr>& held, const std::atomic<bool>& stop)
{
    for (;;) {
        if (stop.load(std::memory_order_relaxed))
            return Verdict::Landed;
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return Verdict::Landed;  // reading on will fail the same way and say so
        const int ret = av_read_frame(format, packet.get());
        if (ret < 0) {
            if (ret != AVERROR_EOF)
                media::logError(ret, "read at the cut start");
            return landing.atEnd();
        }
        const bool picture = packet->stream_index == videoIndex;
        const Verdict verdict = picture ? landing.judge(packet.get()) : Verdict::Landed;
        if (verdict == Verdict::SeekAgain)
            return verdict;
        if (verdict == Verdict::Landed)
            held.push_back(std::move(packet));
        if (picture && verdict == Verdict::Landed) {
            dropSoundBefore(format, *held.back(), held);
            return verdict;
        }
    }
}

}  // namespace

int seekToRangeStart(AVFormatContext* format, const RangeStart& range, std::deque<media::PacketPtr>& held,
                     const std::atomic<bool>& stop)
{
    held.clear();
    if (range.startUs <= 0)
        return 0;
    if (!range.video) {  // sound: every packet starts a frame
        const int ret = media::seekAtOrBefore(format, range.fileStartUs + range.startUs);
        if (ret < 0 && !stop)
            media::logError(ret, "seek to the cut start");
        return stop ? AVERROR_EXIT : 0;
    }
    media::KeyLanding landing(range.video, range.fileStartUs, range.pictureStep);
    landing.begin(range.startUs + range.leewayUs, range.startUs);
    for (;;) {
        held.clear();
        const int ret = landing.seek(format);
        if (stop)
            return AVERROR_EXIT;
        if (ret < 0) {  // not seekable: read on from where it is
            media::logError(ret, "seek to the cut start");
            return 0;
        }
        if (readLanding(format, landing, range.video->index, held, stop) != Verdict::SeekAgain)
            return stop ? AVERROR_EXIT : 0;
    }
}

}  // namespace mediacore
