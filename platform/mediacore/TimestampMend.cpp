#include "TimestampMend.h"

#include <algorithm>
#include <cstdlib>

namespace mediacore {

namespace {

constexpr int64_t kSecond = AV_TIME_BASE;
// Steps off a stream's course by less than this are jitter (a millisecond
// clock, a sound encoder's frames), which the sound chain absorbs.
constexpr int64_t kJitter = kSecond / 10;
// How far muxers let one stream run ahead of another; within it, another
// stream is near either end of a gap and cannot tell about it.
constexpr int64_t kInterleaving = 2 * kSecond;
// A one-clock container's jump beyond this is closed (-dts_delta_threshold);
// a stream that starts further from the others is judged.
constexpr int64_t kJumpLimit = 10 * kSecond;
// The longest gap kept on the word of what a container declares (-dts_error_threshold).
constexpr int64_t kFarLimit = 30 * 3600 * kSecond;
// A decoder holds back at most 16 pictures to reorder them.
constexpr int64_t kReorderSteps = 16;
constexpr int64_t kMinReorder = kSecond;
// A break whose stream goes on this long, or this many packets, from it is
// no wild stretch.
constexpr int64_t kStretch = kSecond;
constexpr size_t kStretchPackets = 16;
// Packets of one stream held while a break waits for the others' word.
constexpr size_t kMaxHeld = 256;

int64_t microseconds(int64_t time, AVRational base) { return av_rescale_q(time, base, AV_TIME_BASE_Q); }

}  // namespace

TimestampMend::TimestampMend(const AVFormatContext* format)
    : oneClock_(format->iformat && (format->iformat->flags & AVFMT_TS_DISCONT)), tracks_(format->nb_streams)
{
    const bool declared = format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    declaredStart_ = format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
    if (declared && format->duration > 0)
        declaredEnd_ = declaredStart_ + format->duration;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            pictures_ = true;
        if (declared && stream->duration > 0 && (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO)) {
            const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
            tracks_[i].declaredEnd = microseconds(start + stream->duration, stream->time_base);
        }
    }
}

int TimestampMend::push(AVPacket* packet, const AVStream* stream, int64_t frameStep)
{
    media::PacketPtr owned = media::makePacket();
    if (!owned)
        return AVERROR(ENOMEM);
    av_packet_move_ref(owned.get(), packet);
    const int index = stream->index;
    if (index < 0 || size_t(index) >= tracks_.size()) {
        ready_.push_back(std::move(owned));
        return 0;
    }
    Track& track = tracks_[size_t(index)];
    track.base = stream->time_base;
    track.sound = stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    track.frameStep = frameStep > 0 ? microseconds(frameStep, stream->time_base) : 0;
    if (track.offset != 0)
        shift(track, *owned, track.offset, false);
    const int64_t dts = dtsOf(track, *owned);
    if (track.pending.kind != Break::Kind::None) {
        track.held.push_back(std::move(owned));
        if (dts != AV_NOPTS_VALUE)
            judgeHeld(index, dts);
        else if (track.held.size() >= kMaxHeld)
            settle(index, known(index), track.held.size());
    } else if (dts == AV_NOPTS_VALUE) {
        ready_.push_back(std::move(owned));  // nothing to judge: the decoder times it
    } else {
        judgeNew(index, std::move(owned), dts);
    }
    return 0;
}

void TimestampMend::finish()
{
    ended_ = true;
    for (bool settling = true; settling;) {
        settling = false;
        for (size_t i = 0; i < tracks_.size(); ++i) {
            if (tracks_[i].pending.kind != Break::Kind::None) {
                settle(int(i), known(int(i)), tracks_[i].held.size());
                settling = true;
            }
        }
    }
}

bool TimestampMend::pop(AVPacket* packet)
{
    if (ready_.empty())
        return false;
    av_packet_move_ref(packet, ready_.front().get());
    ready_.pop_front();
    return true;
}

