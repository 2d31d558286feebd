// Probing: the stream records, the duration and the snapshot agree with what
// ffprobe and the ffmpeg command say about the same files.
#include "EngineTestSupport.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// The fixture is a function, so the media file is made or found only when its case runs; hasVideo
// and hasAudio say which streams the engine must report.
struct ProbeCase {
    const char* label;
    std::function<QString()> fixture;
    bool hasVideo;
    bool hasAudio;
};

// Test names and messages show the case by its label.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.label; }

class ProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTest, RecordsAgreeWithFfprobe)
{
    const QString path = GetParam().fixture();
    ASSERT_FALSE(path.isEmpty());
    // ffprobe's view of the same file is the reference that every field below is checked against.
    const ProbedMedia expected = ffprobe(path);
    ASSERT_TRUE(expected.ok);

    MediaFileHandle file = MediaOpen(utf8(path).constData());
    ASSERT_NE(file, nullptr);
    AUDIO_STREAM_INFO audio{};
    VIDEO_STREAM_INFO video{};
    const int32_t described = MediaGetInfo(file, &audio, &video);
    // MediaGetInfo returns how many streams it described, for example 2 for h264_aac_mp4 and 1 for
    // odd_size_mp4 or audio_with_cover.
    EXPECT_EQ(described, int(GetParam().hasVideo) + int(GetParam().hasAudio));
    // The engine gives the duration in microseconds; dividing by 1e6 gives seconds, which must
    // match ffprobe to within a millisecond.
    EXPECT_NEAR(MediaGetDuration(file) / 1e6, expected.duration, 0.001);

    // ASSERT rather than EXPECT, so that the video fields below are not compared when the stream's
    // existence already disagrees.
    ASSERT_EQ(video.exist != 0, GetParam().hasVideo);
    if (const ProbedStream* v = expected.video(); v && GetParam().hasVideo) {
        EXPECT_STREQ(video.codec_name, utf8(v->codecName).constData());
        // ffprobe reports the stored picture and the display matrix's
        // counter-clockwise turn; we report the picture as shown.
        const int clockwise = ((-v->rotation) % 360 + 360) % 360;
        // Worked values: a display matrix rotation of -90 gives ((90 % 360) + 360) % 360 = 90, and
        // one of 90 gives (-90 + 360) % 360 = 270.
        EXPECT_EQ(video.angle, clockwise);
        const bool turned = clockwise == 90 || clockwise == 270;
        // A quarter turn swaps the stored sides, so a 1920x1080 picture stored with a 90 turn must
        // be reported as 1080 wide and 1920 high.
        EXPECT_EQ(video.width, turned ? v->height : v->width);
        EXPECT_EQ(video.height, turned ? v->width : v->height);
        EXPECT_NEAR(video.fps, v->frameRate, 0.01);
        // Bit rate is compared only when ffprobe reports a positive one, since some containers
        // give none for the stream.
        if (v->bitRate > 0) {
            EXPECT_EQ(video.bitrate, v->bitRate);
        }
        EXPECT_NEAR(video.aspect, double(video.width) / video.height, 0.01);
        // The stream index must equal the index field of ffprobe's raw JSON record for that
        // stream.
        EXPECT_EQ(video.index, v->raw.value("index").toInt());
    }
    ASSERT_EQ(audio.exist != 0, GetParam().hasAudio);
    if (const ProbedStream* a = expected.audio()) {
        EXPECT_STREQ(audio.codec_name, utf8(a->codecName).constData());
        EXPECT_EQ(audio.channels, a->channels);
        EXPECT_EQ(audio.sample_rate, a->sampleRate);
        if (a->bitRate > 0) {
            EXPECT_EQ(audio.bitrate, a->bitRate);
        }
        EXPECT_EQ(audio.index, a->raw.value("index").toInt());
    }
    // MediaClose returns 1 when the handle closes.
    EXPECT_EQ(MediaClose(file), 1);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProbeTest,
                         ::testing::Values(ProbeCase{"h264_aac_mp4", fixtures::h264AacMp4, true, true},
                                           ProbeCase{"hevc_mkv", fixtures::hevcMkv, true, true},
                                           ProbeCase{"vp9_opus_webm", fixtures::vp9OpusWebm, true, true},
                                           ProbeCase{"mpeg4_mp3_avi", fixtures::mpeg4Mp3Avi, true, true},
                                           ProbeCase{"rotated_mp4", fixtures::rotatedMp4, true, true},
                                           ProbeCase{"odd_size_mp4", fixtures::oddSizeMp4, true, false},
                                           // The cover picture is not a video stream.
                                           ProbeCase{"audio_with_cover", fixtures::audioWithCover, false, true},
                                           ProbeCase{"surround_ac3_mkv", fixtures::surroundAc3Mkv, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The first picture, as the ffmpeg command shows it (rotation applied) and
// scales it, in BGRA.
QByteArray referencePicture(const QString& path, int width, int height)
{
    QTemporaryDir folder;
    const QString raw = folder.filePath("frame.bgra");
    // ffmpeg applies the stream's rotation itself, so this reference is the upright picture scaled
    // to exactly width by height; a failed run gives an empty array.
    if (!fixtures::runFfmpeg({"-i", path, "-frames:v", "1", "-vf", QString("scale=%1:%2").arg(width).arg(height),
                              "-pix_fmt", "bgra", "-f", "rawvideo", raw}))
        return {};
    QFile file(raw);
    file.open(QIODevice::ReadOnly);
    // An unreadable file yields an empty array, which the caller's size check then rejects.
    return file.readAll();
}

// Mean absolute difference over raw buffers, the pointer form of the helper used for the snapshot
// buffer.
double meanDifference(const uint8_t* a, const uint8_t* b, size_t bytes)
{
    double sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(bytes);
}

struct SnapshotCase {
    const char* label;
    std::function<QString()> fixture;
    int width;
    int height;
};

// Test names and messages show the case by its label.
void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.label; }

class SnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotTest, MatchesTheFirstPictureAsShown)
{
    const QString path = GetParam().fixture();
    const int width = GetParam().width;
    const int height = GetParam().height;
    const QByteArray expected = referencePicture(path, width, height);
    // BGRA has four bytes a pixel, so 240 by 180 must give 172800 bytes.
    ASSERT_EQ(expected.size(), width * height * 4);

