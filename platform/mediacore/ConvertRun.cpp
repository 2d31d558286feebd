// The conversion on two threads: Start's thread reads packets, decodes them
// and filters the frames; an encoding thread encodes them and muxes the
// packets. A bounded FrameQueue joins them and keeps the order one thread
// would encode in, so that the output is the same byte for byte. Each side is
// a flat loop of named steps; at the end every stage is drained in order.
#include "ConvertPlan.h"
#include "ConvertProgress.h"
#include "Failure.h"
#include "FrameQueue.h"
#include "OnlyPicture.h"
#include "OutputFile.h"
#include "PictureAtStart.h"
#include "RangeStart.h"
#include "TagsAndCover.h"
#include "TimestampMend.h"
#include "media/AudioChain.h"
#include "media/Encoders.h"
#include "media/SoundChange.h"
#include "media/VideoChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/cpu.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace mediacore {

namespace {

// Pictures waiting between the threads: enough to ride out the decoder's
// bursts, few enough to hold little memory (a 1080p picture is 3 MB). Sound
// frames are small; their own bound keeps a sound-only job from queueing
// its whole file.
constexpr size_t kQueuedPictures = 16;
constexpr size_t kQueuedEntries = 64;

// Frame threads for the video decoder: as many as keep it ahead of the
// encoder, not one per core, which would take cores from the encoder and
// hold more pictures in flight. Two decode 1080p30 HEVC several times faster
// than real time and faster than x264 encodes it; the count grows with the
// pixels per second, up to what the decoder would choose for itself.
int videoDecoderThreads(AVFormatContext* format, AVStream* stream)
{
    constexpr double k1080p30 = 1920.0 * 1080.0 * 30.0;
    const AVRational rate = media::streamFrameRate(format, stream);
    const double fps = rate.num > 0 ? av_q2d(rate) : 30.0;
    const double pixelRate = double(stream->codecpar->width) * double(stream->codecpar->height) * fps;
    const double wanted = std::ceil(2.0 * pixelRate / k1080p30);
    return int(std::clamp(wanted, 2.0, double(av_cpu_count() + 1)));
}

// HDR levels kept for the containers that write them (Matroska, MP4).
int addHdrLevels(AVStream* output, const media::HdrLevels& levels)
{
    if (levels.mastering) {
        uint8_t* data =
            av_stream_new_side_data(output, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, sizeof(AVMasteringDisplayMetadata));
        if (!data)
            return AVERROR(ENOMEM);
        std::memcpy(data, &*levels.mastering, sizeof(AVMasteringDisplayMetadata));
    }
    if (levels.lightLevel) {
        uint8_t* data =
            av_stream_new_side_data(output, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, sizeof(AVContentLightMetadata));
        if (!data)
            return AVERROR(ENOMEM);
        std::memcpy(data, &*levels.lightLevel, sizeof(AVContentLightMetadata));
    }
    return 0;
}

// One converted stream.
struct OutputStream {
    // Set up before the threads start, then only read.
    size_t slot = 0;  // its index in Conversion::streams_, named in the queue
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVStream* input = nullptr;
    AVStream* output = nullptr;
    AVRational encoderTimeBase{0, 1};
    int encoderFrameSize = 0;  // sound: the samples each frame must hold, 0 for any
    int64_t startPts = 0;      // the range's start, in the input stream's time base
    int64_t frameStep = 1;     // video: one frame at the input's rate, in its time base

    // Owned by the decoding thread.
    media::CodecContextPtr decoder;
    media::FilterChain chain;        // built from the first decoded frame
    FirstPicture firstPicture;       // video: given again when the chain gives at most one (OnlyPicture.h)
    std::optional<PictureAtStart> atStart;  // video: the picture shown where the range starts
    media::AudioFormat chainFormat;  // sound: what the chain takes
    // Sound: frames in another format than chainFormat come through this.
    std::optional<media::SoundChange> soundChange;
    int64_t nextPts = AV_NOPTS_VALUE;  // in the chain's time base, for frames without a time
    int64_t endPts = AV_NOPTS_VALUE;   // end of the latest frame, in the chain's time base
    bool chainEnded = false;           // the chain gave its last frame (its trim end was reached)
    int64_t decodedFrames = 0;         // everything the decoder gave, in the range or not