int64_t TimestampMend::dtsOf(const Track& track, const AVPacket& packet) const
{
    return packet.dts != AV_NOPTS_VALUE ? microseconds(packet.dts, track.base) : AV_NOPTS_VALUE;
}

int64_t TimestampMend::tolerance(const Track& track) const
{
    return std::max(kJitter, 3 * (track.step > 0 ? track.step : track.frameStep));
}

// How far ahead of its decoding time a picture may be shown at the stream's pace.
int64_t TimestampMend::composition(const Track& track) const
{
    return std::max(kMinReorder, kReorderSteps * std::max(track.step, track.frameStep));
}

void TimestampMend::shift(Track& track, AVPacket& packet, int64_t by, bool keepShowTime) const
{
    const int64_t amount = av_rescale_q(by, AV_TIME_BASE_Q, track.base);
    if (packet.dts != AV_NOPTS_VALUE)
        packet.dts += amount;
    if (packet.pts != AV_NOPTS_VALUE && !keepShowTime)
        packet.pts += amount;
}

// The decoder then times the picture by its decoding order.
void TimestampMend::dropShowTime(Track& track, int index, AVPacket& packet) const
{
    if (!track.showTimesDropped) {
        av_log(nullptr, AV_LOG_WARNING,
               "packet of stream %d shown %.3f s from its decoding time: such times are dropped\n", index,
               double(microseconds(packet.pts - packet.dts, track.base)) / 1e6);
    }
    track.showTimesDropped = true;
    packet.pts = AV_NOPTS_VALUE;
}

void TimestampMend::judgeNew(int index, media::PacketPtr packet, int64_t dts)
{
    Track& track = tracks_[size_t(index)];
    if (track.lastDts == AV_NOPTS_VALUE) {
        beginStart(index, std::move(packet), dts);
        return;
    }
    // On one clock a step back within kJumpLimit is kept, as the ffmpeg
    // command keeps it: what overlaps is dropped, not played later.
    const bool back = dts < track.lastDts - kJitter && !(oneClock_ && track.lastDts - dts <= kJumpLimit);
    if (dts - (track.lastDts + track.step) > tolerance(track) || back) {
        beginLeap(index, std::move(packet), dts);
        return;
    }
    // A decoding time that leapt itself widens the bound: it is judged as a leap.
    const int64_t shown = packet->pts != AV_NOPTS_VALUE ? microseconds(packet->pts, track.base) : dts;
    const int64_t step = std::max({track.frameStep, track.step, dts - track.lastDts});
    if (std::abs(shown - dts) <= std::max(kMinReorder, kReorderSteps * step)) {
        accept(index, std::move(packet));
        return;
    }
    if (shown < dts) {  // shown before it is decoded: never so
        dropShowTime(track, index, *packet);
        accept(index, std::move(packet));
        return;
    }
    track.pending = {Break::Kind::Shown, dts, shown, false, 0};
    track.held.push_back(std::move(packet));
}

// A stream's first timed packet starts where the others are (or within
// their span: a late stream they have reached, one stored apart from them);
// one far from them lies alone. The first stream read starts within what
// the file declares. Its first packet waits for the second, which tells
// whether it was wild.
void TimestampMend::beginStart(int index, media::PacketPtr packet, int64_t dts)
{
    Track& track = tracks_[size_t(index)];
    Break start{Break::Kind::First, AV_NOPTS_VALUE, dts, false, 0};
    bool othersStarted = false;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const Track& other = tracks_[i];
        if (int(i) == index || other.firstDts == AV_NOPTS_VALUE)
            continue;
        othersStarted = true;
        const bool spanned = dts >= other.firstDts - kInterleaving && dts <= other.lastDts + kInterleaving;
        if (spanned || dts < other.firstDts || std::abs(dts - other.lastDts) <= kJumpLimit) {
            start = {Break::Kind::First, AV_NOPTS_VALUE, dts, false, 0};
            break;
        }
        // Read among the others' first seconds, it starts with them.
        const int64_t with = other.lastDts - other.firstDts <= kJumpLimit ? other.firstDts : other.lastDts;
        start = {Break::Kind::Start, with, dts, false, 0};
    }
    const int64_t declared = witnessedEnd(index);
    if (!othersStarted && declared != AV_NOPTS_VALUE && dts > declared + kJumpLimit)
        start = {Break::Kind::Start, declaredStart_, dts, false, 0};
    // Shown beyond what its declared rate reorders: the decoding times tell.
    const int64_t shown = packet->pts != AV_NOPTS_VALUE ? microseconds(packet->pts, track.base) : dts;
    if (start.kind == Break::Kind::First && shown - dts > composition(track))
        start = {Break::Kind::Shown, dts, shown, false, 0};
    track.pending = start;
    track.held.push_back(std::move(packet));
}

