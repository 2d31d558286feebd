// Joining clips by stream copy: every clip must hold the same streams with the
// same set-up, and each clip's timestamps are offset by the end of the one
// before, so that the result plays straight through with its sound in sync.
#include "JoinJob.h"
#include "OutputFile.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cstring>
#include <deque>

namespace mediacore {

namespace {

// The streams of a clip that are joined: its video and its audio.
std::vector<AVStream*> joinedStreams(const media::MediaInput& clip)
{
    std::vector<AVStream*> streams;
    if (clip.video())
        streams.push_back(clip.video());
    if (clip.audio())
        streams.push_back(clip.audio());
    return streams;
}

bool sameSetUp(const AVCodecParameters* a, const AVCodecParameters* b)
{
    if (a->codec_type != b->codec_type || a->codec_id != b->codec_id)
        return false;
    if (a->codec_type == AVMEDIA_TYPE_VIDEO
        && (a->width != b->width || a->height != b->height || a->format != b->format))
        return false;
    if (a->codec_type == AVMEDIA_TYPE_AUDIO
        && (a->sample_rate != b->sample_rate || av_channel_layout_compare(&a->ch_layout, &b->ch_layout) != 0))
        return false;
    return a->extradata_size == b->extradata_size
           && (a->extradata_size == 0 || std::memcmp(a->extradata, b->extradata, size_t(a->extradata_size)) == 0);
}

bool compatible(const JoinSettings& settings, std::string& why)
{
    const std::vector<AVStream*> first = joinedStreams(*settings.clips.front());
    for (size_t i = 1; i < settings.clips.size(); ++i) {
        const std::vector<AVStream*> other = joinedStreams(*settings.clips[i]);
        if (other.size() != first.size()) {
            why = "clip " + std::to_string(i + 1) + " holds other streams than the first";
            return false;
        }
        for (size_t s = 0; s < first.size(); ++s) {
            if (!sameSetUp(first[s]->codecpar, other[s]->codecpar)) {
                why = "clip " + std::to_string(i + 1) + " is encoded differently from the first";
                return false;
            }
        }
        if (media::streamRotation(first.front()) != media::streamRotation(other.front())) {
            why = "clip " + std::to_string(i + 1) + " is turned differently from the first";
            return false;
        }
    }
    return true;
}

class Join {
public:
    Join(JoinSettings& settings, JobControl& control) : settings_(settings), control_(control) {}
    int run();

private:
    int openOutput();
    int copyClip(media::MediaInput& clip);
    int writePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset);
    bool stopped() const { return control_.stopRequested.load(std::memory_order_relaxed); }