    // Video: how long the source's pictures last from the range's start,
    // microseconds. Written by the decoding thread before it ends the stream
    // in the queue, read by the encoding thread once it took that end (the
    // queue's lock orders the two).
    int64_t pictureSpanUs = 0;

    // Owned by the encoding thread; read by Start's thread once it ended.
    media::CodecContextPtr encoder;
    OnlyPictureLength onlyPicture;  // video
    int64_t packetsWritten = 0;
};

class Conversion {
public:
    Conversion(const ConvertSettings& settings, media::MediaInput& input, JobControl& control, ConvertPlan& plan)
        : settings_(settings),
          input_(input),
          control_(control),
          plan_(plan),
          mend_(input.format.get()),
          progress_(input.format.get(), plan.rangeDuration, !settings.cut)
    {
    }

    int run();

private:
    int openStreams();
    // Adds the output stream of `input` encoded by `encoder` (null when it
    // could not be opened, which fails).
    int addStream(AVMediaType type, AVStream* input, media::CodecContextPtr encoder);
    void tellRefusedSize(const media::VideoEncoderSettings& settings);
    int seekToRange();
    int checkPicturesKept();
    // Runs the encoding thread beside the decoding steps until both ended.
    int convertOnTwoThreads();
    bool stopped() const { return control_.stopRequested.load(std::memory_order_relaxed); }

    // The decoding thread's steps.
    int readAll();
    int readPacket();
    int decodeSettled();
    int drainAll();
    int buildChain(OutputStream& stream, const AVFrame* frame, bool trim);
    int giveFirstPictureAgain(OutputStream& stream, const AVFrame* first);
    int64_t pictureSpan(const OutputStream& stream) const;
    int filterFrame(OutputStream& stream, AVFrame* frame);
    void timeFrame(const OutputStream& stream, AVFrame* frame) const;
    int enterChain(OutputStream& stream, AVFrame* frame);
    int closeAtBound(OutputStream& stream);
    int drainChain(OutputStream& stream);
    int handOver(OutputStream& stream, AVFrame* frame);
    OutputStream* streamFor(int inputIndex);

    // The encoding thread's steps.
    int encodeAll();
    int encode(OutputStream& stream, AVFrame* frame);
    int writePacket(OutputStream& stream, AVPacket* packet);

    const ConvertSettings& settings_;
    media::MediaInput& input_;
    JobControl& control_;
    ConvertPlan& plan_;
    // Set up before the threads start; the encoding thread writes packets
    // while it runs, Start's thread the header and trailer outside it.
    OutputFile output_;
    TagsAndCover tagsAndCover_;
    std::vector<OutputStream> streams_;  // never resized once the threads start
    FrameQueue queue_{kQueuedPictures, kQueuedEntries, control_.stopRequested};

    // Owned by the decoding thread.
    TimestampMend mend_;
    ConvertProgress progress_;
    std::deque<media::PacketPtr> held_;  // read while seeking the range's start, read again first
    media::PacketPtr packet_ = media::makePacket();
    media::FramePtr decoded_ = media::makeFrame();
    media::FramePtr filtered_ = media::makeFrame();