void TimestampMend::beginLeap(int index, media::PacketPtr packet, int64_t dts)
{
    Track& track = tracks_[size_t(index)];
    track.pending = {Break::Kind::Leap, track.lastDts + track.step, dts, false, 0};
    track.held.push_back(std::move(packet));
    openLeap(index);
}

// A forward break the others have already played through is a pause of this
// stream alone; one another stream shares is a pause in all of them. The
// rest wait for the others' word and for the stream's own next packets.
void TimestampMend::openLeap(int index)
{
    Track& track = tracks_[size_t(index)];
    const Break leap = track.pending;
    if (!leap.forward())
        return;
    if (leap.to - leap.from > kInterleaving && othersPlayed(index, leap.to)) {
        settle(index, Verdict::Content, 0);
        return;
    }
    const int other = sharing(index);
    if (other >= 0) {
        const Verdict verdict = alone(index);
        settle(other, alone(other), tracks_[size_t(other)].held.size());
        if (track.pending.kind != Break::Kind::None)
            settle(index, verdict, track.held.size());
    }
}

// The stream's packet just held, the last, tells where it goes after a break.
void TimestampMend::judgeHeld(int index, int64_t dts)
{
    Track& track = tracks_[size_t(index)];
    Break& pending = track.pending;
    const size_t before = track.held.size() - 1;
    const int64_t tolerance = this->tolerance(track);
    switch (pending.kind) {
    case Break::Kind::None:
        return;
    case Break::Kind::First:
        if (dts < pending.to - tolerance) {  // the first was timed after the second
            pending.from = dts - std::max(track.frameStep, kJitter);
            settle(index, Verdict::Wild, before);
        } else {
            settle(index, Verdict::Content, before);
        }
        return;
    case Break::Kind::Shown:
        if (dts >= pending.to - tolerance) {
            // The decoding times reach the picture's showing time; where they
            // leap to get there (past a still stretch), the leap's verdict is
            // the picture's too.
            const int64_t course = pending.from + std::max(track.step, track.frameStep) * int64_t(before);
            if (dts - course > tolerance) {
                pending = {Break::Kind::Leap, course, dts, false, before};
                openLeap(index);
            } else {
                settle(index, Verdict::Content, 0);
            }
        } else if (track.held.size() > size_t(kReorderSteps)) {
            settle(index, Verdict::Damage, 0);
        }
        return;
    case Break::Kind::Leap:
    case Break::Kind::Start:
        break;
    }
    // A stretch off the course (a container's packet of several frames timed
    // wrong) shows itself when the stream comes back within it.
    const bool cameBack = pending.forward() ? dts < pending.to - tolerance : dts >= pending.from - tolerance;
    if (cameBack) {
        settle(index, Verdict::Wild, before);
        return;
    }
    const bool stretchPassed = dts - pending.to >= kStretch || track.held.size() > kStretchPackets;
    if (!pending.forward()) {
        // Times going back for good: a clock started over.
        if (stretchPassed)
            settle(index, alone(index), track.held.size());
        return;
    }
    const bool wordToCome = !pending.condemned && pending.to - pending.from > kInterleaving
                            && anotherPlays(index, pending.from) && track.held.size() < kMaxHeld;
    if (stretchPassed && !wordToCome)
        settle(index, known(index), track.held.size());
}

