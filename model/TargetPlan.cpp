#include "model/TargetPlan.h"

#include "foundation/Geometry.h"
#include "model/KeptLength.h"
#include "model/PictureShape.h"

#include "MediaCore.h"

#include <algorithm>

namespace {

template <typename T>
T orSource(const T& value, const T& source)
{
    return TargetValues::orSource(value, source);
}

// The source's picture as the conversion writes it before any scaling: as
// shown, turned by the user's rotation, less the crop margins when a crop is
// set.
QSizeF writtenPicture(const SimpleData& entry)
{
    QSizeF size = pictureshape::turnedSize(entry.sourceData, entry.convertRateAngle);
    if (!isZeroRect(entry.clipRect)) {
        const RECT& m = entry.convertCropSize;
        size -= QSizeF(m.left + m.right, m.top + m.bottom);
    }
    return size;
}

// A custom side as it can be written: the settings keep the number as typed
// (any up to 2^31 - 1), the engine takes even sides from 2 to its limit.
// A side not set (0) is the source's.
int32_t customSide(qint64 typed, int32_t source)
{
    if (typed <= 0)
        return source;
    const qint64 bounded = std::clamp<qint64>(typed, 2, MEDIACORE_MAX_FRAME_SIDE);
    return static_cast<int32_t>(bounded & ~qint64(1));
}

PlannedFrame settingsFrame(const TargetFrameSize& given, CustomSize custom, const FileData& source)
{
    if (given.custom)
        return {customSide(custom.width, source.width), customSide(custom.height, source.height)};
    return {orSource(given.width, source.width), orSource(given.height, source.height)};
}

PlannedFrame engineFrame(const SimpleData& entry, const TargetFrameSize& given, bool isGiven, PlannedFrame frame)
{
    // A crop with no size chosen by the user keeps the cropped picture's own
    // size (the engine's: the turned picture less the margins, made even),
    // never the source's size stretched over it.
    const RECT& m = entry.convertCropSize;
    if (!isGiven && entry.clipRect != QRectF() && (m.left || m.top || m.right || m.bottom))
        return {};
    // A "WxH" setting is handed over as written, a side of 0 included; the
    // kept aspect takes the settings' frame.
    PlannedFrame size = frame;
    if (!entry.keepAspectratio && isGiven && !given.custom)
        size = {given.width, given.height};
    // A quarter turn changes the way the picture stands; the size turns with
    // it unless it already stands that way: a phone clip (shown portrait)
    // laid down by the turn keeps a landscape size as chosen.
    const QSizeF written = writtenPicture(entry);
    const bool sameWay = (written.width() > written.height() && size.width > size.height)
                         || (written.width() < written.height() && size.width < size.height);
    if (pictureshape::isOnItsSide(entry.convertRateAngle) && !sameWay)
        std::swap(size.width, size.height);
    return size;
}

PlannedFrame evenFrame(PlannedFrame size)
{
    const auto even = [](int32_t side) { return std::max<int32_t>(2, side & ~1); };
    return {even(size.width), even(size.height)};
}

// The turned and cropped picture's own size, made even as the engine makes it.
PlannedFrame ownFrame(const SimpleData& entry)
{
    const QSizeF written = writtenPicture(entry);
    return evenFrame({static_cast<int32_t>(written.width()), static_cast<int32_t>(written.height())});
}

PlannedFrame writtenFrame(const SimpleData& entry, PlannedFrame engine)
{
    if (entry.sourceData.exist <= 0)
        return {};
    if (engine.width <= 0 || engine.height <= 0)
        return ownFrame(entry);
    return evenFrame(engine);
}

// Bits per sample of uncompressed sound (a "pcm_" codec as FFmpeg names
// them: "pcm_s16le", "pcm_f32be", "pcm_alaw"); 0 for any other codec.
int pcmBitsPerSample(const QString& codec)
{
    const QString name = codec.trimmed().toLower();
    if (!name.startsWith(QLatin1String("pcm_")))
        return 0;
    if (name == QLatin1String("pcm_alaw") || name == QLatin1String("pcm_mulaw"))
        return 8;
    // "pcm_" then the sample's kind (s, u, f) and its bits.
    qsizetype digits = 5;
    while (digits < name.size() && name[digits].isDigit())
        ++digits;
    return name.size() > 5 ? name.mid(5, digits - 5).toInt() : 0;
}

// kbit/s of the output's sound: uncompressed sound is as large as its rate,
// channels and sample size make it, whatever rate the source had.
double soundRate(const TargetPlan& plan)
{
    const int bits = pcmBitsPerSample(plan.audioCodec);
    if (bits > 0 && plan.sampleRate > 0 && plan.channels > 0)
        return double(plan.sampleRate) * plan.channels * bits / 1000;
    return plan.a_bitrate;
}

}  // namespace

TargetPlan targetPlan(const SimpleData& entry, const TargetSettings& settings)
{
    const FileData& source = entry.sourceData;
    const TargetValues v = settings.values();
    TargetPlan plan;
    plan.extension = orSource(v.extension, source.extension);
    plan.videoCodec = orSource(v.videoCodec, source.metadata_vcodec);
    plan.frame = settingsFrame(v.frameSize, settings.custom, source);
    plan.engineFrame =
        engineFrame(entry, v.frameSize, targetsetting::isGiven(settings._resolutionSelectTitle), plan.frame);
    plan.written = writtenFrame(entry, plan.engineFrame);
    plan.fps = orSource(v.fps, source.fps);
    plan.bitrate = orSource(v.videoBitrate, source.bitrate);
    plan.audioCodec = orSource(v.audioCodec, source.a_codec);
    plan.channels = orSource(v.channels, source.a_channel);
    plan.sampleRate = orSource(v.sampleRate, source.a_samplerate);
    plan.a_bitrate = orSource(v.audioBitrate, source.a_bitrate);
    plan.seconds = keptSeconds(entry);
    // The engine knows which formats carry a picture; one it does not write
    // at all counts as one that does (its conversion is refused anyway).
    plan.holdsPicture = source.exist != 0 && MediaOutputHoldsVideo(plan.extension.toUtf8().constData()) != 0;
    const double video = plan.holdsPicture ? double(plan.bitrate) : 0;
    const double audio = source.a_exist > 0 ? soundRate(plan) : 0;
    plan.fileSize = plan.seconds * (video + audio) * 0.125;
    return plan;
}
