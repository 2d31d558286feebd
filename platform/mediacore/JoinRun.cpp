// Joining clips by stream copy: every clip must hold the same streams with
// the same set-up (ClipDifference.h, checked before anything is written).
// Each clip is then read in turn, from its start (JoinClip.h: where a later
// clip starts, and the priming it leaves out) to its end, its packets placed
// after the clip before (JoinPlacing.cpp: its pictures on their frame grid,
// its sound in whole packets within half a packet of where it belongs) and
// written in order.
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
    // Each later clip is compared with the first, never with its neighbour, and is numbered from
    // 1: with three clips, i = 1 and 2 report clips 2 and 3.
    std::vector<MEDIA_CLIP_DIFFERENCE> found;
    for (size_t i = 1; i < settings.clips.size(); ++i) {
        for (const MEDIA_CLIP_DIFFERENCE& difference :
             clipDifferences(*settings.clips.front(), *settings.clips[i], int(i + 1)))
            found.push_back(difference);
    }
    return found;
}

}  // namespace

// The steps run in order: open the output, copy the clips one by one, flush the held sound, then
// write the trailer and commit. The first negative result stops the run and is returned.
int JoinWriter::run()
{
    // total_ is the sum of the clips' durations, which mux measures end_ against to give the
    // progress percent.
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
    // If not one packet was written, the run fails rather than commit an empty output.
    if (packets_ == 0)
        return AVERROR_INVALIDDATA;
    if ((ret = av_write_trailer(output_.context())) < 0)
        return media::logError(ret, "write joined trailer");
    // A stop seen after the trailer still keeps the output from being committed.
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
    // The output streams follow the first clip's streams in order. Each one's output index is kept
    // as the picture index if it is the first clip's video, and as the sound index otherwise.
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
    // FLAC numbering takes every clip's audio set-up. A run only starts once no clip differs from
    // the first, so each clip has the first's streams.
    if (first.audio() && first.audio()->codecpar->codec_id == AV_CODEC_ID_FLAC) {
        std::vector<const AVCodecParameters*> clips;
        for (const auto& clip : settings_.clips)
            clips.push_back(clip->audio()->codecpar);
        flac_.emplace(clips);
    }
    std::vector<const media::MediaInput*> inputs;
    for (const auto& clip : settings_.clips)
        inputs.push_back(clip.get());
    if ((ret = tagsAndCover_.add(inputs, output_.context())) < 0)
        return ret;
    // This is sized after the tags and cover have been added, so it holds one entry per output
    // stream. Starting at AV_NOPTS_VALUE means no stream's first packet is ever moved.
    lastDts_.assign(output_.context()->nb_streams, AV_NOPTS_VALUE);
    if ((ret = avformat_write_header(output_.context(), nullptr)) < 0)
        return media::logError(ret, "write joined header");
    // The cover is written only after the header, so it comes before any clip packet.
    return tagsAndCover_.writeCover(output_.context());
}