// Another stream's packet, read after a break, tells whether the break is
// content: that stream is there too (a pause in all, or it caught up), or it
// plays on short of where the break went.
void TimestampMend::hear(int index, int64_t time)
{
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& track = tracks_[i];
        const Break& pending = track.pending;
        if (int(i) == index || (pending.kind != Break::Kind::Leap && pending.kind != Break::Kind::Start)
            || pending.condemned || pending.to - pending.from <= kInterleaving)
            continue;
        if (time >= pending.to - kInterleaving)
            settle(int(i), Verdict::Content, track.held.size());
        else
            track.pending.condemned = true;
    }
}

// The verdict on a break from what is known now, no more word waited for.
TimestampMend::Verdict TimestampMend::known(int index) const
{
    const Break& pending = tracks_[size_t(index)].pending;
    switch (pending.kind) {
    case Break::Kind::First:
        return Verdict::Content;
    case Break::Kind::Shown:
        return Verdict::Damage;
    default:
        return pending.condemned ? Verdict::Damage : alone(index);
    }
}

// A break no other stream speaks to.
TimestampMend::Verdict TimestampMend::alone(int index) const
{
    const Track& track = tracks_[size_t(index)];
    const Break& pending = track.pending;
    const int64_t gap = pending.to - pending.from;
    if (pending.kind == Break::Kind::Start)
        return Verdict::Damage;
    if (!pending.forward())  // see judgeHeld
        return oneClock_ && -gap <= kJumpLimit ? Verdict::Content : Verdict::Damage;
    if (oneClock_)
        return gap > kJumpLimit ? Verdict::Damage : Verdict::Content;
    // Sound in a file without pictures is timed by its samples, as the
    // ffmpeg command times it: a gap would only add silence.
    if (gap > kFarLimit || (track.sound && !pictures_))
        return Verdict::Damage;
    const int64_t declared = witnessedEnd(index);
    if (declared == AV_NOPTS_VALUE || pending.to <= declared + kInterleaving)
        return Verdict::Content;
    // The step after the break as long as the break: a time-lapse.
    for (size_t i = pending.riders + 1; i < track.held.size(); ++i) {
        const int64_t next = dtsOf(track, *track.held[i]);
        if (next != AV_NOPTS_VALUE)
            return next - pending.to >= gap / 2 ? Verdict::Content : Verdict::Damage;
    }
    return Verdict::Damage;
}

// Where the file ends by a word other than the stream's own: the other
// streams' declared lengths (a fragmented file's are read from its packets'
// times, which may be the very ones damaged), else the container's. Once
// the input has ended, where the others did end is known and is the word.
int64_t TimestampMend::witnessedEnd(int index) const
{
    int64_t end = AV_NOPTS_VALUE;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const Track& other = tracks_[i];
        if (int(i) == index)
            continue;
        if (ended_ && other.lastDts != AV_NOPTS_VALUE)
            end = std::max(end, other.lastDts + other.step);
        else if (other.declaredEnd != AV_NOPTS_VALUE)
            end = std::max(end, other.declaredEnd);
    }
    return end != AV_NOPTS_VALUE ? end : declaredEnd_;
}

bool TimestampMend::othersPlayed(int index, int64_t time) const
{
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const int64_t reached = tracks_[i].lastDts;
        if (int(i) != index && reached != AV_NOPTS_VALUE && reached >= time - kInterleaving)
            return true;
    }
    return false;
}

// Whether another stream was playing near `near`, so that its next packets
// will tell about a break there.
bool TimestampMend::anotherPlays(int index, int64_t near) const
{
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const Track& other = tracks_[i];
        if (int(i) != index
            && (other.pending.kind != Break::Kind::None
                || (other.lastDts != AV_NOPTS_VALUE && other.lastDts >= near - kJumpLimit)))
            return true;
    }
    return false;
}

// Another stream held at a break forward to where this one's went.
int TimestampMend::sharing(int index) const
{
    const Break& mine = tracks_[size_t(index)].pending;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const Break& theirs = tracks_[i].pending;
        if (int(i) != index && theirs.kind == Break::Kind::Leap && theirs.forward() && !theirs.condemned
            && std::abs(theirs.to - mine.to) <= kInterleaving)
            return int(i);
    }
    return -1;
}

