#pragma once
// Turning what the media engine reports about a file into a list entry: the
// source record from the two stream records and the thumbnail.
#include "jobs/EngineHandles.h"
#include "model/SimpleData.h"

#include <QImage>
#include <QSize>

namespace probe {

// Thumbnails are this many pixels high.
inline constexpr int kThumbnailHeight = 180;
// and at most this wide, however wide the picture's proportions are.
inline constexpr int kMaxThumbnailWidth = 16 * kThumbnailHeight;

// A text field of an engine record: UTF-8 up to its NUL or the field's end.
QString fieldText(const char* field, size_t size);
template <size_t N>
QString fieldText(const char (&field)[N])
{
    return fieldText(field, N);
}

// False when a stream the engine reports has no picture size, or no
// channels or sample rate: such a file cannot be converted.
bool streamsUsable(const AUDIO_STREAM_INFO& audio, const VIDEO_STREAM_INFO& video);

void fillSourceFromAudio(FileData& source, const AUDIO_STREAM_INFO& audio);
void fillSourceFromVideo(FileData& source, const VIDEO_STREAM_INFO& video);

// 180 high and as wide as the picture's proportions give (truncated),
// between 1 and kMaxThumbnailWidth: the shape it is shown in, `aspect`
// (width over height, as VIDEO_STREAM_INFO gives it; 0 when unknown), else
// that of its pixels. The picture's size must be at least 1 x 1.
QSize thumbnailSize(int32_t width, int32_t height, double aspect = 0);

// The first picture of `file` at `size`, as compactThumbnail keeps it; null
// when no buffer could be had.
QImage makeThumbnail(MediaFileHandle file, const QSize& size);
// `picture` at three bytes a pixel when it is opaque throughout (as a video's
// pictures are), else as it is: a long list holds thousands of thumbnails,
// and the fourth byte would only ever say "opaque". No pixel changes.
QImage compactThumbnail(const QImage& picture);

// What the engine told about one file. Made on a pool thread: plain values only.
struct ProbedFile {
    enum class Outcome {
        Unopened,    // the engine cannot open it: missing, empty, or no media at all
        Unreadable,  // opened, but it cannot be described, has a stream without size or
                     // channels, or gives no picture
        Ac3,         // its sound is AC-3, which is refused
        Usable,
    };
    Outcome outcome = Outcome::Unopened;
    FileData source;   // Usable: size, duration and the streams
    QImage thumbnail;  // Usable with video: the first picture, kThumbnailHeight high
};

// Opens, describes and thumbnails the file at `path`; any thread.
ProbedFile probeFile(const QString& path);

}  // namespace probe