    JoinSettings& settings_;
    JobControl& control_;
    OutputFile output_;
    std::vector<int64_t> lastDts_;      // per output stream, in its time base
    std::vector<int64_t> clipLastDts_;  // the same within the current clip only
    int64_t end_ = 0;                   // end of what was written, microseconds
    int64_t total_ = 0;                 // sum of the clips' durations, microseconds
    int64_t packets_ = 0;
};

int Join::run()
{
    for (const auto& clip : settings_.clips)
        total_ += clip->duration();
    int ret = openOutput();
    if (ret < 0)
        return ret;
    for (auto& clip : settings_.clips) {
        if ((ret = copyClip(*clip)) < 0)
            return ret;
    }
    if (packets_ == 0)
        return AVERROR_INVALIDDATA;
    if ((ret = av_write_trailer(output_.context())) < 0)
        return media::logError(ret, "write joined trailer");
    if (stopped())
        return AVERROR_EXIT;
    return output_.commit();
}

int Join::openOutput()
{
    int ret = output_.open(settings_.outputPath, settings_.outputFormat, &control_.stopRequested);
    if (ret < 0)
        return ret;
    for (AVStream* input : joinedStreams(*settings_.clips.front())) {
        AVStream* output = avformat_new_stream(output_.context(), nullptr);
        if (!output)
            return AVERROR(ENOMEM);
        if ((ret = avcodec_parameters_copy(output->codecpar, input->codecpar)) < 0)
            return ret;
        // Let the muxer choose the tag it knows for the codec.
        output->codecpar->codec_tag = 0;
        output->time_base = input->time_base;
        output->avg_frame_rate = input->avg_frame_rate;
        output->sample_aspect_ratio = input->sample_aspect_ratio;
        av_dict_copy(&output->metadata, input->metadata, 0);
        // The clips' own turn stays with the joined picture.
        size_t size = 0;
        if (const uint8_t* matrix = av_stream_get_side_data(input, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            uint8_t* copy = av_stream_new_side_data(output, AV_PKT_DATA_DISPLAYMATRIX, size);
            if (copy)
                std::memcpy(copy, matrix, size);
        }
    }
    lastDts_.assign(output_.context()->nb_streams, AV_NOPTS_VALUE);
    clipLastDts_ = lastDts_;
    if ((ret = avformat_write_header(output_.context(), nullptr)) < 0)
        return media::logError(ret, "write joined header");
    return 0;
}

int Join::copyClip(media::MediaInput& clip)
{
    const std::vector<AVStream*> streams = joinedStreams(clip);
    AVFormatContext* format = clip.format.get();
    auto outputIndexOf = [&](int inputIndex) -> int {
        for (size_t i = 0; i < streams.size(); ++i) {
            if (streams[i]->index == inputIndex)
                return int(i);
        }
        return -1;
    };
    // Read ahead until every stream has shown its first packet: the clip
    // starts at the earliest of them (an audio encoder's priming included).
    std::deque<media::PacketPtr> pending;
    std::vector<bool> seen(streams.size(), false);
    int64_t clipStart = INT64_MAX;
    static constexpr size_t kMaxReadAhead = 1000;
    int ret = 0;
    while (pending.size() < kMaxReadAhead && !std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) {
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        if ((ret = av_read_frame(format, packet.get())) < 0)
            break;
        const int index = outputIndexOf(packet->stream_index);
        if (index < 0)
            continue;
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (!seen[size_t(index)] && ts != AV_NOPTS_VALUE) {
            seen[size_t(index)] = true;
            clipStart = std::min(clipStart, av_rescale_q(ts, streams[size_t(index)]->time_base, AV_TIME_BASE_Q));
        }
        pending.push_back(std::move(packet));
    }
    if (ret < 0 && ret != AVERROR_EOF)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
    if (clipStart == INT64_MAX)
        clipStart = 0;
    std::fill(clipLastDts_.begin(), clipLastDts_.end(), AV_NOPTS_VALUE);
    // The first clip keeps its own times; each later one starts where the
    // output ends so far.
    const int64_t offset = packets_ == 0 ? 0 : end_ - clipStart;

    for (auto& packet : pending) {
        const int index = outputIndexOf(packet->stream_index);
        if ((ret = writePacket(packet.get(), streams[size_t(index)], size_t(index), offset)) < 0)
            return ret;
    }
    pending.clear();
    media::PacketPtr packet = media::makePacket();
    if (!packet)
        return AVERROR(ENOMEM);
    for (;;) {
        if (stopped())
            return AVERROR_EXIT;
        ret = av_read_frame(format, packet.get());
        if (ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        const int index = outputIndexOf(packet->stream_index);
        if (index >= 0)
            ret = writePacket(packet.get(), streams[size_t(index)], size_t(index), offset);
        av_packet_unref(packet.get());
        if (ret < 0)
            return ret;
    }
}

int Join::writePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset)
{
    if (stopped())
        return AVERROR_EXIT;
    AVStream* output = output_.context()->streams[outputIndex];
    const int64_t shift = av_rescale_q(offset, AV_TIME_BASE_Q, input->time_base);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += shift;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += shift;
    av_packet_rescale_ts(packet, input->time_base, output->time_base);
    packet->stream_index = int(outputIndex);
    packet->pos = -1;

    // Some containers (Matroska) store no decode time for the first packets
    // of a stream with reordered frames: derive it as the muxer would have
    // seen it in the clip on its own.
    int64_t& clipLast = clipLastDts_[outputIndex];
    if (packet->dts == AV_NOPTS_VALUE && packet->pts != AV_NOPTS_VALUE) {
        int64_t step = packet->duration;
        if (step <= 0 && input->avg_frame_rate.num > 0)
            step = av_rescale_q(1, av_inv_q(input->avg_frame_rate), output->time_base);
        packet->dts = clipLast != AV_NOPTS_VALUE ? clipLast + std::max<int64_t>(step, 1)
                                                 : packet->pts - int64_t(input->codecpar->video_delay) * step;
        packet->dts = std::min(packet->dts, packet->pts);
    }
    if (packet->dts != AV_NOPTS_VALUE)
        clipLast = packet->dts;
    // Rounding at a clip boundary must not make decode times run backwards.
    int64_t& last = lastDts_[outputIndex];
    if (packet->dts != AV_NOPTS_VALUE) {
        if (last != AV_NOPTS_VALUE && packet->dts <= last) {
            packet->dts = last + 1;
            if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts)
                packet->pts = packet->dts;
        }
        last = packet->dts;
    }
    const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (ts != AV_NOPTS_VALUE) {
        end_ = std::max(end_, av_rescale_q(ts + packet->duration, output->time_base, AV_TIME_BASE_Q));
        if (total_ > 0)
            control_.advance(std::clamp(double(end_) * 100.0 / double(total_), 0.0, 99.9));
    }
    const int ret = av_interleaved_write_frame(output_.context(), packet);
    if (ret < 0)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "write joined packet");
    ++packets_;
    return 0;
}

}  // namespace

int32_t runJoin(JoinSettings& settings, JobControl& control)
{
    if (control.stopRequested)
        return MEDIACORE_STOPPED;
    std::string why;
    bool joinable = false;
    if (!settings.refusal.empty())
        why = settings.refusal;
    else if (!settings.outputFormat)
        why = "no output path";
    else if (settings.clips.empty())
        why = "no clips";
    else
        joinable = compatible(settings, why);
    if (!joinable) {
        av_log(nullptr, AV_LOG_ERROR, "join refused: %s\n", why.c_str());
        return MEDIACORE_FAILED;
    }
    int ret = 0;
    {
        Join join(settings, control);
        ret = join.run();
    }
    if (ret < 0)
        return control.stopRequested ? MEDIACORE_STOPPED : MEDIACORE_FAILED;
    control.percent = 100;
    return 0;
}

}  // namespace mediacore