int JoinWriter::copyClip(media::MediaInput& input)
{
    std::deque<media::PacketPtr> pending;  // read ahead of the copy
    int ret = startClip(input, pending);
    if (ret < 0)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
    ClipState& clip = *clip_;
    // The first clip is copied from its very beginning. A later clip first has its start read and
    // placed after the clip before.
    if (!clip.first) {
        if ((ret = readClipStart(input, clip.streams, pending, clip.start)) < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        if ((ret = placeLaterClip(pending)) < 0)
            return ret;
    }
    // Packets already read ahead go out first, in order, before reading resumes where it stopped.
    for (auto& packet : pending) {
        if ((ret = copyPacket(packet)) < 0)
            return ret;
    }
    pending.clear();
    for (;;) {
        if (stopped())
            return AVERROR_EXIT;
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        ret = av_read_frame(input.format.get(), packet.get());
        if (ret == AVERROR_EOF)
            break;
        if (ret < 0)
            return stopped() ? AVERROR_EXIT : media::logError(ret, "read clip");
        // A packet is dropped if its stream is not copied or if the clip's start leaves it out,
        // for example as priming.
        if (clip.streams.outputIndexOf(packet->stream_index) < 0 || clip.start.leavesOut(clip.streams, packet.get()))
            continue;
        if ((ret = copyPacket(packet)) < 0)
            return ret;
    }
    clipEnded();
    // clip_ is emptied so that the next startClip can build fresh state.
    clip_.reset();
    return 0;
}

int JoinWriter::startClip(media::MediaInput& input, std::deque<media::PacketPtr>& pending)
{
    // clipsStarted_ counts the calls. With three clips, the third call raises it to 3 and marks
    // that clip as last.
    const bool first = clipsStarted_++ == 0;
    const bool last = size_t(clipsStarted_) == settings_.clips.size();
    ClipState& clip = clip_.emplace(input, first, last, output_.context()->nb_streams);
    // Only a later clip with pictures whose siting differs from the output's gets a rewrite.
    // create returns null when the codec tells no siting in its stream.
    if (!first && clip.streams.pictured()) {
        const AVChromaLocation siting = chromaSiting(outputStream(size_t(videoIndex_))->codecpar);
        if (chromaSiting(clip.streams.video->codecpar) != siting)
            clip.siting = SitingRewrite::create(clip.streams.video->codecpar, siting);
    }
    // The frame length is learned once, from the first clip. soundFrame_ then sets up the sound
    // state of every later clip.
    if (first && clip.streams.audio && coarseFrames(clip.streams.audio)) {
        // Times too coarse to count samples by: a decoder tells the frames' length.
        if (const int ret = readAhead(pending); ret < 0)
            return ret;
        soundFrame_ = learnFrameLength(clip.streams.audio, pending);
    }
    if (clip.streams.audio)
        clip.sound.emplace(clip.streams.audio, soundFrame_);
    return 0;
}

int JoinWriter::readAhead(std::deque<media::PacketPtr>& pending)
{
    // At most 16 packets of copied streams are buffered. Packets of other streams are dropped and
    // do not count, and an early end of file leaves fewer.
    static constexpr size_t kPackets = 16;
    while (pending.size() < kPackets) {
        media::PacketPtr packet = media::makePacket();
        if (!packet)
            return AVERROR(ENOMEM);
        const int ret = av_read_frame(clip_->input.format.get(), packet.get());
        if (ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return ret;
        if (clip_->streams.outputIndexOf(packet->stream_index) >= 0)
            pending.push_back(std::move(packet));
    }
    return 0;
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
    // Sound written is tallied from the first timed sound packet on, as decoded lengths using
    // soundFrame_.
    if (isSound(outputIndex) && ts != AV_NOPTS_VALUE) {
        if (soundStart_ == AV_NOPTS_VALUE)
            soundStart_ = ts;
        soundWritten_ += decodedLength(output, packet, soundFrame_);
    }
    if (isSound(outputIndex) && flac_) {
        // The FLAC sample count comes from the packet's duration: 4096 ticks at a time base of
        // 1/44100 and a rate of 44100 give 4096 samples.
        const int samples = int(av_rescale_q(packet->duration, output->time_base, AVRational{1, sampleRate()}));
        if (const int ret = flac_->add(packet, samples); ret < 0)
            return media::logError(ret, "number a joined FLAC frame");
    }
    if (ts != AV_NOPTS_VALUE) {
        // end_ is the furthest end reached, in microseconds. Reaching 30 s of a 60 s total gives
        // 50, and the clamp keeps progress below 100 until runJoin succeeds.
        end_ = std::max(end_, av_rescale_q(ts + packet->duration, output->time_base, AV_TIME_BASE_Q));
        if (total_ > 0)
            control_.advance(std::clamp(double(end_) * 100.0 / double(total_), 0.0, 99.9));
    }
    const int ret = av_interleaved_write_frame(output_.context(), packet);
    if (ret < 0)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "write joined packet");
    // This counts every packet written, for the empty-output check in run.
    ++packets_;
    return 0;
}

int32_t runJoin(JoinSettings& settings, JobControl& control, std::vector<MEDIA_CLIP_DIFFERENCE>& found)
{
    found.clear();
    // A stop asked for before anything starts returns at once, with found left empty.
    if (control.stopRequested)
        return MEDIACORE_STOPPED;
    std::string why;
    int32_t reason = MEDIACORE_REASON_CLIPS_DIFFER;
    bool joinable = false;
    // The first case that matches decides. A refusal made earlier wins, then a missing output
    // format, then no clips, then differences between the clips.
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
        // With several differences, their texts are joined with "; ".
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
    // A stop asked for during the run is reported as stopped, not as a failure, whatever error it
    // caused.
    if (ret < 0 && control.stopRequested)
        return MEDIACORE_STOPPED;
    if (ret < 0) {
        // The clips were opened when added: what fails now is the output's.
        control.fail(failureReason(ret, std::string(), settings.outputPath), media::errorText(ret));
        return MEDIACORE_FAILED;
    }
    // Progress is set to 100 here and only here, since mux caps it at 99.9.
    control.percent = 100;
    return 0;
}

}  // namespace mediacore
