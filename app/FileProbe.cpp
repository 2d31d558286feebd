/*
 * Probes one media file through the engine and turns what it reports into a ProbedFile. probeFile
 * opens the file, checks both stream records with streamsUsable and refuses AC-3 sound. It then
 * copies the records into the source with the two fill functions, and sizes and takes the
 * thumbnail through thumbnailSize, makeThumbnail and compactThumbnail. The outcome is raised step
 * by step, so an early return carries the furthest stage the file reached.
 */
#include "app/FileProbe.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace probe {

QString fieldText(const char* field, size_t size)
{
    // With no NUL inside the field the whole field is taken, so a field filled to its end still
    // gives its text; "ac3" followed by zeros gives three characters.
    const void* end = std::memchr(field, '\0', size);
    const qsizetype length = end ? static_cast<const char*>(end) - field : qsizetype(size);
    return QString::fromUtf8(field, length);
}

bool streamsUsable(const AUDIO_STREAM_INFO& audio, const VIDEO_STREAM_INFO& video)
{
    // A stream is checked only when the engine reports it present, so an absent stream's zero
    // sizes do not refuse the file.
    if (video.exist != 0 && (video.width < 1 || video.height < 1))
        return false;
    if (audio.exist != 0 && (audio.channels < 1 || audio.sample_rate < 1))
        return false;
    return true;
}

void fillSourceFromAudio(FileData& source, const AUDIO_STREAM_INFO& audio)
{
    source.a_fmt = audio.sample_fmt;
    // Divided by 1000 and truncated: 128000 gives 128, and 999 gives 0.
    source.a_bitrate = static_cast<int32_t>(audio.bitrate / 1000.0);
    source.a_exist = audio.exist;
    source.a_samplerate = audio.sample_rate;
    source.a_index = audio.index;
    source.a_channel = audio.channels;
    source.a_codec = fieldText(audio.codec_name);
    source.a_title = fieldText(audio.title_text);
    source.a_lang = fieldText(audio.lang_text);
    source.a_apsect = fieldText(audio.aspect_text);
}

void fillSourceFromVideo(FileData& source, const VIDEO_STREAM_INFO& video)
{
    source.angle = video.angle;
    source.width = video.width;
    source.height = video.height;
    source.aspect = video.aspect;
    source.bitrate = static_cast<int32_t>(video.bitrate / 1000.0);
    // Truncated to whole frames, so 29.97 gives 29; an infinite or NaN rate becomes 0 instead of
    // reaching the cast.
    source.fps = std::isfinite(video.fps) ? std::trunc(video.fps) : 0;
    source.exist = video.exist;
    source.index = video.index;
    source.metadata_vcodec = fieldText(video.codec_name);
    source.metadata_vcodecTag = fieldText(video.codec_tag);
    source.metadata_lang = fieldText(video.lang_text);
    source.metadata_title = fieldText(video.title_text);
    source.metadata_apsect = fieldText(video.aspect_text);
}

QSize thumbnailSize(int32_t width, int32_t height, double aspect)
{
    // Single precision, as the thumbnail's width has always been worked out
    // (720 x 576 gives 225, not 224). The file decides width and height, so
    // the result is bounded before it sizes a buffer. Pixels that are not
    // square (an anamorphic recording) widen or narrow the picture shown.
    height = std::max(height, 1);
    width = std::max(width, 1);
    // Pixels count as square when the aspect is unknown (0, negative or NaN all fail aspect > 0),
    // or when aspect times height is within half a pixel of the width. 720 x 576 with aspect 16/9
    // gives 1024, which is not square, so the picture is shown 1024 wide and the thumbnail is 1024
    // / 3.2 = 320 wide.
    const bool square = !(aspect > 0) || std::abs(aspect * height - width) < 0.5;
    const float shownWidth = square ? float(width) : float(aspect * height);
    const float scale = float(height) / float(kThumbnailHeight);
    const float wide = std::trunc(shownWidth / scale);
    const int thumbWidth = static_cast<int>(std::clamp(wide, 1.0f, float(kMaxThumbnailWidth)));
    return QSize(thumbWidth, kThumbnailHeight);
}

QImage makeThumbnail(MediaFileHandle file, const QSize& size)
{
    // The engine writes blue, green, red, alpha (premultiplied) per pixel:
    // the memory order of a premultiplied 32-bit ARGB image on this
    // little-endian platform, so it writes straight into the image.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The engine is given only the bits pointer, so the rows must follow each other with no
    // padding; an image whose lines are not exactly four bytes a pixel gives null.
    if (image.isNull() || image.bytesPerLine() != qsizetype(size.width()) * 4)
        return {};
    MediaSnapshot(file, 0, size.width(), size.height(), image.bits(), 0);
    return compactThumbnail(image);
}

QImage compactThumbnail(const QImage& picture)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return picture;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!std::all_of(line, line + picture.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return picture;
    }
    return picture.convertToFormat(QImage::Format_RGB888);
}

ProbedFile probeFile(const QString& path)
{
    ProbedFile probed;
    // A file the engine cannot open returns with its outcome still Unopened.
    MediaFilePtr file(MediaOpen(path.toUtf8().constData()));
    if (!file)
        return probed;
    probed.outcome = ProbedFile::Outcome::Unreadable;
    AUDIO_STREAM_INFO audio;
    VIDEO_STREAM_INFO video;
    // Zeroed first, so that any field the engine leaves unwritten reads as zero in the checks
    // below.
    std::memset(&audio, 0, sizeof audio);
    std::memset(&video, 0, sizeof video);
    if (MediaGetInfo(file.get(), &audio, &video) < 0 || !streamsUsable(audio, video))
        return probed;

    FileData& source = probed.source;
    // In millions of bytes: 2,500,000 bytes gives 2.5.
    source.fileSize = double(QFileInfo(path).size()) / 1000000;
    const int64_t duration = MediaGetDuration(file.get());
    // A negative duration is taken as 0.
    source.duration = static_cast<float>(double(std::max<int64_t>(duration, 0)) / 1000000);
    if (audio.exist > 0) {
        // Checked before the audio is copied, so an AC-3 file returns with no source filled.
        if (fieldText(audio.codec_name).toLower() == QLatin1String("ac3")) {
            probed.outcome = ProbedFile::Outcome::Ac3;
            return probed;
        }
        fillSourceFromAudio(source, audio);
    }
    source.extension = QFileInfo(path).suffix();
    if (video.exist != 0) {
        fillSourceFromVideo(source, video);
        probed.thumbnail = makeThumbnail(file.get(), thumbnailSize(video.width, video.height, video.aspect));
        // With no thumbnail the outcome stays Unreadable.
        if (probed.thumbnail.isNull())
            return probed;
    }
    probed.outcome = ProbedFile::Outcome::Usable;
    return probed;
}

}  // namespace probe