// Lets the breaking packet go as `verdict` has it: Wild moves the held
// stretch before `count` onto the course, Damage moves the stream for good.
// The riders go first; the packets held after the breaking one are judged
// again, from the course it leaves.
void TimestampMend::settle(int index, Verdict verdict, size_t count)
{
    Track& track = tracks_[size_t(index)];
    const Break pending = track.pending;
    track.pending = {};
    std::deque<media::PacketPtr> held;
    held.swap(track.held);
    if (held.empty())
        return;
    const size_t breaking = pending.riders;
    if (pending.kind == Break::Kind::Shown) {
        if (verdict == Verdict::Damage)
            dropShowTime(track, index, *held.front());
    } else if (verdict != Verdict::Content) {
        // Pictures shown where only the break's course would take them.
        for (size_t i = 0; i < breaking; ++i) {
            const int64_t dts = dtsOf(track, *held[i]);
            if (held[i]->pts != AV_NOPTS_VALUE && dts != AV_NOPTS_VALUE
                && microseconds(held[i]->pts, track.base) - dts > composition(track))
                dropShowTime(track, index, *held[i]);
        }
    }
    const int64_t by =
        pending.kind != Break::Kind::Shown && pending.from != AV_NOPTS_VALUE ? pending.from - pending.to : 0;
    if (by != 0 && verdict == Verdict::Damage) {
        track.offset += by;
        for (size_t i = breaking; i < held.size(); ++i)  // all came in under the offset before
            shift(track, *held[i], by, false);
        av_log(nullptr, AV_LOG_WARNING, "timestamp jump of %.3f s in stream %d taken out\n", double(-by) / 1e6,
               index);
    } else if (by != 0 && verdict == Verdict::Wild) {
        for (size_t i = breaking; i < count && i < held.size(); ++i) {
            AVPacket& packet = *held[i];
            const bool showTimeFits = packet.pts != AV_NOPTS_VALUE
                                      && std::abs(microseconds(packet.pts, track.base) - pending.from)
                                             <= composition(track);
            shift(track, packet, by, showTimeFits);
        }
        av_log(nullptr, AV_LOG_WARNING, "packet of stream %d timed %.3f s off its course put back\n", index,
               double(-by) / 1e6);
    } else if (by != 0) {
        av_log(nullptr, AV_LOG_VERBOSE, "gap of %.3f s in stream %d kept\n", double(-by) / 1e6, index);
    }
    for (size_t i = 0; i < held.size(); ++i) {
        if (i <= breaking) {
            accept(index, std::move(held[i]));
            continue;
        }
        Track& again = tracks_[size_t(index)];
        const int64_t dts = dtsOf(again, *held[i]);
        if (again.pending.kind != Break::Kind::None) {
            again.held.push_back(std::move(held[i]));
            if (dts != AV_NOPTS_VALUE)
                judgeHeld(index, dts);
        } else if (dts == AV_NOPTS_VALUE) {
            ready_.push_back(std::move(held[i]));
        } else {
            judgeNew(index, std::move(held[i]), dts);
        }
    }
}

void TimestampMend::accept(int index, media::PacketPtr packet)
{
    Track& track = tracks_[size_t(index)];
    const int64_t dts = dtsOf(track, *packet);
    if (dts != AV_NOPTS_VALUE) {
        if (track.lastDts == AV_NOPTS_VALUE) {
            track.step = std::max(packet->duration > 0 ? microseconds(packet->duration, track.base) : 0,
                                  track.frameStep);
            track.firstDts = dts;
        } else if (dts > track.lastDts) {
            track.step = dts - track.lastDts;
        }
        track.lastDts = dts;
    }
    ready_.push_back(std::move(packet));
    if (dts != AV_NOPTS_VALUE)
        hear(index, dts);
}

}  // namespace mediacore