    // Owned by the encoding thread; read by Start's thread once it ended.
    media::PacketPtr encoded_ = media::makePacket();
    int64_t packetsWritten_ = 0;
};

int Conversion::run()
{
    if (!packet_ || !encoded_ || !decoded_ || !filtered_)
        return AVERROR(ENOMEM);
    int ret = output_.open(settings_.outputPath, settings_.outputFormat, control_, settings_.keepAsPartFile);
    if (ret < 0)
        return ret;
    if ((ret = openStreams()) < 0)
        return ret;
    if ((ret = tagsAndCover_.add(input_, output_.context())) < 0)
        return ret;
    if ((ret = avformat_write_header(output_.context(), nullptr)) < 0)
        return media::logError(ret, "write output header");
    if ((ret = tagsAndCover_.writeCover(output_.context())) < 0)
        return ret;
    if ((ret = seekToRange()) < 0)
        return ret;
    if ((ret = convertOnTwoThreads()) < 0)
        return ret;
    if ((ret = checkPicturesKept()) < 0)
        return ret;
    if (packetsWritten_ == 0) {
        av_log(nullptr, AV_LOG_ERROR, "conversion produced nothing\n");
        return AVERROR_INVALIDDATA;
    }
    if ((ret = av_write_trailer(output_.context())) < 0)
        return media::logError(ret, "write output trailer");
    if (stopped())
        return AVERROR_EXIT;
    return output_.commit();
}

int Conversion::openStreams()
{
    AVFormatContext* format = input_.format.get();
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = AVDISCARD_ALL;
    const bool globalHeader = output_.context()->oformat->flags & AVFMT_GLOBALHEADER;
    int error = 0;
    streams_.reserve(2);

    if (plan_.video.present) {
        const VideoPlan& v = plan_.video;
        media::VideoEncoderSettings encoderSettings;
        encoderSettings.codec = v.encoder;
        encoderSettings.width = v.width;
        encoderSettings.height = v.height;
        encoderSettings.pixelFormat = v.pixelFormat;
        encoderSettings.frameRate = v.frameRate;
        encoderSettings.sampleAspect = v.sampleAspect;
        encoderSettings.bitRate = v.bitRate;
        encoderSettings.globalHeader = globalHeader;
        encoderSettings.colour = v.colour;
        encoderSettings.chromaLocation = v.chromaLocation;
        encoderSettings.hdrLevels = v.hdrLevels;
        media::CodecContextPtr encoder = media::openVideoEncoder(encoderSettings, &error);
        if (!encoder)
            tellRefusedSize(encoderSettings);
        const int ret = addStream(AVMEDIA_TYPE_VIDEO, input_.video(), std::move(encoder));
        if (ret < 0)
            return error < 0 ? error : ret;
    }
    if (plan_.audio.present) {
        const AudioPlan& a = plan_.audio;
        media::AudioEncoderSettings encoderSettings;
        encoderSettings.codec = a.encoder;
        encoderSettings.sampleRate = a.sampleRate;
        encoderSettings.sampleFormat = a.sampleFormat;
        encoderSettings.channelLayout = a.channelLayout;
        encoderSettings.bitRate = a.bitRate;
        encoderSettings.globalHeader = globalHeader;
        const int ret = addStream(AVMEDIA_TYPE_AUDIO, input_.audio(), media::openAudioEncoder(encoderSettings, &error));
        if (ret < 0)
            return error < 0 ? error : ret;
    }
    return 0;
}

// A video encoder that opens at a small size but not at the planned one
// refused the size (MPEG-1 takes at most 4095 a side, H.263 a few sizes):
// the job fails for the picture's size, not for a reason it cannot name.
void Conversion::tellRefusedSize(const media::VideoEncoderSettings& settings)
{
    media::VideoEncoderSettings small = settings;
    small.width = 176;  // QCIF, which every encoder takes
    small.height = 144;
    int error = 0;
    if (!media::openVideoEncoder(small, &error))
        return;
    control_.fail(MEDIACORE_REASON_FRAME_SIZE, std::string(settings.codec->name) + " cannot encode a picture of "
                                                   + std::to_string(settings.width) + "x"
                                                   + std::to_string(settings.height));
}

int Conversion::addStream(AVMediaType type, AVStream* input, media::CodecContextPtr encoder)
{
    if (!encoder)
        return AVERROR_EXTERNAL;  // the encoder's own error was logged where it failed
    OutputStream& stream = streams_.emplace_back();
    stream.slot = streams_.size() - 1;
    stream.type = type;
    stream.input = input;
    stream.input->discard = AVDISCARD_DEFAULT;
    const int threads = type == AVMEDIA_TYPE_VIDEO ? videoDecoderThreads(input_.format.get(), input) : 0;
    stream.decoder = media::openDecoder(stream.input, media::DecodeThreading::Throughput, threads);
    if (!stream.decoder)
        return AVERROR_DECODER_NOT_FOUND;
    stream.encoder = std::move(encoder);
    stream.encoderTimeBase = stream.encoder->time_base;
    if (!(stream.encoder->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
        stream.encoderFrameSize = stream.encoder->frame_size;
    stream.startPts =
        av_rescale_q(input_.startTime() + plan_.rangeStart + plan_.leadIn, AV_TIME_BASE_Q, stream.input->time_base);
    stream.frameStep = media::streamPictureStep(input_.format.get(), stream.input);
    if (type == AVMEDIA_TYPE_VIDEO)  // the trim keeps half a picture before the start (buildChain)
        stream.atStart.emplace(settings_.cut && plan_.rangeStart > 0, stream.frameStep / 2);
    stream.output = avformat_new_stream(output_.context(), nullptr);
    if (!stream.output)
        return AVERROR(ENOMEM);
    int ret = avcodec_parameters_from_context(stream.output->codecpar, stream.encoder.get());
    if (ret < 0)
        return media::logError(ret, "output stream parameters");
    stream.output->time_base = stream.encoder->time_base;
    if (stream.type == AVMEDIA_TYPE_VIDEO) {
        stream.output->avg_frame_rate = stream.encoder->framerate;
        stream.output->sample_aspect_ratio = stream.encoder->sample_aspect_ratio;
        if (plan_.video.hdrLevels && (ret = addHdrLevels(stream.output, *plan_.video.hdrLevels)) < 0)
            return media::logError(ret, "output HDR levels");
    }
    if (const AVDictionaryEntry* language = av_dict_get(stream.input->metadata, "language", nullptr, 0))
        av_dict_set(&stream.output->metadata, "language", language->value, 0);
    return 0;
}

int Conversion::seekToRange()
{
    RangeStart range;
    range.fileStartUs = input_.startTime();
    range.startUs = plan_.rangeStart;
    for (const OutputStream& stream : streams_) {
        if (stream.type == AVMEDIA_TYPE_VIDEO) {
            range.video = stream.input;
            range.pictureStep = stream.frameStep;
            // The trim keeps a picture half a picture before the start (buildChain).
            range.leewayUs = av_rescale_q((stream.frameStep - 1) / 2, stream.input->time_base, AV_TIME_BASE_Q);
        }
    }
    return seekToRangeStart(input_.format.get(), range, held_, control_.stopRequested);
}

// A picture stream that gave not one picture (a damaged parameter set, an
// edit list that shows none of its samples, a damaged lacing) would leave
// an output of sound alone where pictures were asked for: the source is
// damaged, and so the job fails. A stream whose pictures all lie before a
// kept range gave pictures, and its range is sound alone, as the file holds it.
int Conversion::checkPicturesKept()
{
    for (const OutputStream& stream : streams_) {
        if (stream.type != AVMEDIA_TYPE_VIDEO || stream.packetsWritten > 0 || stream.decodedFrames > 0)
            continue;
        const std::string why = "the picture stream gives no picture that decodes";
        av_log(nullptr, AV_LOG_ERROR, "%s: the output would hold no picture\n", why.c_str());
        control_.fail(MEDIACORE_REASON_INPUT_DAMAGED, why);
        return AVERROR_INVALIDDATA;
    }
    return 0;
}

int Conversion::convertOnTwoThreads()
{
    int encoded = 0;
    std::thread encoding;
    try {
        encoding = std::thread([this, &encoded] { encoded = encodeAll(); });
    } catch (const std::system_error& e) {
        av_log(nullptr, AV_LOG_ERROR, "start the encoding thread: %s\n", e.what());
        return AVERROR(EAGAIN);
    }
    int ret = readAll();
    if (ret >= 0)
        ret = drainAll();
    if (ret < 0)
        queue_.fail(ret);  // wakes the encoding thread, which drops what waits
    else
        queue_.finish();
    encoding.join();
    return ret < 0 ? ret : encoded;
}

OutputStream* Conversion::streamFor(int inputIndex)
{
    for (OutputStream& stream : streams_) {
        if (stream.input->index == inputIndex)
            return &stream;
    }
    return nullptr;
}

int Conversion::readAll()
{
    for (;;) {
        if (stopped())
            return AVERROR_EXIT;
        int ret = readPacket();
        if (ret < 0) {
            if (stopped())
                return AVERROR_EXIT;
            if (ret != AVERROR_EOF)  // a damaged tail ends the input, as in a player
                media::logError(ret, "read input");
            mend_.finish();
            return decodeSettled();
        }
        progress_.read(*packet_);
        OutputStream* stream = streamFor(packet_->stream_index);
        if (stream && !stream->chainEnded)
            ret = mend_.push(packet_.get(), stream->input, stream->type == AVMEDIA_TYPE_VIDEO ? stream->frameStep : 0);
        av_packet_unref(packet_.get());
        if (ret >= 0)
            ret = decodeSettled();
        if (ret < 0)
            return ret;
        if (std::all_of(streams_.begin(), streams_.end(), [](const OutputStream& s) { return s.chainEnded; }))
            return 0;
    }
}

// Decodes the packets whose times TimestampMend has settled.
int Conversion::decodeSettled()
{
    while (mend_.pop(packet_.get())) {
        OutputStream* stream = streamFor(packet_->stream_index);
        int ret = 0;
        if (stream && !stream->chainEnded) {
            ret = media::decodePacket(stream->decoder.get(), packet_.get(), decoded_.get(),
                                      [&](AVFrame* frame) { return filterFrame(*stream, frame); });
        }
        av_packet_unref(packet_.get());
        if (ret < 0)
            return ret;
    }
    return 0;
}

int Conversion::readPacket()
{
    if (held_.empty())
        return av_read_frame(input_.format.get(), packet_.get());
    av_packet_move_ref(packet_.get(), held_.front().get());
    held_.pop_front();
    return 0;
}

int Conversion::drainAll()
{
    for (OutputStream& stream : streams_) {
        int ret = 0;
        if (!stream.chainEnded) {
            ret = media::decodePacket(stream.decoder.get(), nullptr, decoded_.get(),
                                      [&](AVFrame* frame) { return filterFrame(stream, frame); });
        }
        if (ret >= 0 && stream.soundChange)
            ret = stream.soundChange->finish([&](AVFrame* frame) { return enterChain(stream, frame); });
        if (ret >= 0 && stream.chain.graph && !stream.chainEnded) {
            // Closing at the end of the last frame (not its start) lets the
            // frame-rate step give that frame its full duration.
            ret = av_buffersrc_close(stream.chain.source, stream.endPts, AV_BUFFERSRC_FLAG_PUSH);
            if (ret >= 0)
                ret = drainChain(stream);
        }
        if (ret >= 0 && stream.type == AVMEDIA_TYPE_VIDEO) {
            if (const AVFrame* first = stream.firstPicture.takeAgain())
                ret = giveFirstPictureAgain(stream, first);
            if (ret >= 0)
                ret = stream.firstPicture.finish([&](AVFrame* f) { return queue_.push(stream.slot, f, true); });
            stream.pictureSpanUs = pictureSpan(stream);
        }
        if (ret >= 0)
            ret = queue_.push(stream.slot, nullptr, false);  // the encoder drains at this point
        if (ret < 0)
            return ret;
        if (stopped())
            return AVERROR_EXIT;
    }
    return 0;
}

// At most one picture left the chain: the frame rate's period is longer
// than the range's pictures last, and the frame-rate step rounded them away
// or kept the one at the end of its period. The range's first picture goes
// through a new chain on its own (no trim, which would end it where the
// range ends), closed a whole period after it.
int Conversion::giveFirstPictureAgain(OutputStream& stream, const AVFrame* kept)
{
    media::FramePtr first = media::makeFrame();
    media::FramePtr copy = media::makeFrame();
    if (!first || !copy || av_frame_ref(first.get(), kept) < 0 || av_frame_ref(copy.get(), kept) < 0)
        return AVERROR(ENOMEM);
    int ret = buildChain(stream, first.get(), false);
    if (ret < 0)
        return ret;
    stream.chainEnded = false;
    if ((ret = av_buffersrc_add_frame(stream.chain.source, copy.get())) < 0)
        return media::logError(ret, "filter input");
    const media::Interlacing interlacing = media::interlacingOf(stream.input->codecpar->field_order, *first);
    if ((ret = media::followWithItself(stream.chain.source, first.get(), interlacing)) < 0)
        return media::logError(ret, "filter input");
    const int64_t end = closeAfterOnePeriod(first->pts, plan_.video.frameRate, stream.input->time_base);
    if ((ret = av_buffersrc_close(stream.chain.source, end, AV_BUFFERSRC_FLAG_PUSH)) < 0)
        return media::logError(ret, "close filter input");
    return drainChain(stream);
}

// Where the pictures that entered the chain end, from the range's start:
// the end of the last one, or the range's end where that comes first.
int64_t Conversion::pictureSpan(const OutputStream& stream) const
{
    if (stream.endPts == AV_NOPTS_VALUE)
        return 0;
    const int64_t end = av_rescale_q(stream.endPts, stream.input->time_base, AV_TIME_BASE_Q);
    return settings_.cut && plan_.rangeDuration > 0 ? std::min(end, plan_.rangeDuration) : end;
}

int Conversion::buildChain(OutputStream& stream, const AVFrame* frame, bool trim)
{
    const int64_t rangeEnd = plan_.rangeDuration;
    if (stream.type == AVMEDIA_TYPE_VIDEO) {
        media::VideoChainSettings chain;
        chain.source = {frame->width,
                        frame->height,
                        AVPixelFormat(frame->format),
                        stream.input->time_base,
                        media::shownSampleAspect(stream.input->sample_aspect_ratio, frame->sample_aspect_ratio),
                        media::colourOf(*frame),
                        media::hdrLevelsOf(stream.input, frame)};
        chain.streamRotation = plan_.video.streamRotation;
        chain.interlacing = media::interlacingOf(stream.input->codecpar->field_order, *frame);
        chain.picture = settings_.picture;
        chain.timelineStart = plan_.rangeStart + plan_.leadIn;
        chain.crop = settings_.crop;
        chain.trim = trim;
        // The range lies on picture boundaries (ConvertPlan); half a picture
        // of leeway keeps a picture whose time was rounded (milliseconds) on its side.
        chain.trimStart = -stream.frameStep / 2;
        chain.trimEnd = av_rescale_q(rangeEnd, AV_TIME_BASE_Q, stream.input->time_base) - stream.frameStep / 2;
        chain.width = plan_.video.width;
        chain.height = plan_.video.height;
        chain.squarePixelsWhenSized = plan_.video.sized;
        chain.keepProportions = true;
        chain.frameRate = plan_.video.frameRate;
        // A time-lapse's own rate, below one picture a second: its last
        // picture is shorter than a period. At ordinary rates rounding keeps
        // a clip's length on its grid (clips joined one after another).
        chain.keepLastPicture = settings_.frameRate <= 0 && av_cmp_q(plan_.video.frameRate, AVRational{1, 1}) < 0;
        chain.pixelFormats = {plan_.video.pixelFormat};
        chain.colour = plan_.video.colour;
        return media::buildVideoChain(chain, stream.chain);
    }
    media::AudioChainSettings chain;
    chain.source = media::audioFormatOf(*frame);
    stream.chainFormat = chain.source;
    stream.soundChange.emplace(stream.chainFormat);
    // Sound before the first picture is trimmed away too (ConvertPlan::leadIn).
    chain.trim = trim || plan_.leadIn > 0;
    chain.trimStart = 0;
    chain.trimEnd = trim ? av_rescale_q(rangeEnd, AV_TIME_BASE_Q, {1, frame->sample_rate}) : -1;
    chain.followTimes = true;
    chain.target.sampleRate = plan_.audio.sampleRate;
    chain.target.sampleFormat = plan_.audio.sampleFormat;
    chain.target.channelLayout = plan_.audio.channelLayout;
    chain.frameSize = stream.encoderFrameSize;
    return media::buildAudioChain(chain, stream.chain);
}

int Conversion::filterFrame(OutputStream& stream, AVFrame* frame)
{
    if (stopped())
        return AVERROR_EXIT;
    ++stream.decodedFrames;
    if (stream.chainEnded)  // more frames of a packet after the chain's end
        return 0;
    if (!stream.chain.graph) {
        if (int ret = buildChain(stream, frame, settings_.cut); ret < 0)
            return ret;
    }
    timeFrame(stream, frame);
    if (stream.type == AVMEDIA_TYPE_AUDIO) {
        const auto enter = [&](AVFrame* converted) { return enterChain(stream, converted); };
        const media::AudioFormat format = media::audioFormatOf(*frame);
        if (!(format == stream.chainFormat))
            return stream.soundChange->convert(frame, format, enter);
        if (int ret = stream.soundChange->finish(enter); ret < 0)
            return ret;
    }
    if (stream.atStart)
        return stream.atStart->pass(frame, [&](AVFrame* picture) { return enterChain(stream, picture); });
    return enterChain(stream, frame);
}

// Times enter the chain relative to the start of the range: sound in
// samples of the frame's own rate, pictures in the stream's time base.
void Conversion::timeFrame(const OutputStream& stream, AVFrame* frame) const
{
    const int64_t pts = frame->best_effort_timestamp;
    if (stream.type == AVMEDIA_TYPE_AUDIO) {
        const AVRational base{1, frame->sample_rate};
        if (pts != AV_NOPTS_VALUE)
            frame->pts = av_rescale_q(pts - stream.startPts, stream.input->time_base, base);
        else if (stream.nextPts != AV_NOPTS_VALUE)
            frame->pts = av_rescale_q(stream.nextPts, {1, stream.chainFormat.sampleRate}, base);
        else
            frame->pts = 0;
        return;
    }
    frame->pts =
        pts != AV_NOPTS_VALUE ? pts - stream.startPts : (stream.nextPts != AV_NOPTS_VALUE ? stream.nextPts : 0);
}

// Gives the chain a frame in its own format, timed by timeFrame.
int Conversion::enterChain(OutputStream& stream, AVFrame* frame)
{
    if (stream.chainEnded)
        return 0;
    AVRational chainBase = stream.input->time_base;
    int64_t length = 0;  // the frame's, in the chain's time base
    if (stream.type == AVMEDIA_TYPE_AUDIO) {
        chainBase = {1, frame->sample_rate};
        length = frame->nb_samples;
    } else {
        length = frame->pkt_duration > 0 ? frame->pkt_duration : stream.frameStep;
    }
    if (plan_.lengthBound > 0) {
        const int64_t bound = av_rescale_q(plan_.lengthBound, AV_TIME_BASE_Q, chainBase);
        if (frame->pts >= bound)
            return closeAtBound(stream);
        // A picture lasts at most a frame past it, whatever its duration says.
        if (stream.type == AVMEDIA_TYPE_VIDEO)
            length = std::min(length, bound + stream.frameStep - frame->pts);
    }
    stream.nextPts = frame->pts + length;
    stream.endPts = stream.endPts == AV_NOPTS_VALUE ? stream.nextPts : std::max(stream.endPts, stream.nextPts);
    if (stream.type == AVMEDIA_TYPE_VIDEO)
        stream.firstPicture.offer(frame, -stream.frameStep / 2);  // as the trim keeps it (buildChain)
    // 100 is said once the output is complete.
    const double done = progress_.percentAt(av_rescale_q(frame->pts, chainBase, AV_TIME_BASE_Q));
    if (done >= 0)
        control_.advance(std::min(done, 99.0));
    int ret = av_buffersrc_add_frame(stream.chain.source, frame);
    if (ret == AVERROR_EOF) {
        stream.chainEnded = true;
        return 0;
    }
    if (ret < 0)
        return media::logError(ret, "filter input");
    return drainChain(stream);
}

// Nothing that starts at or beyond the end of the kept range is written: the
// chain is closed where the frames before end, never at that frame's time,
// up to which the frame-rate step would repeat the last picture.
int Conversion::closeAtBound(OutputStream& stream)
{
    const int64_t end = stream.endPts != AV_NOPTS_VALUE ? stream.endPts : 0;
    const int ret = av_buffersrc_close(stream.chain.source, end, AV_BUFFERSRC_FLAG_PUSH);
    if (ret < 0)
        return media::logError(ret, "close filter input");
    return drainChain(stream);
}

int Conversion::drainChain(OutputStream& stream)
{
    for (;;) {
        int ret = av_buffersink_get_frame(stream.chain.sink, filtered_.get());
        if (ret == AVERROR(EAGAIN))
            return 0;
        if (ret == AVERROR_EOF) {
            stream.chainEnded = true;
            return 0;
        }
        if (ret < 0)
            return media::logError(ret, "filter output");
        ret = handOver(stream, filtered_.get());
        av_frame_unref(filtered_.get());
        if (ret < 0)
            return ret;
    }
}

// Gives a filtered frame to the encoding thread, timed in the encoder's time base.
int Conversion::handOver(OutputStream& stream, AVFrame* frame)
{
    frame->pts = av_rescale_q(frame->pts, av_buffersink_get_time_base(stream.chain.sink), stream.encoderTimeBase);
    if (stream.type != AVMEDIA_TYPE_VIDEO)
        return queue_.push(stream.slot, frame, false);
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    return stream.firstPicture.pass(frame, [&](AVFrame* f) { return queue_.push(stream.slot, f, true); });
}

int Conversion::encodeAll()
{
    FrameQueue::Entry entry;
    for (;;) {
        int ret = queue_.pop(entry);
        if (ret == AVERROR_EOF)
            return 0;
        if (ret >= 0)
            ret = encode(streams_[entry.stream], entry.frame.get());  // no frame: drain the encoder
        entry.frame.reset();
        if (ret < 0) {
            queue_.fail(ret);  // wakes the decoding thread
            return ret;
        }
    }
}

int Conversion::encode(OutputStream& stream, AVFrame* frame)
{
    AVCodecContext* encoder = stream.encoder.get();
    const auto write = [&](AVPacket* packet) { return writePacket(stream, packet); };
    int ret = avcodec_send_frame(encoder, frame);
    if (ret < 0 && ret != AVERROR_EOF)
        return media::logError(ret, "encode frame");
    for (;;) {
        if (stopped())
            return AVERROR_EXIT;
        ret = avcodec_receive_packet(encoder, encoded_.get());
        if (ret == AVERROR(EAGAIN))
            return 0;
        if (ret == AVERROR_EOF) {
            // Drained: a picture stream of one picture shows it as long as
            // the source's pictures last (OnlyPicture.h).
            const int64_t spanEnd = av_rescale_q(stream.pictureSpanUs, AV_TIME_BASE_Q, stream.output->time_base);
            return stream.type == AVMEDIA_TYPE_VIDEO ? stream.onlyPicture.finish(spanEnd, write) : 0;
        }
        if (ret < 0)
            return media::logError(ret, "receive encoded packet");
        encoded_->stream_index = stream.output->index;
        av_packet_rescale_ts(encoded_.get(), encoder->time_base, stream.output->time_base);
        ret = stream.type == AVMEDIA_TYPE_VIDEO ? stream.onlyPicture.pass(encoded_.get(), write)
                                                : write(encoded_.get());
        if (ret < 0)
            return ret;
    }
}

int Conversion::writePacket(OutputStream& stream, AVPacket* packet)
{
    const int ret = av_interleaved_write_frame(output_.context(), packet);
    if (ret < 0)
        return stopped() ? AVERROR_EXIT : media::logError(ret, "write packet");
    ++packetsWritten_;
    ++stream.packetsWritten;
    return 0;
}

}  // namespace

int32_t runConversion(const ConvertSettings& settings, media::MediaInput& input, JobControl& control)
{
    if (control.stopRequested)
        return MEDIACORE_STOPPED;
    ConvertPlan plan;
    std::string why;
    int32_t reason = MEDIACORE_REASON_NONE;
    if (!planConversion(settings, input, plan, why, reason)) {
        av_log(nullptr, AV_LOG_ERROR, "conversion refused: %s\n", why.c_str());
        control.fail(reason, why);
        return MEDIACORE_FAILED;
    }
    int ret = 0;
    {
        Conversion conversion(settings, input, control, plan);
        ret = conversion.run();
    }  // everything closed and the temporary file gone before we answer
    if (ret < 0 && control.stopRequested)
        return MEDIACORE_STOPPED;
    if (ret < 0) {
        control.fail(failureReason(ret, settings.inputPath, settings.outputPath), media::errorText(ret));
        return MEDIACORE_FAILED;
    }
    control.percent = 100;
    return 1;
}

}  // namespace mediacore
