// Joining clips by stream copy: every clip must hold the same streams with the
// same set-up. A later clip with pictures leaves out its sound's priming; its
// pictures follow the pictures before it on their frame grid. A clip of sound
// alone keeps its priming, which its first frames need to decode. Either way
// its sound follows the decoded sound before it in whole packets, the seam
// chosen so that the clip's sound starts within half a packet of where it
// belongs (JoinSeams.h), its priming and the padding before it counted
// (JoinSound.h).
#include "ClipDifference.h"
#include "Failure.h"
#include "JoinWriter.h"

#include <algorithm>
#include <cstring>

namespace mediacore {

namespace {

// Every difference that keeps a later clip from following the first by
// stream copy, clip by clip.
std::vector<MEDIA_CLIP_DIFFERENCE> differences(const JoinSettings& settings)
{
    std::vector<MEDIA_CLIP_DIFFERENCE> found;
    for (size_t i = 1; i < settings.clips.size(); ++i) {
        for (const MEDIA_CLIP_DIFFERENCE& difference :
             clipDifferences(*settings.clips.front(), *settings.clips[i], int(i + 1)))
            found.push_back(difference);
    }
    return found;
}

}  // namespace

int JoinWriter::run()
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
    // The last clip's sound ends as the clip itself does.
    if ((ret = writeHeld(held_.size())) < 0)
        return ret;
    if (packets_ == 0)
        return AVERROR_INVALIDDATA;
    if ((ret = av_write_trailer(output_.context())) < 0)
        return media::logError(ret, "write joined trailer");
    if (stopped())
        return AVERROR_EXIT;
    return output_.commit();
}

int JoinWriter::openOutput()
{
    int ret = output_.open(settings_.outputPath, settings_.outputFormat, control_);
    if (ret < 0)
        return ret;
    media::MediaInput& first = *settings_.clips.front();
    for (AVStream* input : ClipStreams(first).streams) {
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
        (input == first.video() ? videoIndex_ : soundIndex_) = output->index;
    }
    if (first.audio())
        vorbis_.emplace(first.audio()->codecpar);
    if (first.audio() && first.audio()->codecpar->codec_id == AV_CODEC_ID_FLAC) {
        std::vector<const AVCodecParameters*> clips;
        for (const auto& clip : settings_.clips)
            clips.push_back(clip->audio()->codecpar);
        flac_.emplace(clips);
    }
    lastDts_.assign(output_.context()->nb_streams, AV_NOPTS_VALUE);
    clipLastDts_ = lastDts_;
    if ((ret = avformat_write_header(output_.context(), nullptr)) < 0)
        return media::logError(ret, "write joined header");
    return 0;
}

