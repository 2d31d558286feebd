#pragma once
// Tells a file's own times from damaged ones, before its packets are
// decoded. A file's times are its content: a time-lapse's long steps, a
// still screen, a late sound track, a pause in every stream are kept as the
// file says. Damaged times (a flipped bit in a timestamp, in a fragment's
// base time or in a composition offset) are told from honest gaps by what
// the file says around them, never by the size of the gap alone:
//
// - The stream's own course. Each stream keeps a pace (its last step, or
//   its declared frame rate). A packet off that course by more than a few
//   steps is a break, and the stream's packets are held while it is judged.
//   A break the stream comes back from within a stretch (a second, 16
//   packets) was a wild packet or a wild stretch, as a flipped timestamp or
//   a container packet of several frames timed wrong leaves it: it is put
//   back on the course. Times going back are never content. A picture
//   shown further ahead of its decoding time than reordering explains (16
//   steps) is shown there only if the decoding times go there too.
// - The other streams, as the file interleaves them. Muxers store streams
//   by time, so a stream that pauses while another plays on is read after
//   the other's packets of the pause, and a pause in every stream shows in
//   all of them at once. A break the others have played through, or share,
//   is content; one the others, read after it, still play short of is
//   damage, and so is a stream that starts far from where the others are
//   (sound timed days after its pictures), which is placed with them.
// - What the container declares, where no other stream can tell: a break
//   is kept when another stream's declared length (or, with none, the
//   file's) reaches it, when the stream's next step is as long (a
//   time-lapse), or when nothing is declared (a file still being written),
//   up to kFarLimit, the ffmpeg command's -dts_error_threshold. A declared
//   length is a witness here, never where a conversion stops; once the
//   input has ended, where the other streams did end is the witness (a
//   fragmented file declares what its damaged times say).
//
// Damage is taken out by one offset per stream that moves its later packets
// onto its course. Containers whose times may start over (AVFMT_TS_DISCONT:
// MPEG-TS, MPEG-PS) close a jump of more than kJumpLimit that no other
// stream played through, as the ffmpeg command does (-dts_delta_threshold),
// and keep a step back within it (what overlaps is dropped).
#include "media/FFmpeg.h"

#include <deque>
#include <vector>

namespace mediacore {

class TimestampMend {
public:
    explicit TimestampMend(const AVFormatContext* format);

    // Takes `packet` of `stream` (its reference is moved out). `frameStep`: a
    // picture's length in the stream's time base by its declared rate (0 for
    // sound). Returns < 0 only when memory runs out.
    int push(AVPacket* packet, const AVStream* stream, int64_t frameStep);
    // The input ended: every held packet is judged with what is known.
    void finish();
    // Moves the next packet whose time is settled into `packet`; false when
    // none waits. Each stream's packets come in the order they were read.
    bool pop(AVPacket* packet);

private:
    // Times are microseconds on the mended timeline.
    struct Break {
        // First: a stream's first packet, until its second tells whether it
        // was wild. Leap: off the course. Start: a first packet far from the
        // others. Shown: shown far ahead of its decoding time, until the
        // decoding times reach it.
        enum class Kind { None, First, Leap, Start, Shown };
        Kind kind = Kind::None;
        int64_t from = AV_NOPTS_VALUE;  // where the course was to go on (Shown: the decoding time)
        int64_t to = AV_NOPTS_VALUE;    // where the breaking packet lies (Shown: its showing time)
        bool condemned = false;         // another stream, read after it, plays on short of it
        size_t riders = 0;              // held before the breaking packet: shown where it goes
        bool forward() const { return to > from; }
    };
    struct Track {
        AVRational base{1, AV_TIME_BASE};
        bool sound = false;
        int64_t frameStep = 0;                 // by the declared rate
        int64_t declaredEnd = AV_NOPTS_VALUE;  // where the container says the stream ends
        int64_t firstDts = AV_NOPTS_VALUE;
        int64_t lastDts = AV_NOPTS_VALUE;
        int64_t step = 0;    // the stream's pace
        int64_t offset = 0;  // added to its packets: the leaps taken out
        bool showTimesDropped = false;
        Break pending;
        std::deque<media::PacketPtr> held;  // from the breaking packet's riders on
    };
    enum class Verdict { Content, Damage, Wild };

    int64_t dtsOf(const Track& track, const AVPacket& packet) const;
    int64_t tolerance(const Track& track) const;
    int64_t composition(const Track& track) const;
    void shift(Track& track, AVPacket& packet, int64_t by, bool keepShowTime) const;
    void dropShowTime(Track& track, int index, AVPacket& packet) const;

    void judgeNew(int index, media::PacketPtr packet, int64_t dts);
    void beginStart(int index, media::PacketPtr packet, int64_t dts);
    void beginLeap(int index, media::PacketPtr packet, int64_t dts);
    void openLeap(int index);
    void judgeHeld(int index, int64_t dts);
    void hear(int index, int64_t time);
    Verdict known(int index) const;
    Verdict alone(int index) const;
    int64_t witnessedEnd(int index) const;
    bool othersPlayed(int index, int64_t time) const;
    bool anotherPlays(int index, int64_t near) const;
    int sharing(int index) const;
    void settle(int index, Verdict verdict, size_t count);
    void accept(int index, media::PacketPtr packet);

    bool oneClock_ = false;                 // the container's times may start over
    bool ended_ = false;                    // the input ended: every stream's course is known
    bool pictures_ = false;                 // the file holds a picture stream
    int64_t declaredStart_ = 0;             // where the file's timeline starts
    int64_t declaredEnd_ = AV_NOPTS_VALUE;  // where the container says the file ends
    std::vector<Track> tracks_;
    std::deque<media::PacketPtr> ready_;  // settled, to be decoded
};

}  // namespace mediacore