    MediaFileHandle file = MediaOpen(utf8(path).constData());
    ASSERT_NE(file, nullptr);
    AUDIO_STREAM_INFO audio{};
    VIDEO_STREAM_INFO video{};
    ASSERT_GE(MediaGetInfo(file, &audio, &video), 0);
    // Filled with 0x5a, so any byte the snapshot leaves unwritten shows up as a difference.
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0x5a);
    ASSERT_EQ(MediaSnapshot(file, 0, width, height, pixels.data(), 0), 0);
    MediaClose(file);

    // On average each byte may differ from ffmpeg's scaling by less than 3 of 255.
    EXPECT_LT(meanDifference(pixels.data(), reinterpret_cast<const uint8_t*>(expected.constData()), pixels.size()),
              3.0);
    // In BGRA each fourth byte, starting at index 3, is alpha.
    for (size_t i = 3; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i], 255) << "opaque video gives opaque pixels";
}

// rotated_is_upright asks for 135 by 180, a portrait size, because the snapshot must show the
// picture turned; 241 checks an odd width.
INSTANTIATE_TEST_SUITE_P(Fixtures, SnapshotTest,
                         ::testing::Values(SnapshotCase{"thumbnail_h264", fixtures::h264AacMp4, 240, 180},
                                           SnapshotCase{"rotated_is_upright", fixtures::rotatedMp4, 135, 180},
                                           SnapshotCase{"odd_width_hevc", fixtures::hevcMkv, 241, 180},
                                           SnapshotCase{"vp9", fixtures::vp9OpusWebm, 160, 120}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Snapshot, RefusesFilesWithoutPictureAndBadSizes)
{
    MediaFileHandle sound = MediaOpen(utf8(fixtures::audioWithCover()).constData());
    ASSERT_NE(sound, nullptr);
    std::vector<uint8_t> pixels(64 * 64 * 4, 0x5a);
    // The file has only audio and a cover picture, so there is no video picture to take and the
    // call must fail.
    EXPECT_LT(MediaSnapshot(sound, 0, 64, 64, pixels.data(), 0), 0);
    // The buffer held 0x5a before the call, so a 0 here shows the failed snapshot wrote zeros.
    EXPECT_EQ(pixels[0], 0) << "a failed snapshot leaves a cleared buffer";
    MediaClose(sound);

    MediaFileHandle video = MediaOpen(utf8(fixtures::h264AacMp4()).constData());
    ASSERT_NE(video, nullptr);
    // Zero width, negative height, a null buffer and an oversized 100000 square must each be
    // refused.
    EXPECT_LT(MediaSnapshot(video, 0, 0, 64, pixels.data(), 0), 0);
    EXPECT_LT(MediaSnapshot(video, 0, 64, -1, pixels.data(), 0), 0);
    EXPECT_LT(MediaSnapshot(video, 0, 64, 64, nullptr, 0), 0);
    EXPECT_LT(MediaSnapshot(video, 0, 100000, 100000, pixels.data(), 0), 0);
    // A second snapshot, later in the file, still works on the same handle.
    EXPECT_EQ(MediaSnapshot(video, 0, 64, 64, pixels.data(), 0), 0);
    // 2000000 microseconds asks for the picture two seconds in.
    EXPECT_EQ(MediaSnapshot(video, 2000000, 64, 64, pixels.data(), 0), 0);
    MediaClose(video);
}

}  // namespace

