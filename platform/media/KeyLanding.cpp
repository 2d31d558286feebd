#include "media/KeyLanding.h"

#include <algorithm>

namespace media {

namespace {
// At most this many pictures are shown before a key picture that follows
// them in decoding order (B pictures of MPEG-2 and H.264 without pyramids).
constexpr int64_t kUnknownShowDelay = 8;
// The first pictures are decoded before the file's start time (which is
// when the first is shown): a seek to the start asks for this much earlier,
// or a search by time lands after the first key picture.
constexpr int64_t kDecodedBeforeStartUs = 1000000;
}  // namespace

KeyLanding::KeyLanding(const AVStream* video, int64_t fileStartUs, int64_t pictureStep)
    : video_(video),
      fileStartUs_(fileStartUs),
      stepUs_(std::max<int64_t>(av_rescale_q(pictureStep, video->time_base, AV_TIME_BASE_Q), 1000))
{
}

void KeyLanding::begin(int64_t targetUs, int64_t seekUs)
{
    targetUs_ = targetUs;
    seekUs_ = std::clamp<int64_t>(seekUs, 0, std::max<int64_t>(targetUs, 0));
    backUs_ = stepUs_;
    landing_ = true;
}

int seekAtOrBefore(AVFormatContext* format, int64_t timeUs)
{
    const int ret = avformat_seek_file(format, -1, INT64_MIN, timeUs, timeUs, 0);
    return ret >= 0 ? ret : avformat_seek_file(format, -1, INT64_MIN, timeUs, INT64_MAX, 0);
}

int KeyLanding::seek(AVFormatContext* format) const
{
    return seekAtOrBefore(format, seekUs_ > 0 ? fileStartUs_ + seekUs_ : fileStartUs_ - kDecodedBeforeStartUs);
}

int64_t KeyLanding::toUs(int64_t ts) const
{
    return av_rescale_q(ts, video_->time_base, AV_TIME_BASE_Q) - fileStartUs_;
}

KeyLanding::Verdict KeyLanding::judge(const AVPacket* packet)
{
    if (!landing_)
        return Verdict::Landed;
    // From the file's start everything is read: the decoder drops what it
    // cannot use, and a stream that flags no key pictures still decodes.
    if (seekUs_ <= 0) {
        landing_ = false;
        return Verdict::Landed;
    }
    const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    const bool key = packet->flags & AV_PKT_FLAG_KEY;
    if (time == AV_NOPTS_VALUE) {
        landing_ = !key;
        return key ? Verdict::Landed : Verdict::LeaveOut;
    }
    int64_t shownUs = toUs(time);
    if (key) {
        // A program stream often leaves the key picture's time out: it is
        // shown after its decoding time, by the pictures shown before it.
        if (packet->pts == AV_NOPTS_VALUE)
            shownUs += kUnknownShowDelay * stepUs_;
        if (shownUs <= targetUs_) {
            landing_ = false;
            return Verdict::Landed;
        }
        return seekFurtherBack(toUs(packet->dts != AV_NOPTS_VALUE ? packet->dts : time));
    }
    // A key picture read after this one is shown after it too.
    return shownUs > targetUs_ ? seekFurtherBack(seekUs_) : Verdict::LeaveOut;
}

KeyLanding::Verdict KeyLanding::atEnd()
{
    if (!landing_ || seekUs_ <= 0) {
        landing_ = false;
        return Verdict::Landed;
    }
    return seekFurtherBack(seekUs_);
}

KeyLanding::Verdict KeyLanding::seekFurtherBack(int64_t fromUs)
{
    seekUs_ = std::max<int64_t>(std::min(seekUs_, fromUs) - backUs_, 0);
    backUs_ *= 2;
    return Verdict::SeekAgain;
}

}  // namespace media