int JoinWriter::copyClip(media::MediaInput& clip)
{
    const ClipStreams streams(clip);
    // The first clip is copied as it is: its sound's priming lies before its
    // time 0, where the output's edit list hides it again. In a later clip
    // with pictures the priming would play, a gap in sound and picture at
    // every join: it is left out (readClipStart). A later clip of sound alone
    // keeps it, as its first frames decode from it; its seam counts it.
    const bool later = clipsStarted_++ > 0;
    const bool dropsPriming = later && streams.video;
    lastClip_ = size_t(clipsStarted_) == settings_.clips.size();
    clipSoundBelongs_ = clipSoundStart_ = AV_NOPTS_VALUE;
    firstSoundDuration_ = 0;
    siting_.reset();
    if (later && streams.video) {
        const AVChromaLocation siting = chromaSiting(outputStream(size_t(videoIndex_))->codecpar);
        if (chromaSiting(streams.video->codecpar) != siting)
            siting_ = SitingRewrite::create(streams.video->codecpar, siting);
    }
    std::deque<media::PacketPtr> pending;
    ClipStart start;
    Placement place;
    int ret = 0;
    if (!later && streams.audio && coarseFrames(streams.audio)) {
        // Times too coarse to count samples by: a decoder tells the frames' length.
        if ((ret = readAhead(clip, streams, pending)) < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        soundFrame_ = learnFrameLength(streams.audio, pending);
    }
    clipSound_.reset();
    if (streams.audio)
        clipSound_.emplace(streams.audio, soundFrame_);
    if (later) {
        if ((ret = readClipStart(clip, streams, pending, start)) < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        if ((ret = placeLaterClip(streams, pending, start, place)) < 0)
            return ret;
    }
    std::fill(clipLastDts_.begin(), clipLastDts_.end(), AV_NOPTS_VALUE);
    clipFirstPicture_ = clipLastPicture_ = clipPictureEnd_ = AV_NOPTS_VALUE;
    clipLastDuration_ = 0;

    const auto copy = [&](media::PacketPtr& packet) {
        // The grid is drawn in the muxer's own time base, at the first clip's rate.
        if (streams.outputIndexOf(packet->stream_index) == videoIndex_ && !grid_)
            grid_.emplace(outputStream(size_t(videoIndex_))->time_base, gridFrameRate(clip, packet.get()));
        return copyPacket(packet, streams, place);
    };
    for (auto& packet : pending) {
        if ((ret = copy(packet)) < 0)
            return ret;
    }
    pending.clear();
    const int64_t pictureStart = start.picture != AV_NOPTS_VALUE
                                     ? av_rescale_q(start.picture, streams.video->time_base, AV_TIME_BASE_Q)
                                     : AV_NOPTS_VALUE;
    for (;;) {
        if (stopped())
            return AVERROR_EXIT;
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        ret = av_read_frame(clip.format.get(), packet.get());
        if (ret == AVERROR_EOF)
            break;
        if (ret < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        const int index = streams.outputIndexOf(packet->stream_index);
        if (index < 0 || (dropsPriming && (packet->flags & AV_PKT_FLAG_DISCARD)))
            continue;
        // Sound that ends before a later clip's first picture is priming too.
        if (isSound(size_t(index)) && streams.endsBefore(packet.get(), pictureStart))
            continue;
        if ((ret = copy(packet)) < 0)
            return ret;
    }
    clipEnded(streams);
    return 0;
}

int JoinWriter::readAhead(media::MediaInput& clip, const ClipStreams& streams, std::deque<media::PacketPtr>& pending)
{
    static constexpr size_t kPackets = 16;
    while (pending.size() < kPackets) {
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        const int ret = av_read_frame(clip.format.get(), packet.get());
        if (ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return ret;
        if (streams.outputIndexOf(packet->stream_index) >= 0)
            pending.push_back(std::move(packet));
    }
    return 0;
}

void JoinWriter::placePacket(AVPacket* packet, AVStream* input, size_t outputIndex, int64_t offset)
{
    AVStream* output = outputStream(outputIndex);
    av_packet_rescale_ts(packet, input->time_base, output->time_base);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += offset;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += offset;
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
}

int JoinWriter::mux(AVPacket* packet)
{
    if (stopped())
        return AVERROR_EXIT;
    const size_t outputIndex = size_t(packet->stream_index);
    AVStream* output = outputStream(outputIndex);
    // Decode times must only grow, also where clips meet.
    int64_t& last = lastDts_[outputIndex];
    if (packet->dts != AV_NOPTS_VALUE) {
        if (last != AV_NOPTS_VALUE && packet->dts <= last) {
            packet->dts = last + 1;
            if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts)
                packet->pts = packet->dts;
        }
        last = packet->dts;
    }
    const int64_t ts = packetTime(packet);
    if (isSound(outputIndex) && ts != AV_NOPTS_VALUE) {
        if (soundStart_ == AV_NOPTS_VALUE)
            soundStart_ = ts;
        soundWritten_ += decodedLength(output, packet, soundFrame_);
    }
    if (isSound(outputIndex) && flac_) {
        const int samples = int(av_rescale_q(packet->duration, output->time_base, AVRational{1, sampleRate()}));
        if (const int ret = flac_->add(packet, samples); ret < 0)
            return media::logError(ret, "number a joined FLAC frame");
    }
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

int32_t runJoin(JoinSettings& settings, JobControl& control, std::vector<MEDIA_CLIP_DIFFERENCE>& found)
{
    found.clear();
    if (control.stopRequested)
        return MEDIACORE_STOPPED;
    std::string why;
    int32_t reason = MEDIACORE_REASON_CLIPS_DIFFER;
    bool joinable = false;
    if (!settings.refusal.empty()) {
        why = settings.refusal;
        reason = settings.refusalReason;
    } else if (!settings.outputFormat) {
        why = "no output path";
        reason = MEDIACORE_REASON_OUTPUT_FOLDER;
    } else if (settings.clips.empty()) {
        why = "no clips";  // every clip was refused as it was added
        reason = MEDIACORE_REASON_INPUT_DAMAGED;
    } else {
        found = differences(settings);
        joinable = found.empty();
        for (const MEDIA_CLIP_DIFFERENCE& difference : found)
            why += (why.empty() ? "" : "; ") + differenceText(difference);
    }
    if (!joinable) {
        av_log(nullptr, AV_LOG_ERROR, "join refused: %s\n", why.c_str());
        control.fail(reason, why);
        return MEDIACORE_FAILED;
    }
    int ret = 0;
    {
        JoinWriter join(settings, control);
        ret = join.run();
    }
    if (ret < 0 && control.stopRequested)
        return MEDIACORE_STOPPED;
    if (ret < 0) {
        // The clips were opened when added: what fails now is the output's.
        control.fail(failureReason(ret, std::string(), settings.outputPath), media::errorText(ret));
        return MEDIACORE_FAILED;
    }
    control.percent = 100;
    return 0;
}

}  // namespace mediacore