// Which formats hold a picture, as the size estimate asks: the answer is what
// a conversion of a video to that format writes, as ffprobe finds it.
TEST(OutputFormat, HoldsVideoAsTheConversionWritesIt)
{
    QTemporaryDir dir;
    for (const char* extension : {"mp4", "mkv", "avi", "mp3", "m4a", "wav", "flac", "ogg"}) {
        SCOPED_TRACE(extension);
        // A result of 1 means the format holds video, another non-negative value that it does not;
        // unknown, empty and null names give a negative result.
        const int32_t holds = MediaOutputHoldsVideo(extension);
        ASSERT_GE(holds, 0);
        const QString output = dir.filePath(QStringLiteral("out.%1").arg(QLatin1String(extension)));
        ASSERT_EQ(convertFile(fixtures::h264AacMp4(), output), 1);
        // The answer must agree with whether ffprobe finds a video stream in what the conversion
        // actually wrote.
        EXPECT_EQ(ffprobe(output).video() != nullptr, holds == 1);
    }
    EXPECT_LT(MediaOutputHoldsVideo("nosuchformat"), 0);
    EXPECT_LT(MediaOutputHoldsVideo(""), 0);
    EXPECT_LT(MediaOutputHoldsVideo(nullptr), 0);
}

TEST(Snapshot, ShowsThePictureOfTheAskedTimeInFilesWithAndWithoutAnIndex)
{
    // A key picture starts each second of the grey seconds; half a second
    // in, a seek lands mid-group in MPEG-TS, which has no index.
    const QString mp4 = fixtures::greySecondsMp4();
    // The same grey seconds copied without re-encoding into MPEG-TS, so both files hold identical
    // pictures.
    const QString ts = fixtures::mediaFixture(
        {QStringLiteral("grey-seconds"), QStringLiteral("ts"), {"-i", mp4, "-c", "copy"}});
    for (const QString& path : {mp4, ts}) {
        SCOPED_TRACE(path.toStdString());
        MediaFileHandle file = MediaOpen(utf8(path).constData());
        ASSERT_NE(file, nullptr);
        AUDIO_STREAM_INFO audio{};
        VIDEO_STREAM_INFO video{};
        ASSERT_GE(MediaGetInfo(file, &audio, &video), 0);
        // Asking for 1 after 6 makes the last seek go backwards on the same handle.
        for (const int second : {3, 6, 1}) {
            std::vector<uint8_t> pixels(16 * 12 * 4, 0);
            // Times are in microseconds: second 3 asks for 3500000, half a second into that
            // second.
            ASSERT_EQ(MediaSnapshot(file, second * 1000000LL + 500000, 16, 12, pixels.data(), 0), 0);
            // The centre's grey, back to the luma the file stores.
            const int grey = pixels[(6 * 16 + 8) * 4];
            // Full-range RGB back to limited-range luma: 0 maps to 16 and 255 to 16 + 219 = 235.
            EXPECT_EQ(fixtures::greySecondOf(int(std::lround(16 + grey * 219.0 / 255.0))), second) << grey;
        }
        MediaClose(file);
    }
}
